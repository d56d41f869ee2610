#pragma once

#include "state/provider.h"
#include "tickets_filter.h"

#include <QAbstractItemModel>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace corvane {

class TicketProviders;
class TicketRowsModel;

// The ticket list: the filter of the scope and chips, which of the four states the content shows,
// the rows, and the inline changes and deletion with their messages.
class TicketsViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString scope READ scope WRITE setScope NOTIFY scopeChanged)
    Q_PROPERTY(bool isAdmin READ isAdmin WRITE setIsAdmin NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY scopeChanged)
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(QString priority READ priority NOTIFY changed)
    Q_PROPERTY(QVariantList statusChips READ statusChips CONSTANT)
    Q_PROPERTY(QVariantList priorityChips READ priorityChips CONSTANT)
    Q_PROPERTY(QStringList statusValues READ statusValues CONSTANT)
    Q_PROPERTY(QStringList priorityValues READ priorityValues CONSTANT)
    Q_PROPERTY(bool showTenantFilter READ showTenantFilter NOTIFY changed)
    Q_PROPERTY(bool showTenantColumn READ isAdmin NOTIFY changed)
    Q_PROPERTY(QStringList tenantEntries READ tenantEntries NOTIFY changed)
    Q_PROPERTY(QString tenantButtonText READ tenantButtonText NOTIFY changed)
    Q_PROPERTY(bool tenantChosen READ tenantChosen NOTIFY changed)
    Q_PROPERTY(QString view READ view NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(QAbstractItemModel* rowModel READ rowModel CONSTANT)
public:
    explicit TicketsViewModel(QObject* parent = nullptr);
    explicit TicketsViewModel(TicketProviders& providers, QObject* parent = nullptr);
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
    // "Tutti i tenant" first, then each tenant's label.
    QStringList tenantEntries() const;
    QString tenantButtonText() const { return tickets_list::tenantButtonText(tenants(), m_choice.tenantId); }
    bool tenantChosen() const { return m_choice.tenantId.has_value(); }

    // "loading", "error", "empty" or "list".
    QString view() const;
    QString errorText() const;
    QVariantList rows() const;
    // The same rows for the views, changed in place on reloads.
    QAbstractItemModel* rowModel() const;

    Q_INVOKABLE void setStatus(const QString& status);
    // The empty text removes the priority filter.
    Q_INVOKABLE void setPriority(const QString& priority);
    // 0 is "Tutti i tenant"; n is the n-th tenant of the directory.
    Q_INVOKABLE void chooseTenant(int entry);
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void changeStatus(qint64 id, const QString& status);
    Q_INVOKABLE void changePriority(qint64 id, const QString& priority);
    Q_INVOKABLE void deleteTicket(qint64 id);
    // The create dialog closed with a new ticket.
    Q_INVOKABLE void ticketCreated() { refresh(); }

signals:
    void changed();
    void scopeChanged();
    // A transient message for the screen's message bar.
    void message(const QString& text);

private:
    TicketsViewModel(TicketProviders* providers, QObject* parent);
    QList<TenantOption> tenants() const;
    void rebind();
    void update(qint64 id, const char* key, const QString& value, const QString& failure);

    TicketProviders* m_providers = nullptr;
    TicketRowsModel* m_rowModel = nullptr;
    QString m_scope;
    bool m_isAdmin = false;
    TicketsFilterChoice m_choice;
    Provider<QList<Ticket>>* m_entry = nullptr;
    Watch m_watch;
    Watch m_tenantWatch;
};

}  // namespace corvane
