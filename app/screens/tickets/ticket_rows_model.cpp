/*
 * Holds the ticket rows as a list of maps and carries a reload over to the views as single row
 * signals. QML reads each map whole through the one role "row". sync() is the entry point: it
 * drops the rows that are gone, then walks the new list and uses indexOf() to find, move, insert
 * or update each row.
 */
#include "ticket_rows_model.h"

#include <QSet>

namespace corvane {

namespace {

// A row without a usable "id" gives 0, so two such rows count as duplicates and make sync() reset
// the model.
qint64 idOf(const QVariant& row)
{
    return row.toMap().value(QStringLiteral("id")).toLongLong();
}

}  // namespace

int TicketRowsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant TicketRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || role != RowRole)
        return {};
    return m_rows.at(index.row());
}

QHash<int, QByteArray> TicketRowsModel::roleNames() const
{
    return {{RowRole, "row"}};
}

int TicketRowsModel::indexOf(qint64 id, int from) const
{
    for (int i = from; i < m_rows.size(); ++i)
        if (idOf(m_rows.at(i)) == id)
            return i;
    return -1;
}

void TicketRowsModel::sync(const QVariantList& rows)
{
    QSet<qint64> wanted;
    for (const QVariant& row : rows)
        wanted.insert(idOf(row));
    // A list with the same id twice cannot be kept by id: start over.
    if (wanted.size() != rows.size()) {
        beginResetModel();
        m_rows = rows;
        endResetModel();
        return;
    }
    // Backwards, so a removal does not shift the rows still to be checked.
    for (int i = int(m_rows.size()) - 1; i >= 0; --i) {
        if (!wanted.contains(idOf(m_rows.at(i)))) {
            beginRemoveRows({}, i, i);
            m_rows.removeAt(i);
            endRemoveRows();
        }
    }
    // Rows before i already match the new list, so the search starts at i. With ids 1, 3 left and
    // 3, 1, 4 wanted: 3 moves to the front, 1 is in place, 4 is inserted at 2.
    for (int i = 0; i < rows.size(); ++i) {
        const qint64 id = idOf(rows.at(i));
        const int at = indexOf(id, i);
        if (at < 0) {
            beginInsertRows({}, i, i);
            m_rows.insert(i, rows.at(i));
            endInsertRows();
            continue;
        }
        if (at != i) {
            // Here `at` is greater than i, so the row moves up and i is the destination as
            // beginMoveRows counts it; a move down would need one more.
            beginMoveRows({}, at, at, {}, i);
            m_rows.move(at, i);
            endMoveRows();
        }
        if (m_rows.at(i) != rows.at(i)) {
            m_rows[i] = rows.at(i);
            emit dataChanged(index(i), index(i), {RowRole});
        }
    }
}

}  // namespace corvane
