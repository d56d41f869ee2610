#pragma once

#include "filter_chips_model.h"
#include "filter_choice.h"
#include "record_fields.h"
#include "record_form.h"
#include "record_lists.h"
#include "record_rows.h"
#include "state/provider_registry.h"
#include "state/async_state.h"
#include "ui/app_services.h"
#include "ui/question_bridge.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

namespace corvane {

class KeyedRowsModel;

// What a family's list screen is made of, handed to RecordListViewModel::setUp.
struct ListSetup {
    RecordListAccess access;
    // The query a set of filters asks the server (the list's key).
    std::function<Query(const ListFilters&)> key;
    // Rows shown of a loaded list (filters applied on the client); none: every row.
    std::function<bool(const KeyedRowsModel::Row&, const ListFilters&)> shows;
    QByteArrayList rowFields;
    RecordForm* form = nullptr;  // the family's form unless the screen brings its own
    bool hasForm = true;         // false: records are not created or edited here
    // The delete confirmation's title and its question for a record's name.
    QString deleteTitle;
    std::function<QString(const QString& name)> deleteQuestion;
    // Cards that open a page of their own: the page's path before the id ("/projects/").
    QString detailPath;
    // Coming back from that page loads the current key again.
    bool reloadOnReturn = false;
    // What the page is handed in its query (its title, shown before the record is in).
    std::function<Query(const KeyedRowsModel::Row&)> detailQuery;
};

// What every record list screen shares: the filters and the key they make, the list's state, the
// rows kept by record id (filtered on the client where the family says so), the filter controls,
// the delete confirmation, opening a card's page and the reload of the current key after a
// change. A family's class gives its rows, its form and its filters.
class RecordListViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A record screen's view model")
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY keyChanged)
    Q_PROPERTY(AsyncState* state READ state CONSTANT)
    Q_PROPERTY(QString errorText READ errorText NOTIFY listChanged)
    Q_PROPERTY(bool empty READ empty NOTIFY listChanged)
    Q_PROPERTY(QAbstractItemModel* rowModel READ rowModel CONSTANT)
    Q_PROPERTY(QuestionBridge* questions READ questions CONSTANT)
    Q_PROPERTY(RecordForm* form READ form CONSTANT)
    Q_PROPERTY(FilterChoice* tenantFilter READ tenantFilter CONSTANT)
    Q_PROPERTY(FilterChipsModel* statusChips READ statusChips CONSTANT)
public:
    // Typing pauses this long before a search goes to the server.
    static constexpr int kSearchPauseMs = 300;

    ~RecordListViewModel() override;

    QString search() const { return m_filters.search; }
    // Every change is a new key, loaded at once: no delay, no trimming.
    void setSearch(const QString& text);
    const ListFilters& filters() const { return m_filters; }
    // Sets a named filter (none: all) as its control would.
    void setFilter(const QString& name, const QVariant& value);
    // The query of the current key.
    Query currentQuery() const { return m_setup.key(m_filters); }

    AsyncState* state() const { return m_state; }
    // "Error: " and the failure of the current key's load.
    QString errorText() const;
    // Loaded, and the client's filters leave no row (also when the list itself is empty).
    bool empty() const;
    QAbstractItemModel* rowModel() const;
    const KeyedRowsModel& rows() const { return *m_rows; }
    QuestionBridge* questions() const { return m_questions; }
    RecordForm* form() const { return m_setup.form; }
    // The tenant filter, the status chips and any other filter control; none when the family
    // has no such filter.
    FilterChoice* tenantFilter() const { return filterChoice(QStringLiteral("tenantId")); }
    FilterChipsModel* statusChips() const { return m_chips; }
    Q_INVOKABLE corvane::FilterChoice* filterChoice(const QString& name) const;

    // Pull-to-refresh: loads the current key again.
    Q_INVOKABLE void refresh();
    // The form for a new record, or filled from record `id` of the current list.
    Q_INVOKABLE void add() { openForm(std::nullopt); }
    Q_INVOKABLE void edit(qint64 id) { openForm(id); }
    // Asks to delete record `id`; on yes deletes it and reloads the current key.
    Q_INVOKABLE void requestDelete(qint64 id);
    // Pushes the page of record `id` over the list.
    Q_INVOKABLE void open(qint64 id);
    // Return on row `index`: the record's page where records have one, else its edit form
    // (nothing for a family that has neither).
    Q_INVOKABLE void openRowAt(int index);

    // "Change Status" for record `id` among `statuses`, the row's "status" the current one: a
    // different choice is sent as {"status": value}; on success the current key loads again, on
    // failure the message bar says why.
    Task<> changeStatus(qint64 id, QList<Choice> statuses);

signals:
    void keyChanged();
    void listChanged();
    // The form has been filled and should show.
    void formOpened();

protected:
    RecordListViewModel(const AppServices& services, QObject* parent);
    // Called once by the family's class, from its constructor.
    void setUp(ListSetup setup);
    // A drop-down filter over ids (the tenant filter is named "tenantId") or over text values.
    void addFilter(FilterChoice* filter);
    // A row of chips that sets the text filter `chips->name()`.
    void addChips(FilterChipsModel* chips);
    ProviderEntryBase* currentEntry() const { return m_entry; }
    const AppServices& services() const { return m_services; }
    // Loads the key current now again; other keys keep their lists.
    void reloadCurrent();

    // Sets up a family described by `fields`: its lists from the registry, its cards (the name,
    // its initial and the card lines, unless `row` says otherwise) and, unless `setup` brings
    // one, a form over the fields that saves to the family's collection.
    template <typename T>
    void setUpFamily(const RecordFields<T>& fields, ListSetup setup, std::function<QVariantMap(const T&)> row = {})
    {
        auto& lists = m_services.providers->template get<RecordLists<T>>();
        if (!row) {
            if constexpr (requires(const T& r) { r.name; })
                row = [&fields](const T& r) { return record_rows::cardRow(r.name, fields.cardLines(r)); };
        }
        setup.access = recordListAccess<T>(lists, row);
        if (setup.rowFields.isEmpty())
            setup.rowFields = {"name", "initial", "lines"};
        if (!setup.form && setup.hasForm)
            setup.form = new RecordForm(m_services, fields.form(), lists.records, this);
        if (setup.form)
            m_fill = [this, &fields](std::optional<qint64> id) {
                const T* record = id ? recordIn<T>(currentEntry(), *id) : nullptr;
                form()->open(record ? std::optional<qint64>(record->id) : std::nullopt,
                             record ? fields.valuesOf(*record) : QVariantMap());
            };
        setUp(std::move(setup));
    }

    // Fills the form for a new record (none) or for record `id` of the current list.
    virtual void prepareForm(std::optional<qint64> id);

private:
    void rebind();
    void syncRows();
    void openForm(std::optional<qint64> id);
    Task<> deleteRecord(qint64 id, QString name);

    AppServices m_services;
    ListSetup m_setup;
    ListFilters m_filters;
    QTimer m_searchPause;  // a search the server runs waits for a pause in the typing
    ProviderEntryBase* m_entry = nullptr;
    AsyncState* m_state;
    KeyedRowsModel* m_rows = nullptr;
    QuestionBridge* m_questions;
    QHash<QString, FilterChoice*> m_choices;
    FilterChipsModel* m_chips = nullptr;
    std::function<void(std::optional<qint64>)> m_fill;
    int m_returnDepth = -1;  // the pages under a pushed record page, while one is open
};

// The tenant filter of a list: "All tenants", then the directory.
FilterChoice* makeTenantFilter(const AppServices& services, QObject* parent);
// The key of lists searched by text and filtered by tenant: "q" (when not empty), "tenantId".
Query searchAndTenant(const ListFilters& filters);

// The usual delete question: "Delete \"<name>" and what follows it ("\"?").
std::function<QString(const QString&)> deleteQuestion(QString ending);

}  // namespace corvane
