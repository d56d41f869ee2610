#pragma once

#include "models/ticket.h"
#include "models/user.h"
#include "screens/tickets/ticket_detail_dialogs.h"
#include "screens/tickets/ticket_detail_rules.h"
#include "state/async_state.h"
#include "state/provider.h"
#include "support/json.h"
#include "ui/app_services.h"
#include "ui/change.h"
#include "ui/question_bridge.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace corvane {

// The ticket detail page and its comment thread: what shows, who may do what, and every action
// with its messages. Its questions go to the page's dialogs through `questions` unless a test
// hands it dialogs of its own.
class TicketDetailViewModel : public QObject, private DetailDialogs {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int ticketId READ ticketId WRITE setTicketId NOTIFY ticketIdChanged)
    Q_PROPERTY(AsyncState* state READ state CONSTANT)
    Q_PROPERTY(QuestionBridge* questions READ questions CONSTANT)
    Q_PROPERTY(QString headerTitle READ headerTitle NOTIFY ticketChanged)
    Q_PROPERTY(QString title READ title NOTIFY ticketChanged)
    Q_PROPERTY(QVariantMap ticket READ ticket NOTIFY ticketChanged)
    Q_PROPERTY(QVariantMap can READ can NOTIFY ticketChanged)
    Q_PROPERTY(QVariantList comments READ comments NOTIFY ticketChanged)
    Q_PROPERTY(QVariantList media READ media NOTIFY ticketChanged)
    Q_PROPERTY(QVariantList ccUsers READ ccUsers NOTIFY ticketChanged)
    Q_PROPERTY(bool usersLoading READ usersLoading NOTIFY usersChanged)
    Q_PROPERTY(bool usersFailed READ usersFailed NOTIFY usersChanged)
    Q_PROPERTY(QVariantList assigneeOptions READ assigneeOptions NOTIFY usersChanged)
    Q_PROPERTY(int assigneeIndex READ assigneeIndex NOTIFY assigneeChanged)
    Q_PROPERTY(QVariantList ccOptions READ ccOptions NOTIFY usersChanged)
    Q_PROPERTY(bool notesLoading READ notesLoading NOTIFY notesChanged)
    Q_PROPERTY(bool notesFailed READ notesFailed NOTIFY notesChanged)
    Q_PROPERTY(QVariantList notes READ notes NOTIFY notesChanged)
    Q_PROPERTY(QString composerText READ composerText WRITE setComposerText NOTIFY composerChanged)
    Q_PROPERTY(bool posting READ posting NOTIFY composerChanged)
    Q_PROPERTY(QVariantList statusOptions READ statusOptions CONSTANT)
    Q_PROPERTY(QVariantList priorityOptions READ priorityOptions CONSTANT)
public:
    explicit TicketDetailViewModel(QObject* parent = nullptr);
    // `dialogs`: none asks through `questions`.
    TicketDetailViewModel(const AppServices& services, DetailDialogs* dialogs = nullptr, QObject* parent = nullptr);
    ~TicketDetailViewModel() override;

    int ticketId() const { return int(m_id); }
    void setTicketId(int id);

    const Ticket* loadedTicket() const;
    std::optional<User> currentUser() const;
    DetailPermissions permissions() const;

    // Loading until the ticket first arrives; an error stays while it loads again.
    AsyncState* state() const { return m_state; }
    QuestionBridge* questions() const { return m_questions; }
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
    Q_INVOKABLE bool back();
    // A thumbnail was tapped: the viewer opens on `index` of `urls`.
    Q_INVOKABLE void showImages(const QStringList& urls, int index) { emit imagesRequested(urls, index); }

signals:
    void ticketIdChanged();
    void ticketChanged();
    void usersChanged();
    void notesChanged();
    // The assignee shown: the ticket's, or where a failed change leaves it.
    void assigneeChanged();
    void composerChanged();
    void message(const QString& text, bool error);
    void imagesRequested(const QStringList& urls, int index);

private:
    // The page's own dialogs, through the question bridge.
    Task<std::optional<QString>> promptText(QString title, QString initialText, int maxLines, int maxLength) override;
    Task<bool> confirm(QString title, QString message) override;
    Task<std::optional<QString>> reopenPrompt() override;
    void showReview() override;

    DetailDialogs& dialogs() { return m_dialogs ? *m_dialogs : *this; }
    MessageSink messages();
    // A change through applyChange with this page's messages; `reload`: the ticket and notes.
    Task<bool> change(Task<> task, ChangeTexts texts, bool reload);
    void run(Task<> task);
    void rewatch();
    void invalidate();
    void setPosting(bool posting);
    const QList<User>* directory() const;

    AppServices m_services;
    DetailDialogs* m_dialogs;
    AsyncState* m_state;
    QuestionBridge* m_questions;
    qint64 m_id = 0;
    QString m_composer;
    bool m_posting = false;
    Provider<Ticket>* m_ticket = nullptr;
    Provider<QList<AgentNote>>* m_notes = nullptr;
    Provider<QList<User>>* m_users = nullptr;
    Watch m_ticketWatch;
    Watch m_notesWatch;
    Watch m_usersWatch;
    QMetaObject::Connection m_authConnection;
};

}  // namespace corvane
