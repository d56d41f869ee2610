/*
 * Drives a record list from its filters: they make a query, the query picks a provider entry, and
 * that entry feeds both the state and the rows. `rebind` is the step that moves to another entry;
 * state changes then run `syncRows`, which copies the rows that pass the client's filter. Changes
 * to a record go the other way, through the list's access functions, and end by invalidating the
 * entry of the filters current at that time. `setUp` must run before the list is used, as it
 * supplies the access functions and creates the rows.
 */
#include "record_list_view_model.h"

#include "filter_chips_model.h"
#include "providers/ticket_providers.h"
#include "filter_choice.h"
#include "routing/router.h"
#include "state/option_list_model.h"
#include "state/keyed_rows_model.h"
#include "ui/change.h"
#include "ui/messages.h"

namespace corvane {

// The closing quote belongs to `ending`: with `"?` and the name Roof the question reads Delete
// "Roof"?.
std::function<QString(const QString&)> deleteQuestion(QString ending)
{
    return [ending = std::move(ending)](const QString& name) { return QStringLiteral("Delete \"") + name + ending; };
}

FilterChoice* makeTenantFilter(const AppServices& services, QObject* parent)
{
    // A null result may go straight to `addFilter`, which ignores it.
    if (!services.tickets)
        return nullptr;
    return new FilterChoice(QStringLiteral("tenantId"),
                            new TenantOptionsModel(services.tickets->tenants, QStringLiteral("All tenants")), parent);
}

Query searchAndTenant(const ListFilters& filters)
{
    Query query;
    query.addIfNotEmpty(QStringLiteral("q"), filters.search);
    query.addIf(QStringLiteral("tenantId"), filters.id(QStringLiteral("tenantId")));
    return query;
}

RecordListViewModel::RecordListViewModel(const AppServices& services, QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_state(new AsyncState(this))
    , m_questions(new QuestionBridge(this))
{
    // From the value itself: QML reads the status before this object's own handlers sync the rows.
    m_state->setEmptyTest([this] { return empty(); });
    m_searchPause.setSingleShot(true);
    m_searchPause.setInterval(kSearchPauseMs);
    connect(&m_searchPause, &QTimer::timeout, this, &RecordListViewModel::rebind);
}

RecordListViewModel::~RecordListViewModel() = default;

void RecordListViewModel::setUp(ListSetup setup)
{
    m_setup = std::move(setup);
    m_rows = new KeyedRowsModel(m_setup.rowFields, this);
    // A save counts, also when its form was dismissed while it ran: the record exists now.
    if (m_setup.form)
        connect(m_setup.form, &RecordForm::saved, this, &RecordListViewModel::reloadCurrent);
    // Connected before the `rebind` below, so the first load's changes are seen too. The rows are
    // synced before `listChanged`, so its listeners find rows and state in step.
    connect(m_state, &AsyncState::changed, this, [this] {
        syncRows();
        emit listChanged();
    });
    if (m_setup.reloadOnReturn && m_services.router)
        connect(m_services.router, &Router::changed, this, [this] {
            // The depth was noted before the push. With 1 page under the record's page, the push
            // makes 2 and nothing happens; back at 1 the list reloads, and -1 keeps later route
            // changes from reloading it again.
            if (m_returnDepth >= 0 && m_services.router->stack()->rowCount() <= m_returnDepth) {
                m_returnDepth = -1;
                reloadCurrent();
            }
        });
    rebind();
}

void RecordListViewModel::addFilter(FilterChoice* filter)
{
    if (!filter)
        return;
    m_choices.insert(filter->name(), filter);
    connect(filter, &FilterChoice::picked, this,
            [this, name = filter->name()](const QVariant& value) { setFilter(name, value); });
}

void RecordListViewModel::addChips(FilterChipsModel* chips)
{
    m_chips = chips;
    // An empty chip value is passed as an invalid variant, which `setFilter` takes as "no filter"
    // rather than as a filter on empty text.
    connect(chips, &FilterChipsModel::valueChanged, this,
            [this, chips] { setFilter(chips->name(), chips->value().isEmpty() ? QVariant() : chips->value()); });
}

FilterChoice* RecordListViewModel::filterChoice(const QString& name) const
{
    return m_choices.value(name);
}

void RecordListViewModel::setSearch(const QString& text)
{
    if (text == m_filters.search)
        return;
    m_filters.search = text;
    // One request for a word, not one per letter. Clearing the field, a text already loaded, or a
    // search the client does itself, shows at once.
    ProviderEntryBase* entry = m_setup.access.entry(m_setup.key(m_filters));
    if (text.isEmpty() || entry == m_entry || (entry && entry->hasValue())) {
        rebind();
        return;
    }
    // The search text has already changed although the old entry stays bound until the pause ends.
    emit keyChanged();
    // Starting a running timer restarts it: letters typed at 0, 100 and 200 ms lead to one
    // `rebind` at about 500 ms.
    m_searchPause.start();
}

void RecordListViewModel::setFilter(const QString& name, const QVariant& value)
{
    // Invalid and null both mean no filter, and the name is then removed from the map. Setting
    // what is already set returns early, without a `rebind`.
    const bool none = !value.isValid() || value.isNull();
    if (none ? !m_filters.values.contains(name) : m_filters.values.value(name) == value)
        return;
    if (none)
        m_filters.values.remove(name);
    else
        m_filters.values.insert(name, value);
    rebind();
}

QString RecordListViewModel::errorText() const
{
    return m_state->hasError() ? QStringLiteral("Error: ") + m_state->error() : QString();
}

bool RecordListViewModel::empty() const
{
    // A list that has not loaded is not empty, so "nothing here" cannot show in place of loading.
    if (!m_entry || !m_entry->hasValue())
        return false;
    const QList<KeyedRowsModel::Row> rows = m_setup.access.rows(m_entry);
    if (!m_setup.shows)
        return rows.isEmpty();
    // Also true for a loaded list without rows, since `none_of` holds for an empty range.
    return std::none_of(rows.begin(), rows.end(), [this](const auto& row) { return m_setup.shows(row, m_filters); });
}

QAbstractItemModel* RecordListViewModel::rowModel() const
{
    return m_rows;
}

void RecordListViewModel::rebind()
{
    // A filter picked during the typing pause already carries the new search text in its key, so
    // the waiting search would only repeat this step.
    m_searchPause.stop();
    ProviderEntryBase* entry = m_setup.access.entry(m_setup.key(m_filters));
    if (entry != m_entry) {
        // Set before `bind`, because `empty` and `syncRows` read `m_entry` when the state asks or
        // changes.
        m_entry = entry;
        m_state->bind(entry);  // watched while bound: a key's first use loads it
    } else {
        // Same key, other client filters: the rows and the empty state change without a request.
        m_state->recheck();
    }
    emit keyChanged();
}

void RecordListViewModel::syncRows()
{
    if (!m_rows)
        return;
    // Stays empty while the entry has no value, so the previous key's rows are not kept under a
    // new key.
    QList<KeyedRowsModel::Row> rows;
    if (m_entry && m_entry->hasValue())
        rows = m_setup.access.rows(m_entry);
    if (m_setup.shows)
        rows.removeIf([this](const auto& row) { return !m_setup.shows(row, m_filters); });
    m_rows->sync(rows);
}

// Reloads the entry that is bound. During a typing pause this is still the old search's entry,
// while `reloadCurrent` goes by the filters as they are now.
void RecordListViewModel::refresh()
{
    if (m_entry)
        m_entry->invalidate();
}

void RecordListViewModel::reloadCurrent()
{
    // The key current when the change ends, which may not be the one it started on.
    m_setup.access.entry(m_setup.key(m_filters))->invalidate();
}

void RecordListViewModel::openForm(std::optional<qint64> id)
{
    // The lookup is in the rows after client filtering, so a record the filter hides cannot be
    // opened for editing. A new record (no id) skips the lookup.
    if (!m_setup.form || (id && !m_rows->find(*id)))
        return;
    // The form is filled before the signal, so it has its values when it shows.
    prepareForm(id);
    emit formOpened();
}

void RecordListViewModel::prepareForm(std::optional<qint64> id)
{
    if (m_fill)
        m_fill(id);
}

void RecordListViewModel::open(qint64 id)
{
    if (m_setup.detailPath.isEmpty() || !m_services.router)
        return;
    // Must be read before the push, as the handler in `setUp` compares later depths with this one.
    if (m_setup.reloadOnReturn)
        m_returnDepth = m_services.router->stack()->rowCount();
    QString location = m_setup.detailPath + QString::number(id);
    const KeyedRowsModel::Row* row = m_rows->find(id);
    // The row is needed just for the optional query; without it the page still opens, at
    // "/projects/7" for path "/projects/" and id 7.
    if (m_setup.detailQuery && row) {
        const Query query = m_setup.detailQuery(*row);
        if (!query.isEmpty())
            location += u'?' + QString::fromLatin1(query.encoded());
    }
    m_services.router->push(location);
}

void RecordListViewModel::openRowAt(int index)
{
    // Return can arrive with no row selected or with an index from before the list shrank.
    if (!m_rows || index < 0 || index >= m_rows->rowCount())
        return;
    const qint64 id = m_rows->rows().at(index).key;
    if (!m_setup.detailPath.isEmpty())
        open(id);
    else
        edit(id);
}

Task<> RecordListViewModel::changeStatus(qint64 id, QList<Choice> statuses)
{
    const KeyedRowsModel::Row* row = m_rows->find(id);
    if (!row || !m_setup.access.update)
        co_return;
    // Copied before the await: the rows may be synced again while the question is open, so `row`
    // is not used after it.
    const QString current = row->values.value(QStringLiteral("status")).toString();
    QVariantList options;
    for (const Choice& c : statuses)
        options.append(QVariantMap{{QStringLiteral("value"), c.value}, {QStringLiteral("label"), c.label}});
    const QVariantMap question{{QStringLiteral("title"), QStringLiteral("Change Status")},
                               {QStringLiteral("options"), options},
                               {QStringLiteral("current"), current}};
    const QString kind = QStringLiteral("choose");
    const QVariant answer = co_await m_questions->ask(kind, question);
    const QString chosen = answer.toString();
    // No answer, or the status the record already has, sends nothing.
    if (chosen.isEmpty() || chosen == current)
        co_return;
    Task<> change = m_setup.access.update(id, Json{{"status", toStd(chosen)}});
    const ChangeTexts texts{{}, QStringLiteral("Error: ")};
    const MessageSink sink = [this](const QString& text, bool) {
        if (m_services.messages)
            m_services.messages->show(text);
    };
    // Runs after the change, so it reloads the key of the filters as they are by then, even if the
    // user switched them meanwhile.
    const std::function<void()> reload = [this] { reloadCurrent(); };
    co_await applyChange(std::move(change), texts, sink, reload);
}

void RecordListViewModel::requestDelete(qint64 id)
{
    const KeyedRowsModel::Row* row = m_rows->find(id);
    // A family without a delete question has no delete here.
    if (!row || !m_setup.deleteQuestion)
        return;
    // The name is passed by value, so the question does not depend on the row staying in the list.
    deleteRecord(id, row->values.value(QStringLiteral("name")).toString()).withOwner(this).start();
}

Task<> RecordListViewModel::deleteRecord(qint64 id, QString name)
{
    Task<bool> confirm = confirmDelete(*m_questions, m_setup.deleteTitle, m_setup.deleteQuestion(name));
    const bool confirmed = co_await std::move(confirm);
    // Nothing has been sent up to this point; `remove` is first called below, after a yes.
    if (!confirmed)
        co_return;
    const ChangeTexts texts{{}, QStringLiteral("Error: ")};
    const MessageSink sink = [this](const QString& text, bool) {
        if (m_services.messages)
            m_services.messages->show(text);
    };
    const std::function<void()> reload = [this] { reloadCurrent(); };
    co_await applyChange(m_setup.access.remove(id), texts, sink, reload);
}

}  // namespace corvane
