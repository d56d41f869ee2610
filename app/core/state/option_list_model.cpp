/*
 * Serves drop-down choices to views as rows of value and label. Options with ids sit one row below
 * their place in the list, because row 0 is the leading entry; text choices keep their leading
 * entry, if there is one, in the list itself. A provider-backed model copies its source's value
 * and flags on each change signal. Replacing a list with an equal one causes no reset.
 */
#include "state/option_list_model.h"

namespace corvane {

OptionListModel::OptionListModel(QString leadingLabel, QObject* parent)
    : QAbstractListModel(parent)
    , m_leading(std::move(leadingLabel))
{
}

int OptionListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_options.size()) + 1;
}

QVariant OptionListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int row = index.row();
    if (role == LabelRole || role == Qt::DisplayRole)
        return labelAt(row);
    // Null rather than a number, so that no id, not even 0, can be mistaken for the leading entry.
    if (role == ValueRole)
        return row == 0 ? QVariant::fromValue(nullptr) : QVariant(m_options.at(row - 1).id);
    return {};
}

QHash<int, QByteArray> OptionListModel::roleNames() const
{
    return {{ValueRole, "value"}, {LabelRole, "label"}};
}

void OptionListModel::setOptions(const QList<Option>& options)
{
    // A provider also signals when a reload starts, with its value unchanged; without this check
    // views would be reset each time.
    if (options == m_options)
        return;
    const qsizetype before = m_options.size();
    beginResetModel();
    m_options = options;
    endResetModel();
    if (before != m_options.size())
        emit countChanged();
}

void OptionListModel::setState(bool loading, bool failed)
{
    if (loading == m_loading && failed == m_failed)
        return;
    m_loading = loading;
    m_failed = failed;
    emit stateChanged();
}

std::optional<qint64> OptionListModel::idAt(int row) const
{
    if (row <= 0 || row > m_options.size())
        return std::nullopt;
    return m_options.at(row - 1).id;
}

// With ids 7 and 9, id 9 is row 2, and idAt(2) gives 9 back.
int OptionListModel::indexOf(std::optional<qint64> id) const
{
    if (!id)
        return 0;
    for (int i = 0; i < m_options.size(); ++i)
        if (m_options.at(i).id == *id)
            return i + 1;
    return -1;
}

QString OptionListModel::labelAt(int row) const
{
    if (row == 0)
        return m_leading;
    return row > 0 && row <= m_options.size() ? m_options.at(row - 1).label : QString();
}

// The watch is the last member because starting it can already call refresh, which needs m_source
// and m_read. The call in the body covers a value that was there before, which signals nothing.
ProviderOptionsModel::ProviderOptionsModel(ProviderEntryBase& source, Read read, QString leadingLabel, QObject* parent)
    : OptionListModel(std::move(leadingLabel), parent)
    , m_source(source)
    , m_read(std::move(read))
    , m_watch(&source, [this] { refresh(); })
{
    refresh();
}

void ProviderOptionsModel::refresh()
{
    // A failed reload leaves the source without a value, so the options are emptied and failed is
    // set; a retry then counts as loading again.
    setOptions(m_source.hasValue() ? m_read() : QList<Option>());
    const bool firstLoad = m_source.isLoading() && !m_source.hasValue();
    setState(firstLoad, !m_source.isLoading() && !m_source.hasValue());
}

TenantOptionsModel::TenantOptionsModel(Provider<QList<TenantOption>>& directory, QString leadingLabel,
                                       QObject* parent)
    : ProviderOptionsModel(
          directory,
          [&directory] {
              // refresh calls this only while the source has a value, which value().value()
              // requires. The directory is held by reference and must outlive this model.
              QList<Option> options;
              for (const TenantOption& t : directory.value().value())
                  options.append({t.id, t.label});
              return options;
          },
          std::move(leadingLabel), parent)
{
}

ChoiceListModel::ChoiceListModel(QList<std::pair<QString, QString>> choices, QString leadingLabel, QObject* parent)
    : QAbstractListModel(parent)
{
    // Remembered apart from the entries, since setChoices could not otherwise tell a leading entry
    // from a choice whose value is empty.
    m_hasLeading = !leadingLabel.isEmpty();
    if (m_hasLeading)
        m_entries.append({QString(), leadingLabel});
    m_entries.append(choices);
}

void ChoiceListModel::setChoices(const QList<std::pair<QString, QString>>& choices)
{
    QList<std::pair<QString, QString>> entries = m_hasLeading ? m_entries.mid(0, 1) : QList<std::pair<QString, QString>>();
    entries.append(choices);
    if (entries == m_entries)
        return;
    const bool countChanges = entries.size() != m_entries.size();
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
    if (countChanges)
        emit countChanged();
}

int ChoiceListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant ChoiceListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const auto& [value, label] = m_entries.at(index.row());
    if (role == LabelRole || role == Qt::DisplayRole)
        return label;
    if (role == ValueRole)
        return value;
    return {};
}

QHash<int, QByteArray> ChoiceListModel::roleNames() const
{
    return {{ValueRole, "value"}, {LabelRole, "label"}};
}

QString ChoiceListModel::valueAt(int row) const
{
    // A row out of range gives the empty text, the same as the leading entry.
    return row >= 0 && row < m_entries.size() ? m_entries.at(row).first : QString();
}

int ChoiceListModel::indexOf(const QString& value) const
{
    for (int i = 0; i < m_entries.size(); ++i)
        if (m_entries.at(i).first == value)
            return i;
    return -1;
}

QString ChoiceListModel::labelOf(const QString& value) const
{
    const int row = indexOf(value);
    return row >= 0 ? m_entries.at(row).second : value;
}

}  // namespace corvane
