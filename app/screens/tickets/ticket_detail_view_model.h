#pragma once

#include "models/ticket.h"
#include "models/user.h"
#include "screens/tickets/ticket_detail_rules.h"
#include "screens/tickets/ticket_view.h"
#include "state/async_state.h"
#include "state/provider.h"
#include "support/json.h"
#include "ui/app_services.h"
#include "ui/change.h"
#include "ui/question_bridge.h"
#include "async/clock.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace corvane {

class KeyedRowsModel;
class OptionListModel;

// The ticket detail page and its comment thread: what shows, who may do what, and every action
// with its messages. Its questions go to the page's dialogs through `questions`.
class TicketDetailViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("state/keyed_rows_model.h")
    Q_MOC_INCLUDE("state/option_list_model.h")
    Q_PROPERTY(int ticketId READ ticketId WRITE setTicketId NOTIFY ticketIdChanged)
    // The ticket: loading until it first arrives; an error stays while it loads again.
    Q_PROPERTY(corvane::AsyncState* state READ state CONSTANT)
    // The user directory, for the assignee and CC choices.
    Q_PROPERTY(corvane::AsyncState* usersState READ usersState CONSTANT)
    // The agent notes, loaded for administrators only; Empty when there are none.
    Q_PROPERTY(corvane::AsyncState* notesState READ notesState CONSTANT)
    Q_PROPERTY(corvane::QuestionBridge* questions READ questions CONSTANT)
    Q_PROPERTY(QString headerTitle READ headerTitle NOTIFY ticketChanged)
    Q_PROPERTY(QString title READ title NOTIFY ticketChanged)
    Q_PROPERTY(corvane::TicketView* ticket READ ticket CONSTANT)
    Q_PROPERTY(corvane::TicketAbilities* can READ can CONSTANT)
    // Kept by comment id: body, authorName, initial, time, canEdit, media (the comment's own
    // attachments, a model like `media`), fresh (just came in on the live feed: highlighted for
    // a moment).
    Q_PROPERTY(corvane::KeyedRowsModel* comments READ comments CONSTANT)
    // The ticket's attachments, kept by id: name, url, isImage, imageIndex (-1 for other files),
    // images (every image's url, for the viewer).
    Q_PROPERTY(corvane::KeyedRowsModel* media READ media CONSTANT)
    // Kept by user id: name.
    Q_PROPERTY(corvane::KeyedRowsModel* ccUsers READ ccUsers CONSTANT)
    // "Unassigned", then every admin of the directory.
    Q_PROPERTY(corvane::OptionListModel* assigneeOptions READ assigneeOptions CONSTANT)
    Q_PROPERTY(int assigneeIndex READ assigneeIndex NOTIFY assigneeChanged)
    // Kept by user id: label. Empty for those who may not manage the CC list.
    Q_PROPERTY(corvane::KeyedRowsModel* ccOptions READ ccOptions CONSTANT)
    // Kept by note id: color, time, body.
    Q_PROPERTY(corvane::KeyedRowsModel* notes READ notes CONSTANT)
    // Kept per ticket as a draft until posted or the user signs out.
    Q_PROPERTY(QString composerText READ composerText WRITE setComposerText NOTIFY composerChanged)
    Q_PROPERTY(bool posting READ posting NOTIFY composerChanged)
    Q_PROPERTY(QVariantList statusOptions READ statusOptions CONSTANT)
    Q_PROPERTY(QVariantList priorityOptions READ priorityOptions CONSTANT)
public:
    // How long a comment from the live feed stays highlighted.
    static constexpr qint64 kFreshMs = 4000;

    explicit TicketDetailViewModel(QObject* parent = nullptr);
    explicit TicketDetailViewModel(const AppServices& services, QObject* parent = nullptr);
    ~TicketDetailViewModel() override;

    int ticketId() const { return int(m_id); }
    void setTicketId(int id);

    const Ticket* loadedTicket() const;
    std::optional<User> currentUser() const;
    DetailPermissions permissions() const;

    AsyncState* state() const { return m_state; }
    AsyncState* usersState() const { return m_usersState; }
    AsyncState* notesState() const { return m_notesState; }
    QuestionBridge* questions() const { return m_questions; }
    QString headerTitle() const;
    QString title() const;
    TicketView* ticket() const { return m_view; }
    TicketAbilities* can() const { return m_can; }
    KeyedRowsModel* comments() const { return m_comments; }
    KeyedRowsModel* media() const { return m_media; }
    KeyedRowsModel* ccUsers() const { return m_ccUsers; }
    OptionListModel* assigneeOptions() const { return m_assigneeOptions; }
    int assigneeIndex() const;
    KeyedRowsModel* ccOptions() const { return m_ccOptions; }
    KeyedRowsModel* notes() const { return m_notes; }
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
    // The assignee shown: the ticket's, or where a failed change leaves it.
    void assigneeChanged();
    void composerChanged();
    void message(const QString& text, bool error);
    void imagesRequested(const QStringList& urls, int index);

private:
    // The page's dialogs, asked through `questions`. promptText: the text as typed, or none when
    // cancelled (maxLength 0: no limit); confirm: true only for "Delete"; reopenPrompt: "post",
    // "reopen", or none for "Cancel".
    Task<std::optional<QString>> promptText(QString title, QString initialText, int maxLines, int maxLength);
    Task<bool> confirm(QString title, QString message);
    Task<std::optional<QString>> reopenPrompt();
    void showReview();

    MessageSink messages();
    // A change through applyChange with this page's messages; `reload`: the ticket and notes.
    Task<bool> change(Task<> task, ChangeTexts texts, bool reload);
    void run(Task<> task);
    void rewatch();
    void invalidate();
    void setPosting(bool posting);
    const QList<User>* directory() const;
    // Bring the parts to the loaded ticket, the directory and the signed-in user.
    void showTicket();
    void showChoices();
    void showNotes();
    void syncMedia(KeyedRowsModel* model, const QList<Media>& media);
    // The composer shows the open ticket's draft.
    void showDraft();
    // Someone else commented on a ticket: this one's thread reloads and the comment stands out.
    void commented(qint64 ticketId, qint64 commentId);
    void forgetFresh();

    AppServices m_services;
    AsyncState* m_state;
    AsyncState* m_usersState;
    AsyncState* m_notesState;
    QuestionBridge* m_questions;
    TicketView* m_view;
    TicketAbilities* m_can;
    KeyedRowsModel* m_comments;
    KeyedRowsModel* m_media;
    KeyedRowsModel* m_ccUsers;
    OptionListModel* m_assigneeOptions;
    KeyedRowsModel* m_ccOptions;
    KeyedRowsModel* m_notes;
    QHash<qint64, KeyedRowsModel*> m_commentMedia;  // by comment id
    QHash<qint64, Clock::TimerId> m_fresh;  // highlighted comments, by id
    Clock::Handle m_clock;
    qint64 m_id = 0;
    QString m_composer;
    bool m_posting = false;
    Provider<Ticket>* m_ticket = nullptr;
    Provider<QList<AgentNote>>* m_notesEntry = nullptr;
    Provider<QList<User>>* m_users = nullptr;
    Watch m_ticketWatch;
    Watch m_notesWatch;
    Watch m_usersWatch;
    QMetaObject::Connection m_authConnection;
};

}  // namespace corvane
