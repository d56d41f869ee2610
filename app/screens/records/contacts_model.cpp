#include "contacts_model.h"

#include "record_form.h"

namespace corvane {

namespace {
constexpr int kFirstRole = Qt::UserRole + 1;
}

const QStringList& ContactsModel::fieldNames()
{
    static const QStringList names{"label", "name", "role", "phone", "email", "notes"};
    return names;
}

int ContactsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant ContactsModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int field = role - kFirstRole;
    if (field < 0 || field >= 6)
        return {};
    return m_rows.at(index.row())[field];
}

QHash<int, QByteArray> ContactsModel::roleNames() const
{
    QHash<int, QByteArray> roles;
    for (int i = 0; i < 6; ++i)
        roles.insert(kFirstRole + i, fieldNames().at(i).toUtf8());
    return roles;
}

void ContactsModel::load(const QList<RecordContact>& contacts)
{
    beginResetModel();
    m_rows.clear();
    for (const RecordContact& c : contacts)
        m_rows.append(Texts{formText(c.label), formText(c.name), formText(c.role), formText(c.phone), formText(c.email),
                       formText(c.notes)});
    endResetModel();
    emit countChanged();
}

void ContactsModel::append()
{
    beginInsertRows({}, int(m_rows.size()), int(m_rows.size()));
    m_rows.append(Texts{});
    endInsertRows();
    emit countChanged();
}

void ContactsModel::remove(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    beginRemoveRows({}, row, row);
    m_rows.removeAt(row);
    endRemoveRows();
    emit countChanged();
}

void ContactsModel::setField(int row, const QString& field, const QString& text)
{
    const int column = int(fieldNames().indexOf(field));
    if (row < 0 || row >= m_rows.size() || column < 0 || m_rows[row][column] == text)
        return;
    m_rows[row][column] = text;
    const QModelIndex at = index(row);
    emit dataChanged(at, at, {kFirstRole + column});
}

bool ContactsModel::isBlank(int row) const
{
    for (const QString& text : m_rows.at(row))
        if (!text.trimmed().isEmpty())
            return false;
    return true;
}

Json ContactsModel::toJson() const
{
    Json out = Json::array();
    for (int row = 0; row < m_rows.size(); ++row) {
        if (isBlank(row))
            continue;
        Json contact = Json::object();
        for (int i = 0; i < 6; ++i)
            contact[toStd(fieldNames().at(i))] = RecordForm::optionalText(m_rows.at(row)[i]);
        out.push_back(std::move(contact));
    }
    return out;
}

}  // namespace corvane
