#pragma once

#include "create_ticket_form.h"
#include "state/async_state.h"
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

class DraftStore;
class TenantOptionsModel;

class TicketProviders;
class UserProviders;

// The create-ticket dialog: the form, the tenant and people pickers' contents, and the
// submission with its single error line. Title, description and priority are kept as a draft
// until the ticket is created or the draft discarded; closing the dialog keeps it.
class CreateTicketViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isAdmin READ isAdmin NOTIFY modeChanged)
    Q_PROPERTY(QAbstractItemModel* tenantOptions READ tenantOptions NOTIFY modeChanged)
    // The tenant directory and the user directory (admins only; nothing is loaded for customers).
    Q_PROPERTY(corvane::AsyncState* tenantsState READ tenantsState CONSTANT)
    Q_PROPERTY(corvane::AsyncState* usersState READ usersState CONSTANT)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY descriptionChanged)
    Q_PROPERTY(QString priority READ priority WRITE setPriority NOTIFY priorityChanged)
    Q_PROPERTY(int tenantIndex READ tenantIndex NOTIFY tenantChanged)
    Q_PROPERTY(bool pickersEnabled READ pickersEnabled NOTIFY tenantChanged)
    Q_PROPERTY(QString openedByLabel READ openedByLabel NOTIFY peopleChanged)
    Q_PROPERTY(bool openedByChosen READ openedByChosen NOTIFY peopleChanged)
    Q_PROPERTY(QString assigneeLabel READ assigneeLabel NOTIFY peopleChanged)
    Q_PROPERTY(bool assigneeChosen READ assigneeChosen NOTIFY peopleChanged)
    Q_PROPERTY(bool assigneeEnabled READ assigneeEnabled NOTIFY peopleChanged)
    Q_PROPERTY(bool assignToMe READ assignToMe WRITE setAssignToMe NOTIFY peopleChanged)
    Q_PROPERTY(bool submitting READ submitting NOTIFY submittingChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorChanged)
    // The title or the description holds text: there is a draft to discard.
    Q_PROPERTY(bool hasDraft READ hasDraft NOTIFY draftChanged)
public:
    static constexpr const char* kDraftKey = "new-ticket";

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

    AsyncState* tenantsState() const { return m_tenantsState; }
    AsyncState* usersState() const { return m_usersState; }
    // "Select tenant" first, then each tenant's label.
    QAbstractItemModel* tenantOptions() const;
    QStringList tenantEntries() const;
    // 0 while no listed tenant is chosen.
    int tenantIndex() const;
    Q_INVOKABLE void chooseTenant(int entry);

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
    // Drops the draft and starts the form afresh.
    Q_INVOKABLE void discard();
    bool hasDraft() const;

signals:
    void modeChanged();  // a form for the other role, with its own tenant choices
    void titleChanged();
    void descriptionChanged();
    void priorityChanged();
    void tenantChanged();  // with whether the pickers are open
    void peopleChanged();  // the opener and the assignee, as chosen and as labelled
    void submittingChanged();
    void errorChanged();
    void draftChanged();
    // The ticket was created; the dialog closes with true.
    void created();

private:
    // What the dialog shows, compared before and after each event to announce what changed.
    struct Shown {
        bool isAdmin = false;
        const QAbstractItemModel* tenantOptions = nullptr;
        QString title;
        QString description;
        QString priority;
        int tenantIndex = 0;
        bool pickersEnabled = false;
        QString openedByLabel;
        QString assigneeLabel;
        bool assigneeEnabled = false;
        bool assignToMe = false;
        bool submitting = false;
        QString error;
        bool hasDraft = false;
    };
    Shown current() const;
    void publish();
    void watchProviders();
    // The form's texts from the stored draft, and back.
    void restoreDraft();
    void keepDraft();

    AuthNotifier* m_auth = nullptr;
    DraftStore* m_drafts = nullptr;
    TicketProviders* m_tickets = nullptr;
    UserProviders* m_users = nullptr;
    std::unique_ptr<CreateTicketForm> m_form;
    bool m_submitting = false;
    QString m_error;
    TenantOptionsModel* m_tenantOptions = nullptr;  // admins only
    AsyncState* m_tenantsState;
    AsyncState* m_usersState;
    Watch m_userWatch;
    Shown m_published;
};

}  // namespace corvane
