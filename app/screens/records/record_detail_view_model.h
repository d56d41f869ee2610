#pragma once

#include "record_fields.h"
#include "record_form.h"
#include "state/async_state.h"
#include "state/provider_registry.h"
#include "ui/app_services.h"
#include "ui/question_bridge.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace corvane {

// One family's records by id, each loaded on first use and kept for the run (reopening a record
// shows the kept value until it is refreshed). Made per provider registry.
template <typename T>
class RecordDetails {
public:
    explicit RecordDetails(ApiClient& api)
        : records(api, T::endpoint())
        , details([records = records](const qint64& id) { return records.getRecord(id); })
    {
    }

    Records<T> records;
    Family<qint64, T> details;
};

// What a family's record page is made of, handed to RecordDetailViewModel::setUp.
struct DetailSetup {
    std::function<ProviderEntryBase*(qint64)> entry;
    std::function<Task<>(qint64)> remove;
    // The page's title while the record is not there ("Project"), and once it is.
    QString placeholderTitle;
    std::function<QString(ProviderEntryBase*)> title;
    QString deleteTitle;
    std::function<QString(const QString& title)> deleteQuestion;
    // Every opening loads the record again rather than showing the one kept.
    bool freshOnOpen = false;
    RecordForm* form = nullptr;  // the edit form; none: the page edits nothing
    std::function<void(ProviderEntryBase*)> fill;  // fills the edit form from the record
};

// What every record page shares: the record of the id the route names, cached per id; its
// state (loading until it first arrives; an error stays while it loads again); the title;
// refresh; the edit form, whose save loads the record again; the delete confirmation, after
// which the page goes back; and changes made on the page (nested rows), each of which loads the
// record again when it succeeds and shows "Error: " and the reason when it fails.
class RecordDetailViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A record page's view model")
    Q_PROPERTY(int recordId READ recordId WRITE setRecordId NOTIFY recordIdChanged)
    Q_PROPERTY(AsyncState* state READ state CONSTANT)
    Q_PROPERTY(QString title READ title NOTIFY recordChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY recordChanged)
    Q_PROPERTY(QuestionBridge* questions READ questions CONSTANT)
    Q_PROPERTY(RecordForm* form READ form CONSTANT)
    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY navigationChanged)
public:
    ~RecordDetailViewModel() override;

    int recordId() const { return int(m_id); }
    void setRecordId(int id);
    AsyncState* state() const { return m_state; }
    virtual QString title() const;
    bool loaded() const { return m_entry && m_entry->hasValue(); }
    QuestionBridge* questions() const { return m_questions; }
    RecordForm* form() const { return m_setup.form; }

    bool canGoBack() const;
    // Back to the page under this one (the list, as it was).
    Q_INVOKABLE void back();

    Q_INVOKABLE virtual void refresh();
    // Opens the edit form filled from the record.
    Q_INVOKABLE void edit();
    // Asks, then deletes the record; on success the page goes back where it can.
    Q_INVOKABLE void requestDelete();

    // A change of this record's own rows: yields whether it succeeded. On success the record
    // loads again; on failure the message bar shows "Error: " and the reason.
    Task<bool> change(Task<> task);

signals:
    void recordIdChanged();
    void recordChanged();
    void navigationChanged();

protected:
    RecordDetailViewModel(const AppServices& services, QObject* parent);
    // Called once by the family's class, from its constructor.
    void setUp(DetailSetup setup);

    // Sets up a family from its cache and, when `editFields` is given, an edit form over them.
    template <typename T>
    void setUpFamily(const RecordFields<T>* editFields, DetailSetup setup)
    {
        auto& cache = m_services.providers->template get<RecordDetails<T>>();
        setup.entry = [&cache](qint64 id) -> ProviderEntryBase* { return &cache.details(id); };
        const Records<T> records = cache.records;
        setup.remove = [records](qint64 id) { return records.remove(id); };
        if constexpr (requires(const T& r) { r.name; }) {
            if (!setup.title)
                setup.title = [](ProviderEntryBase* entry) { return static_cast<Provider<T>*>(entry)->value().value().name; };
        }
        if (editFields && !setup.form) {
            setup.form = new RecordForm(m_services, editFields->form(), records, this);
            setup.fill = [this, editFields](ProviderEntryBase* entry) {
                const T& record = static_cast<Provider<T>*>(entry)->value().value();
                form()->open(record.id, editFields->valuesOf(record));
            };
        }
        setUp(std::move(setup));
    }

    // The loaded record, or none.
    template <typename T>
    const T* record() const
    {
        auto* provider = static_cast<Provider<T>*>(m_entry);
        return provider && provider->value().hasValue() ? &provider->value().value() : nullptr;
    }
    const AppServices& services() const { return m_services; }
    void showError(const QString& reason) const;

    // The record (or the id) changed: a family's class rebuilds what it shows.
    virtual void updateRecord() {}

private:
    void rebind();
    Task<> deleteRecord(QString title);

    AppServices m_services;
    DetailSetup m_setup;
    qint64 m_id = 0;
    ProviderEntryBase* m_entry = nullptr;
    AsyncState* m_state;
    QuestionBridge* m_questions;
};

}  // namespace corvane
