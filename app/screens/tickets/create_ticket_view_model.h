#pragma once

#include "create_ticket_form.h"
#include "state/provider.h"
#include "models/tenant_option.h"

#include "ui/app_services.h"

#include <QAbstractItemModel>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace corvane {

class TenantOptionsModel;

class TicketProviders;
class UserProviders;

// The create-ticket dialog: the form, the tenant and people pickers' contents, and the
// submission with its single error line.
class CreateTicketViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isAdmin READ isAdmin NOTIFY changed)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY changed)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY changed)
    Q_PROPERTY(QString priority READ priority WRITE setPriority NOTIFY changed)
    Q_PROPERTY(bool tenantsLoading READ tenantsLoading NOTIFY changed)
    Q_PROPERTY(bool tenantsFailed READ tenantsFailed NOTIFY changed)
    Q_PROPERTY(QAbstractItemModel* tenantOptions READ tenantOptions NOTIFY changed)
    Q_PROPERTY(int tenantIndex READ tenantIndex NOTIFY changed)
    Q_PROPERTY(bool usersLoading READ usersLoading NOTIFY changed)
    Q_PROPERTY(bool usersFailed READ usersFailed NOTIFY changed)
    Q_PROPERTY(QString openedByLabel READ openedByLabel NOTIFY changed)
    Q_PROPERTY(bool openedByChosen READ openedByChosen NOTIFY changed)
    Q_PROPERTY(QString assigneeLabel READ assigneeLabel NOTIFY changed)
    Q_PROPERTY(bool assigneeChosen READ assigneeChosen NOTIFY changed)
    Q_PROPERTY(bool pickersEnabled READ pickersEnabled NOTIFY changed)
    Q_PROPERTY(bool assigneeEnabled READ assigneeEnabled NOTIFY changed)
    Q_PROPERTY(bool assignToMe READ assignToMe WRITE setAssignToMe NOTIFY changed)
    Q_PROPERTY(bool submitting READ submitting NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
public:
    explicit CreateTicketViewModel(QObject* parent = nullptr);
    CreateTicketViewModel(const AppServices& services, QObject* parent = nullptr);
    ~CreateTicketViewModel() override;

    // Starts a fresh form for the signed-in user (read once, here).
    Q_INVOKABLE void open(bool isAdmin);
    void begin(bool isAdmin, std::optional<User> currentUser);

    bool isAdmin() const { return m_form && m_form->isAdmin(); }
    QString title() const { return m_form ? m_form->title : QString(); }
    void setTitle(const QString& text);
    QString description() const { return m_form ? m_form->description : QString(); }
    void setDescription(const QString& text);
    QString priority() const { return m_form ? m_form->priority : QStringLiteral("MEDIUM"); }
    void setPriority(const QString& priority);

    bool tenantsLoading() const;
    bool tenantsFailed() const;
    // "Select tenant" first, then each tenant's label.
    QAbstractItemModel* tenantOptions() const;
    QStringList tenantEntries() const;
    // 0 while no listed tenant is chosen.
    int tenantIndex() const;
    Q_INVOKABLE void chooseTenant(int entry);

    bool usersLoading() const;
    bool usersFailed() const;
    QList<User> users() const;
    QString openedByLabel() const;
    bool openedByChosen() const;
    QString assigneeLabel() const;
    bool assigneeChosen() const;
    bool pickersEnabled() const { return m_form && m_form->tenantId().has_value(); }
    bool assigneeEnabled() const { return pickersEnabled() && !assignToMe(); }
    bool assignToMe() const { return m_form && m_form->assignToMe(); }
    void setAssignToMe(bool on);

    // The rows of the user search over the candidates: {id, title, email, current}.
    // `picker` is "openedBy" or "assignee".
    Q_INVOKABLE QVariantList searchRows(const QString& picker, const QString& query) const;
    Q_INVOKABLE void pick(const QString& picker, qint64 userId);

    bool submitting() const { return m_submitting; }
    QString errorText() const { return m_error; }
    const CreateTicketForm* form() const { return m_form.get(); }

    Q_INVOKABLE void submit();

signals:
    void changed();
    // The ticket was created; the dialog closes with true.
    void created();

private:
    void watchProviders();

    AuthNotifier* m_auth = nullptr;
    TicketProviders* m_tickets = nullptr;
    UserProviders* m_users = nullptr;
    std::unique_ptr<CreateTicketForm> m_form;
    bool m_submitting = false;
    QString m_error;
    TenantOptionsModel* m_tenantOptions = nullptr;  // admins only
    Watch m_userWatch;
};

}  // namespace corvane
