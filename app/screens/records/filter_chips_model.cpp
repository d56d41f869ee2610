#include "filter_chips_model.h"

namespace corvane {

FilterChipsModel::FilterChipsModel(QString name, QList<std::pair<QString, QString>> chips, QObject* parent)
    : QAbstractListModel(parent)
    , m_name(std::move(name))
    , m_chips(std::move(chips))
{
}

int FilterChipsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_chips.size());
}

QVariant FilterChipsModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const auto& [value, label] = m_chips.at(index.row());
    switch (role) {
    case LabelRole: return label;
    case ValueRole: return value;
    case SelectedRole: return value == m_value;
    }
    return {};
}

QHash<int, QByteArray> FilterChipsModel::roleNames() const
{
    return {{LabelRole, "label"}, {ValueRole, "value"}, {SelectedRole, "selected"}};
}

void FilterChipsModel::choose(int row)
{
    if (row < 0 || row >= m_chips.size() || m_chips.at(row).first == m_value)
        return;
    m_value = m_chips.at(row).first;
    if (!m_chips.isEmpty())
        emit dataChanged(index(0), index(int(m_chips.size()) - 1), {SelectedRole});
    emit valueChanged();
}

}  // namespace corvane
