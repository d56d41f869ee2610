#pragma once

#include "record_form_view_model.h"
#include "record_lists.h"
#include "state/async_state.h"
#include "ui/app_services.h"
#include "ui/question_bridge.h"

#include <QAbstractItemModel>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace corvane {

class KeyedRowsModel;
class TenantOptionsModel;

// What every record list screen shares: the key (search text and tenant), the list's state,
// rows kept by record id, the tenant filter's choices, the delete confirmation and the reload of
// the current key after a change. A screen's class gives its family, its rows and its form.
class RecordListViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A record screen's view model")
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY keyChanged)
    Q_PROPERTY(bool tenantChosen READ tenantChosen NOTIFY keyChanged)
    Q_PROPERTY(QString tenantLabel READ tenantLabel NOTIFY tenantsChanged)
    Q_PROPERTY(int tenantIndex READ tenantIndex NOTIFY tenantsChanged)
    Q_PROPERTY(bool tenantsReady READ tenantsReady NOTIFY tenantsChanged)
    Q_PROPERTY(QAbstractItemModel* tenantOptions READ tenantOptions CONSTANT)
    Q_PROPERTY(AsyncState* state READ state CONSTANT)
    Q_PROPERTY(QString errorText READ errorText NOTIFY listChanged)
    Q_PROPERTY(QAbstractItemModel* rowModel READ rowModel CONSTANT)
    Q_PROPERTY(QuestionBridge* questions READ questions CONSTANT)
    Q_PROPERTY(RecordFormViewModel* form READ form CONSTANT)
public:
    ~RecordListViewModel() override;

    QString search() const { return m_key.search; }
    // Every change is a new key, loaded at once: no delay, no trimming.
    void setSearch(const QString& text);
    const RecordKey& key() const { return m_key; }

    bool tenantChosen() const { return m_key.tenantId.has_value(); }
    // The chosen tenant's label; "All tenants" while none is chosen or the directory is not in.
    QString tenantLabel() const;
    // The entry of the chosen tenant in `tenantOptions` (0: all tenants).
    int tenantIndex() const;
    bool tenantsReady() const;
    // "All tenants", then the directory's tenants.
    QAbstractItemModel* tenantOptions() const;
    // 0 is "All tenants"; n the n-th tenant of the directory.
    Q_INVOKABLE void chooseTenant(int entry);

    AsyncState* state() const { return m_state; }
    // "Error: " and the failure of the current key's load.
    QString errorText() const;
    QAbstractItemModel* rowModel() const;
    const KeyedRowsModel& rows() const { return *m_rows; }
    QuestionBridge* questions() const { return m_questions; }
    RecordFormViewModel* form() const { return m_form; }

    // Pull-to-refresh: loads the current key again.
    Q_INVOKABLE void refresh();
    // The form for a new record, or filled from record `id` of the current list.
    Q_INVOKABLE void add() { openForm(std::nullopt); }
    Q_INVOKABLE void edit(qint64 id) { openForm(id); }
    // Asks to delete record `id`; on yes deletes it and reloads the current key.
    Q_INVOKABLE void requestDelete(qint64 id);

signals:
    void keyChanged();
    void tenantsChanged();
    void listChanged();
    // The form has been filled and should show.
    void formOpened();

protected:
    RecordListViewModel(const AppServices& services, QObject* parent);
    // Called once by the screen's class, from its constructor.
    void setUp(RecordListAccess access, QByteArrayList rowFields, RecordFormViewModel* form);
    ProviderEntryBase* currentEntry() const { return m_entry; }
    const AppServices& services() const { return m_services; }

    // Fills the form for a new record (none) or for record `id` of the current list.
    virtual void prepareForm(std::optional<qint64> id) = 0;
    virtual QString deleteTitle() const = 0;
    virtual QString deleteQuestion(const QString& name) const = 0;

private:
    void rebind();
    void syncRows();
    void openForm(std::optional<qint64> id);
    Task<> deleteRecord(qint64 id, QString name);
    // Loads the key current now again; other keys keep their lists.
    void reloadCurrent();

    AppServices m_services;
    RecordListAccess m_access;
    RecordKey m_key;
    ProviderEntryBase* m_entry = nullptr;
    AsyncState* m_state;
    KeyedRowsModel* m_rows = nullptr;
    QuestionBridge* m_questions;
    TenantOptionsModel* m_tenantOptions = nullptr;
    RecordFormViewModel* m_form = nullptr;
};

}  // namespace corvane
