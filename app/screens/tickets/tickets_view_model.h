#pragma once

#include "screens/tickets/tickets_filter.h"
#include "state/async_state.h"
#include "state/provider.h"
#include "ui/app_services.h"

#include <QAbstractItemModel>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace corvane {

class KeyedRowsModel;
class TenantOptionsModel;
class TicketsSelection;

// The ticket list: the filter of the scope and chips, the list's state, the rows, and the inline
// changes and deletion with their messages.
class TicketsViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("state/keyed_rows_model.h")
    Q_MOC_INCLUDE("screens/tickets/tickets_selection.h")
    Q_PROPERTY(QString scope READ scope WRITE setScope NOTIFY scopeChanged)
    Q_PROPERTY(bool isAdmin READ isAdmin WRITE setIsAdmin NOTIFY adminChanged)
    Q_PROPERTY(QString title READ title NOTIFY scopeChanged)
    Q_PROPERTY(QString status READ status NOTIFY filterChanged)
    Q_PROPERTY(QString priority READ priority NOTIFY filterChanged)
    Q_PROPERTY(QVariantList statusChips READ statusChips CONSTANT)
    Q_PROPERTY(QVariantList priorityChips READ priorityChips CONSTANT)
    Q_PROPERTY(QStringList statusValues READ statusValues CONSTANT)
    Q_PROPERTY(QStringList priorityValues READ priorityValues CONSTANT)
    Q_PROPERTY(bool showTenantFilter READ showTenantFilter NOTIFY tenantsChanged)
    Q_PROPERTY(bool showTenantColumn READ isAdmin NOTIFY adminChanged)
    Q_PROPERTY(QAbstractItemModel* tenantOptions READ tenantOptions NOTIFY tenantsChanged)
    Q_PROPERTY(QString tenantButtonText READ tenantButtonText NOTIFY tenantsChanged)
    Q_PROPERTY(bool tenantChosen READ tenantChosen NOTIFY filterChanged)
    Q_PROPERTY(corvane::AsyncState* state READ state CONSTANT)
    Q_PROPERTY(corvane::KeyedRowsModel* rowModel READ rowModel CONSTANT)
    Q_PROPERTY(corvane::TicketsSelection* selection READ selection CONSTANT)
public:
    explicit TicketsViewModel(QObject* parent = nullptr);
    TicketsViewModel(const AppServices& services, QObject* parent = nullptr);
    ~TicketsViewModel() override;

    QString scope() const { return m_scope; }
    // Nothing loads before the scope is known.
    void setScope(const QString& scope);
    bool isAdmin() const { return m_isAdmin; }
    void setIsAdmin(bool admin);
    QString title() const { return tickets_list::titleFor(m_scope); }

    QString status() const { return m_choice.status; }
    QString priority() const { return m_choice.priority.value_or(QString()); }
    const TicketsFilterChoice& choice() const { return m_choice; }
    TicketFilter filter() const { return tickets_list::filterFor(m_scope, m_choice); }

    QVariantList statusChips() const { return tickets_list::statusChips(); }
    QVariantList priorityChips() const { return tickets_list::priorityChips(); }
    QStringList statusValues() const { return ticket_values::statuses; }
    QStringList priorityValues() const { return ticket_values::priorities; }

    // Admins only, and only once the directory has tenants.
    bool showTenantFilter() const { return m_isAdmin && !tenants().isEmpty(); }
    // "Tutti i tenant" first, then each tenant's label (none while the directory is not watched).
    QAbstractItemModel* tenantOptions() const;
    QStringList tenantEntries() const;
    QString tenantButtonText() const { return tickets_list::tenantButtonText(tenants(), m_choice.tenantId); }
    bool tenantChosen() const { return m_choice.tenantId.has_value(); }

    // Loading shows placeholders on a first load only: a refresh keeps the rows.
    AsyncState* state() const { return m_state; }
    // The rows of the current list, as the model holds them ("id", "title", "status", …,
    // "newActivity": someone else commented since the user last opened the ticket, "selected":
    // in the administrator's selection).
    QVariantList rows() const;
    // The same rows for the views, changed in place on reloads; "key" is the ticket id.
    KeyedRowsModel* rowModel() const;
    // Rows chosen for a change of many tickets at once (administrators only).
    TicketsSelection* selection() const { return m_selection; }
    // The ticket id of row `index` of the views, 0 when there is none.
    Q_INVOKABLE qint64 idAt(int index) const;

    Q_INVOKABLE void setStatus(const QString& status);
    // The empty text removes the priority filter.
    Q_INVOKABLE void setPriority(const QString& priority);
    // 0 is "Tutti i tenant"; n is the n-th tenant of the directory.
    Q_INVOKABLE void chooseTenant(int entry);
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void changeStatus(qint64 id, const QString& status);
    Q_INVOKABLE void changePriority(qint64 id, const QString& priority);
    Q_INVOKABLE void deleteTicket(qint64 id);
    Q_INVOKABLE void openTicket(qint64 id);
    // Return on the current row.
    Q_INVOKABLE void openRowAt(int index) { openTicket(idAt(index)); }
    // A click on a row: with Ctrl it joins or leaves the selection, with Shift the selection
    // reaches it from the anchor (administrators); otherwise the ticket opens.
    Q_INVOKABLE void clickRow(qint64 id, int modifiers);
    // The create dialog closed with a new ticket.
    Q_INVOKABLE void ticketCreated() { refresh(); }

signals:
    void scopeChanged();
    void adminChanged();
    void filterChanged();
    void tenantsChanged();
    // A transient message for the screen's message bar.
    void message(const QString& text);

private:
    QList<TenantOption> tenants() const;
    void rebind();
    void syncRows();
    QList<Ticket> loaded() const;
    void update(qint64 id, const char* key, const QString& value, const QString& failure);

    AppServices m_services;
    KeyedRowsModel* m_rowModel;
    AsyncState* m_state;
    QString m_scope;
    bool m_isAdmin = false;
    TicketsFilterChoice m_choice;
    Provider<QList<Ticket>>* m_entry = nullptr;
    TenantOptionsModel* m_tenantOptions = nullptr;  // admins only
    TicketsSelection* m_selection;
    std::optional<TicketFilter> m_shownFilter;  // the filter whose list is bound
    bool m_syncing = false;
};

}  // namespace corvane
