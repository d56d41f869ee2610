#include "filter_choice.h"

#include "state/option_list_model.h"

namespace corvane {

FilterChoice::FilterChoice(QString name, OptionListModel* options, QObject* parent)
    : QObject(parent)
    , m_name(std::move(name))
    , m_ids(options)
{
    options->setParent(this);
    connect(options, &QAbstractItemModel::modelReset, this, &FilterChoice::changed);
    connect(options, &OptionListModel::stateChanged, this, &FilterChoice::changed);
}

FilterChoice::FilterChoice(QString name, ChoiceListModel* choices, QObject* parent)
    : QObject(parent)
    , m_name(std::move(name))
    , m_texts(choices)
{
    choices->setParent(this);
    connect(choices, &QAbstractItemModel::modelReset, this, &FilterChoice::changed);
}

QAbstractItemModel* FilterChoice::options() const
{
    return m_ids ? static_cast<QAbstractItemModel*>(m_ids) : m_texts;
}

int FilterChoice::index() const
{
    if (m_ids) {
        const std::optional<qint64> id = m_value.isValid() ? std::optional<qint64>(m_value.toLongLong()) : std::nullopt;
        return std::max(0, m_ids->indexOf(id));
    }
    return std::max(0, m_texts->indexOf(m_value.toString()));
}

QString FilterChoice::label() const
{
    if (m_ids)
        return m_ids->labelAt(index());
    return m_texts->data(m_texts->index(index()), ChoiceListModel::LabelRole).toString();
}

bool FilterChoice::chosen() const
{
    return m_value.isValid() && !(m_texts && m_value.toString().isEmpty());
}

bool FilterChoice::ready() const
{
    return !m_ids || (!m_ids->loading() && !m_ids->failed());
}

void FilterChoice::choose(int row)
{
    QVariant value;
    if (m_ids) {
        if (row < 0 || row >= m_ids->rowCount())
            return;
        if (const auto id = m_ids->idAt(row))
            value = *id;
    } else {
        if (row < 0 || row >= m_texts->rowCount())
            return;
        if (const QString text = m_texts->valueAt(row); !text.isEmpty())
            value = text;
    }
    if (value == m_value)
        return;
    m_value = value;
    emit changed();
    emit picked(m_value);
}

}  // namespace corvane
