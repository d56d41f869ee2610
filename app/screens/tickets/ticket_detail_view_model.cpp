/*
 * Keeps the detail page in step with one ticket, the user directory, the agent notes and the
 * signed-in user. A new ticket id or a change of login makes rewatch() subscribe to the providers,
 * whose callbacks rebuild the models through showTicket(), showChoices() and showNotes(). The
 * ticket itself is not copied: loadedTicket() reads it from its provider at each call. Composer
 * text goes the other way, from the page into the draft store. A comment from the live feed
 * invalidates the ticket and is marked fresh until a timer clears the mark.
 */
#include "screens/tickets/ticket_detail_view_model.h"

#include "config.h"
#include "drafts/draft_store.h"
#include "platform/desktop_services.h"
#include "providers/auth_provider.h"
#include "providers/ticket_providers.h"
#include "providers/user_providers.h"
#include "routing/router.h"
#include "services/ticket_activity.h"
#include "state/keyed_rows_model.h"
#include "state/option_list_model.h"
#include "theme/app_colors.h"

namespace corvane {

namespace {

// The row maps built in showTicket() and syncMedia() use the same names, so a field has to be
// added or renamed in both places.
const QByteArrayList kCommentFields{"body", "authorName", "initial", "time", "canEdit", "media", "fresh"};
const QByteArrayList kMediaFields{"name", "url", "isImage", "imageIndex", "images"};

}  // namespace

TicketDetailViewModel::TicketDetailViewModel(QObject* parent)
    : TicketDetailViewModel(AppServices::current(), parent)
{
}

// The states and models are children of this object and are deleted with it. Nothing is watched
// until setTicketId() gives a positive id.
TicketDetailViewModel::TicketDetailViewModel(const AppServices& services, QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_state(new AsyncState(this))
    , m_usersState(new AsyncState(this))
    , m_notesState(new AsyncState(this))
    , m_questions(new QuestionBridge(this))
    , m_view(new TicketView(this))
    , m_can(new TicketAbilities(this))
    , m_comments(new KeyedRowsModel(kCommentFields, this))
    , m_media(new KeyedRowsModel(kMediaFields, this))
    , m_ccUsers(new KeyedRowsModel({"name"}, this))
    , m_assigneeOptions(new OptionListModel(QStringLiteral("Unassigned"), this))
    , m_ccOptions(new KeyedRowsModel({"label"}, this))
    , m_notes(new KeyedRowsModel({"color", "time", "body"}, this))
    , m_clock(services.clock ? *services.clock : Clock::system())
{
    // A failed directory shows loading while it is asked again, as the notes do.
    m_usersState->setKeepsErrorWhileReloading(false);
    m_notesState->setKeepsErrorWhileReloading(false);
    // Read from the value itself: the state may be asked before the rows follow it.
    m_notesState->setEmptyTest([this] {
        // No entry (the user is not an admin) and a value that has not arrived both count as
        // empty.
        const auto* notes = m_notesEntry ? m_notesEntry->value().valueOrNull() : nullptr;
        return !notes || notes->isEmpty();
    });
    // Another user can mean other permissions and other access to the notes. rewatch() runs first
    // because it sets or drops m_notesEntry, which showNotes() then reads.
    m_authConnection = connect(m_services.auth, &AuthNotifier::changed, this, [this] {
        rewatch();
        showTicket();
        showNotes();
        emit ticketChanged();
    });
    if (DraftStore* drafts = m_services.drafts) {
        // The file may still be read when the page opens: what the user typed meanwhile wins.
        connect(drafts, &DraftStore::readyChanged, this, [this, drafts] {
            if (m_composer.isEmpty())
                showDraft();
            else if (m_id > 0)
                drafts->put(commentDraftKey(m_id), {{QStringLiteral("text"), m_composer}});
        });
        connect(drafts, &DraftStore::cleared, this, &TicketDetailViewModel::showDraft);
    }
    if (m_services.activity)
        connect(m_services.activity, &TicketActivity::commented, this, &TicketDetailViewModel::commented);
}

TicketDetailViewModel::~TicketDetailViewModel()
{
    // The pending timers hold a plain `this`, so they must be cancelled before the object goes.
    forgetFresh();
}

void TicketDetailViewModel::setTicketId(int id)
{
    if (m_id == id)
        return;
    m_id = id;
    // The marks and timers belong to the thread being left; a timer left running would rebuild the
    // next ticket's rows for nothing.
    forgetFresh();
    if (m_services.activity)
        m_services.activity->markSeen(m_id);
    // Has to precede the show calls: it points m_ticket at the new ticket, and they read through
    // that pointer.
    rewatch();
    showTicket();
    showNotes();
    showDraft();
    emit ticketIdChanged();
    emit ticketChanged();
    emit assigneeChanged();
}

void TicketDetailViewModel::rewatch()
{
    if (m_id <= 0)
        return;
    m_ticket = &m_services.tickets->ticketDetail(m_id);
    // Assigning the watch replaces the one held for the previous ticket, so only the open ticket's
    // callback stays in place.
    m_ticketWatch = m_ticket->watch([this] {
        showTicket();
        emit ticketChanged();
        emit assigneeChanged();
    });
    m_state->bind(m_ticket);
    m_users = &m_services.users->users(QString());
    m_usersWatch = m_users->watch([this] {
        showChoices();
        emit assigneeChanged();
    });
    m_usersState->bind(m_users);
    // Only admins see the agent notes; nobody else asks the server for them.
    if (currentUser() && currentUser()->isAdmin()) {
        m_notesEntry = &m_services.tickets->agentNotes(m_id);
        m_notesWatch = m_notesEntry->watch([this] { showNotes(); });
    } else {
        // Clearing the entry also covers a user who stops being an admin: showNotes() then finds
        // no list and removes the rows.
        m_notesEntry = nullptr;
        m_notesWatch.reset();
    }
    m_notesState->bind(m_notesEntry);
}

void TicketDetailViewModel::showTicket()
{
    const Ticket* t = loadedTicket();
    m_view->show(TicketView::fieldsOf(t));
    const DetailPermissions p = permissions();
    // The second value is true for those who may manage the CC list, and for others only when
    // somebody is on it. Without a loaded ticket it is false.
    m_can->show(p, t && (p.manageCc || !t->ccUsers.isEmpty()));

    syncMedia(m_media, t ? t->media : QList<Media>());
    QList<KeyedRowsModel::Row> ccRows;
    QList<KeyedRowsModel::Row> commentRows;
    QHash<qint64, KeyedRowsModel*> commentMedia;
    if (t) {
        for (const TicketCcUser& cc : t->ccUsers)
            ccRows.append({cc.userId, {{"name", cc.displayName()}}});
        const auto me = currentUser();
        for (const Comment& c : t->comments) {
            // Each comment keeps its attachment model while it stays in the thread.
            KeyedRowsModel* media = m_commentMedia.take(c.id);
            // take() has moved the model out of m_commentMedia, or returned null for a comment not
            // seen before. With models for comments 1, 2 and 3 and a thread of 2, 3 and 4, the
            // models of 2 and 3 are reused, 4 gets a new one, and 1 is left in the hash to be
            // deleted below.
            if (!media)
                media = new KeyedRowsModel(kMediaFields, this);
            syncMedia(media, c.media);
            commentMedia.insert(c.id, media);
            const QString name = commentAuthorName(c);
            commentRows.append({c.id,
                                {{"body", c.body},
                                 {"authorName", name},
                                 {"initial", avatarInitial(name)},
                                 {"time", commentTime(c.createdAt)},
                                 {"canEdit", canEditComment(me, c)},
                                 {"media", QVariant::fromValue<QObject*>(media)},
                                 {"fresh", m_fresh.contains(c.id)}}});
        }
    }
    m_ccUsers->sync(ccRows);
    m_comments->sync(commentRows);
    // The rows of removed comments are gone by now; their delegates still let go of the model.
    for (KeyedRowsModel* gone : std::as_const(m_commentMedia))
        gone->deleteLater();
    // Replaces the hash whose remaining models were just given up, so no pointer to them is kept
    // for the next call.
    m_commentMedia = commentMedia;
    // The CC choices depend on the ticket's opener, assignee, CC list and permissions, so they
    // follow each change of the ticket as well as of the directory.
    showChoices();
}

void TicketDetailViewModel::syncMedia(KeyedRowsModel* model, const QList<Media>& media)
{
    // Collected in a pass of its own, because every row carries the full list and the first row
    // needs it complete. For a photo, a PDF and a second photo, images holds two urls and
    // imageIndex runs 0, -1, 1, so each index points into images and not into the rows.
    QStringList images;
    for (const Media& m : media)
        if (m.isImage())
            images << m.url;
    QList<KeyedRowsModel::Row> rows;
    int imageIndex = 0;
    for (const Media& m : media) {
        const bool image = m.isImage();
        rows.append({m.id,
                     {{"name", m.name},
                      {"url", m.url},
                      {"isImage", image},
                      {"imageIndex", image ? imageIndex++ : -1},
                      {"images", images}}});
    }
    model->sync(rows);
}

void TicketDetailViewModel::showChoices()
{
    const auto* users = directory();
    const Ticket* t = loadedTicket();
    QList<OptionListModel::Option> admins;
    // Until the directory has loaded, both option lists are given no users.
    if (users)
        for (const User& u : assignableAdmins(*users))
            admins.append({u.id, u.displayName()});
    m_assigneeOptions->setOptions(admins);
    QList<KeyedRowsModel::Row> cc;
    if (users && t && permissions().manageCc)
        for (const User& u : ccCandidates(*users, *t))
            cc.append({u.id, {{"label", u.displayName()}}});
    m_ccOptions->sync(cc);
}

void TicketDetailViewModel::showNotes()
{
    QList<KeyedRowsModel::Row> rows;
    if (const auto* list = m_notesEntry ? m_notesEntry->value().valueOrNull() : nullptr)
        for (const AgentNote& n : *list)
            rows.append({n.id, {{"color", agentNoteColor(n.kind)}, {"time", detailTime(n.createdAt)}, {"body", n.body}}});
    // Runs without a list too, which removes notes shown earlier.
    m_notes->sync(rows);
}

void TicketDetailViewModel::invalidate()
{
    m_services.tickets->ticketDetail(m_id).invalidate();
    m_services.tickets->agentNotes(m_id).invalidate();
}

void TicketDetailViewModel::refresh()
{
    invalidate();
}

const Ticket* TicketDetailViewModel::loadedTicket() const
{
    // The pointer leads into the provider's value and is null until the ticket has loaded. Fetch
    // it anew after a reload or a co_await instead of keeping it.
    return m_ticket ? m_ticket->value().valueOrNull() : nullptr;
}

std::optional<User> TicketDetailViewModel::currentUser() const
{
    const auto& v = m_services.auth->value();
    // There are two ways to have no user: the login state has no value, or its value holds no
    // user. Callers get nullopt for both.
    return v.hasValue() ? v.value().user : std::nullopt;
}

DetailPermissions TicketDetailViewModel::permissions() const
{
    const Ticket* t = loadedTicket();
    // Until the ticket has loaded, every permission is false.
    return t ? detailPermissions(currentUser(), *t) : DetailPermissions{};
}

QString TicketDetailViewModel::headerTitle() const
{
    const Ticket* t = loadedTicket();
    // The title is filled in last, so a "%1" typed in a title is not taken for a place marker.
    return t ? QStringLiteral("#%1 %2").arg(t->id).arg(t->title) : QStringLiteral("Ticket");
}

QString TicketDetailViewModel::title() const
{
    const Ticket* t = loadedTicket();
    return t ? t->title : QString();
}

const QList<User>* TicketDetailViewModel::directory() const
{
    return m_users ? m_users->value().valueOrNull() : nullptr;
}

int TicketDetailViewModel::assigneeIndex() const
{
    const auto* users = directory();
    const Ticket* t = loadedTicket();
    if (!users || !t)
        return 0;
    // An assignee the option list does not know gives row 0, "Unassigned", instead of a negative
    // index.
    return std::max(0, m_assigneeOptions->indexOf(selectedAssignee(*users, *t)));
}

void TicketDetailViewModel::setComposerText(const QString& text)
{
    // Stops the echo when the text field writes back the value it was just given, and spares the
    // store a needless write.
    if (m_composer == text)
        return;
    m_composer = text;
    if (m_services.drafts && m_id > 0)
        m_services.drafts->put(commentDraftKey(m_id), {{QStringLiteral("text"), text}});
    emit composerChanged();
}

void TicketDetailViewModel::showDraft()
{
    const QString draft =
        m_services.drafts && m_id > 0 ? m_services.drafts->text(commentDraftKey(m_id), QStringLiteral("text")) : QString();
    if (m_composer == draft)
        return;
    // Set directly and not through setComposerText(), which would write the draft just read back
    // to the store. With no store or no open ticket the composer becomes empty.
    m_composer = draft;
    emit composerChanged();
}

void TicketDetailViewModel::commented(qint64 ticketId, qint64 commentId)
{
    // The signal carries the id of whichever ticket was commented on; only the open one matters
    // here.
    if (ticketId != m_id || m_id <= 0)
        return;
    m_services.activity->markSeen(m_id);
    // A repeated signal for a highlighted comment keeps the first timer. Inserting again would
    // overwrite its id in m_fresh, and forgetFresh() could no longer cancel it. A comment id of 0
    // or less still reloads the ticket but highlights nothing.
    if (commentId > 0 && !m_fresh.contains(commentId)) {
        Clock* clock = m_clock.get();
        const Clock::TimerId timer = clock ? clock->schedule(kFreshMs, [this, commentId] {
            // Removed before showTicket(), which takes the "fresh" field from m_fresh.
            m_fresh.remove(commentId);
            showTicket();
        }) : 0;
        // Recorded before the ticket is invalidated, so the comment is already marked when its row
        // first appears. A timer of 0 means none was scheduled, and the mark then stays until
        // forgetFresh().
        m_fresh.insert(commentId, timer);
    }
    // Only the ticket: the composer and the rows already shown stay as they are.
    m_services.tickets->ticketDetail(m_id).invalidate();
}

void TicketDetailViewModel::forgetFresh()
{
    for (const Clock::TimerId timer : std::as_const(m_fresh))
        if (timer)
            m_clock.cancel(timer);
    m_fresh.clear();
}

void TicketDetailViewModel::setPosting(bool posting)
{
    m_posting = posting;
    // `posting` shares this notify signal with composerText, so bindings to either are evaluated
    // again.
    emit composerChanged();
}

QVariantList TicketDetailViewModel::statusOptions()
{
    QVariantList out;
    // The label is made from a copy, since replace() edits in place and the value must keep its
    // underscores: "A_B" is shown as "A B".
    for (const QString& s : ticket_values::statuses)
        out << QVariantMap{{"value", s}, {"label", QString(s).replace(u'_', u' ')}, {"color", AppColors::statusColor(s)}};
    return out;
}

QVariantList TicketDetailViewModel::priorityOptions()
{
    QVariantList out;
    for (const QString& p : ticket_values::priorities)
        out << QVariantMap{{"value", p}, {"label", p}, {"color", AppColors::priorityColor(p)}};
    return out;
}

bool TicketDetailViewModel::back()
{
    // Returns false when there is no router or nothing to go back to, so the caller can tell that
    // the page stays.
    return m_services.router && m_services.router->canGoBack() && m_services.router->back();
}

void TicketDetailViewModel::copyLink(const QString& url)
{
    DesktopServices::copyText(url);
    emit message(QStringLiteral("Attachment link copied to clipboard"), false);
}

void TicketDetailViewModel::copyReviewLink()
{
    DesktopServices::copyText(config::reviewUrl());
    emit message(QStringLiteral("Review link copied to clipboard"), false);
}

}  // namespace corvane
