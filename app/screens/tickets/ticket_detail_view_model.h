#pragma once

#include "support/json.h"
#include "state/provider.h"
#include "async/task.h"
#include "models/ticket.h"
#include "ticket_detail_dialogs.h"
#include "ticket_detail_rules.h"
#include "models/user.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace corvane {

class AuthNotifier;
class Router;
class TicketProviders;
class UserProviders;

// Where the page reads and sends its data. The defaults are the process-wide ones.
struct DetailServices {
    TicketProviders* tickets = nullptr;
    UserProviders* users = nullptr;
    AuthNotifier* auth = nullptr;
    Router* router = nullptr;
    DetailDialogs* dialogs = nullptr;  // none: the QML dialogs, through the signals below
};

// The ticket detail page and its comment thread: what shows, who may do what, and every action
// with its messages.
class TicketDetailViewModel : public QObject, private DetailDialogs {
    Q_OBJECT
    Q_MOC_INCLUDE("routing/router.h")
    QML_ELEMENT
    Q_PROPERTY(int ticketId READ ticketId WRITE setTicketId NOTIFY changed)
    Q_PROPERTY(Router* router READ router WRITE setRouter NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QString headerTitle READ headerTitle NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QVariantMap ticket READ ticket NOTIFY changed)
    Q_PROPERTY(QVariantMap can READ can NOTIFY changed)
    Q_PROPERTY(QVariantList comments READ comments NOTIFY changed)
    Q_PROPERTY(QVariantList media READ media NOTIFY changed)
    Q_PROPERTY(QVariantList ccUsers READ ccUsers NOTIFY changed)
    Q_PROPERTY(bool usersLoading READ usersLoading NOTIFY changed)
    Q_PROPERTY(bool usersFailed READ usersFailed NOTIFY changed)
    Q_PROPERTY(QVariantList assigneeOptions READ assigneeOptions NOTIFY changed)
    Q_PROPERTY(int assigneeIndex READ assigneeIndex NOTIFY changed)
    Q_PROPERTY(QVariantList ccOptions READ ccOptions NOTIFY changed)
    Q_PROPERTY(bool notesLoading READ notesLoading NOTIFY changed)
    Q_PROPERTY(bool notesFailed READ notesFailed NOTIFY changed)
    Q_PROPERTY(QVariantList notes READ notes NOTIFY changed)
    Q_PROPERTY(QString composerText READ composerText WRITE setComposerText NOTIFY composerChanged)
    Q_PROPERTY(bool posting READ posting NOTIFY composerChanged)
    Q_PROPERTY(QVariantList statusOptions READ statusOptions CONSTANT)
    Q_PROPERTY(QVariantList priorityOptions READ priorityOptions CONSTANT)
public:
    explicit TicketDetailViewModel(QObject* parent = nullptr);
    TicketDetailViewModel(DetailServices services, QObject* parent = nullptr);
    ~TicketDetailViewModel() override;

    int ticketId() const { return int(m_id); }
    void setTicketId(int id);
    Router* router() const;
    void setRouter(Router* router);

    const Ticket* loadedTicket() const;
    std::optional<User> currentUser() const;
    DetailPermissions permissions() const;

    bool loading() const;
    bool loaded() const { return loadedTicket() != nullptr; }
    QString error() const;
    QString headerTitle() const;
    QString title() const;
    QVariantMap ticket() const;
    QVariantMap can() const;
    QVariantList comments() const;
    QVariantList media() const;
    QVariantList ccUsers() const;
    bool usersLoading() const;
    bool usersFailed() const;
    QVariantList assigneeOptions() const;
    int assigneeIndex() const;
    QVariantList ccOptions() const;
    bool notesLoading() const;
    bool notesFailed() const;
    QVariantList notes() const;
    QString composerText() const { return m_composer; }
    void setComposerText(const QString& text);
    bool posting() const { return m_posting; }
    static QVariantList statusOptions();
    static QVariantList priorityOptions();

    // The actions, awaitable for tests; the invokables below start them for the page.
    Task<> updateTicket(Json changes);
    Task<> renameTitle();
    Task<> deleteTicket();
    Task<> addCc(qint64 userId);
    Task<> removeCc(qint64 userId);
    Task<> addComment();
    Task<> editComment(qint64 commentId, QString oldBody);
    Task<> deleteComment(qint64 commentId);

    Q_INVOKABLE void refresh();
    Q_INVOKABLE void setStatus(const QString& status);
    Q_INVOKABLE void setPriority(const QString& priority);
    Q_INVOKABLE void chooseAssignee(int index);
    Q_INVOKABLE void toggleAgent(bool on);
    Q_INVOKABLE void rename() { run(renameTitle()); }
    Q_INVOKABLE void remove() { run(deleteTicket()); }
    Q_INVOKABLE void chooseCc(int index);
    Q_INVOKABLE void uncc(qint64 userId) { run(removeCc(userId)); }
    Q_INVOKABLE void send() { run(addComment()); }
    Q_INVOKABLE void edit(qint64 commentId, const QString& body) { run(editComment(commentId, body)); }
    Q_INVOKABLE void removeComment(qint64 commentId) { run(deleteComment(commentId)); }
    Q_INVOKABLE void copyLink(const QString& url);
    Q_INVOKABLE void copyReviewLink();
    // The QML dialogs' answer to the pending question.
    Q_INVOKABLE void answer(const QVariant& value);

signals:
    void changed();
    void composerChanged();
    void message(const QString& text, bool error);
    void promptRequested(const QString& title, const QString& text, int maxLines, int maxLength);
    void confirmRequested(const QString& title, const QString& text);
    void reopenRequested();
    void reviewRequested();
    // A thumbnail was tapped: the viewer opens on `index` of `urls`.
    void imagesRequested(const QStringList& urls, int index);
    void answered();

private:
    Task<std::optional<QString>> promptText(QString title, QString initialText, int maxLines, int maxLength) override;
    Task<bool> confirm(QString title, QString message) override;
    Task<std::optional<QString>> reopenPrompt() override;
    void showReview() override { emit reviewRequested(); }

    DetailDialogs& dialogs() { return m_services.dialogs ? *m_services.dialogs : *this; }
    void run(Task<> task);
    void rewatch();
    void invalidate();
    void setPosting(bool posting);
    const QList<User>* directory() const;

    DetailServices m_services;
    qint64 m_id = 0;
    QString m_composer;
    bool m_posting = false;
    QVariant m_answer;
    Provider<Ticket>* m_ticket = nullptr;
    Provider<QList<AgentNote>>* m_notes = nullptr;
    Provider<QList<User>>* m_users = nullptr;
    Watch m_ticketWatch;
    Watch m_notesWatch;
    Watch m_usersWatch;
    QMetaObject::Connection m_authConnection;
};

}  // namespace corvane
