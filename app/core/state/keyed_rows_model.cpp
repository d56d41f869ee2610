/*
 * Matches the shown rows to the newest list by record key, so that views get small changes instead
 * of a reset where possible. sync first removes rows whose key is gone, then walks the new list to
 * insert, move or update. Busy marks are held by key beside the rows, so a sync leaves them alone.
 */
#include "state/keyed_rows_model.h"

#include <QSet>

namespace corvane {

namespace {
constexpr int kKeyRole = Qt::UserRole + 1;
}

KeyedRowsModel::KeyedRowsModel(QByteArrayList fields, QObject* parent)
    : QAbstractListModel(parent)
    , m_fields(std::move(fields))
{
}

int KeyedRowsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant KeyedRowsModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row& row = m_rows.at(index.row());
    if (role == kKeyRole)
        return row.key;
    if (role == busyRole())
        return m_busy.contains(row.key);
    // With two fields, roles kKeyRole + 1 and + 2 give fields 0 and 1, and + 3 is busy; an unknown
    // role falls outside the range.
    const int field = role - kKeyRole - 1;
    if (field < 0 || field >= m_fields.size())
        return {};
    return row.values.value(QString::fromLatin1(m_fields.at(field)));
}

QHash<int, QByteArray> KeyedRowsModel::roleNames() const
{
    QHash<int, QByteArray> names{{kKeyRole, "key"}};
    for (int i = 0; i < m_fields.size(); ++i)
        names.insert(kKeyRole + 1 + i, m_fields.at(i));
    names.insert(busyRole(), "busy");
    return names;
}

int KeyedRowsModel::busyRole() const
{
    return kKeyRole + 1 + int(m_fields.size());
}

// A key without a row is marked too, and its row shows busy if it arrives later.
void KeyedRowsModel::setBusy(qint64 key, bool busy)
{
    if (busy == m_busy.contains(key))
        return;
    if (busy)
        m_busy.insert(key);
    else
        m_busy.remove(key);
    const int at = indexOf(key, 0);
    if (at >= 0)
        emit dataChanged(index(at), index(at), {busyRole()});
}

// The pointer leads into m_rows, so it must not be kept across a sync.
const KeyedRowsModel::Row* KeyedRowsModel::find(qint64 key) const
{
    const int at = indexOf(key, 0);
    return at < 0 ? nullptr : &m_rows.at(at);
}

int KeyedRowsModel::indexOf(qint64 key, int from) const
{
    for (int i = from; i < m_rows.size(); ++i)
        if (m_rows.at(i).key == key)
            return i;
    return -1;
}

QList<int> KeyedRowsModel::changedRoles(const Row& before, const Row& after) const
{
    QList<int> roles;
    for (int i = 0; i < m_fields.size(); ++i) {
        const QString name = QString::fromLatin1(m_fields.at(i));
        if (before.values.value(name) != after.values.value(name))
            roles.append(kKeyRole + 1 + i);
    }
    return roles;
}

void KeyedRowsModel::sync(const QList<Row>& rows)
{
    const qsizetype countBefore = m_rows.size();
    QSet<qint64> wanted;
    for (const Row& row : rows)
        wanted.insert(row.key);
    // A list with the same key twice cannot be kept by key: start over.
    if (wanted.size() != rows.size()) {
        beginResetModel();
        m_rows = rows;
        endResetModel();
    } else {
        // Backwards, so a removal does not shift the rows still to be checked.
        for (int i = int(m_rows.size()) - 1; i >= 0; --i) {
            if (!wanted.contains(m_rows.at(i).key)) {
                beginRemoveRows({}, i, i);
                m_rows.removeAt(i);
                endRemoveRows();
            }
        }
        // Rows before i already match the new list, so the search starts at i. From keys 1, 2, 3
        // to 3, 1, 4: 2 is gone, 3 moves to the front, 1 stays and 4 is inserted.
        for (int i = 0; i < rows.size(); ++i) {
            const int at = indexOf(rows.at(i).key, i);
            if (at < 0) {
                beginInsertRows({}, i, i);
                m_rows.insert(i, rows.at(i));
                endInsertRows();
                continue;
            }
            if (at != i) {
                // The row always moves up (at > i), so i is the destination in both calls, without
                // the extra one that beginMoveRows needs for a move down.
                beginMoveRows({}, at, at, {}, i);
                m_rows.move(at, i);
                endMoveRows();
            }
            const QList<int> roles = changedRoles(m_rows.at(i), rows.at(i));
            if (!roles.isEmpty()) {
                m_rows[i] = rows.at(i);
                emit dataChanged(index(i), index(i), roles);
            }
        }
    }
    if (m_rows.size() != countBefore)
        emit countChanged();
}

}  // namespace corvane
