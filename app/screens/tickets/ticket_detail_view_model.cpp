#include "screens/tickets/ticket_detail_view_model.h"

#include "config.h"
#include "platform/desktop_services.h"
#include "providers/auth_provider.h"
#include "providers/ticket_providers.h"
#include "providers/user_providers.h"
#include "routing/router.h"
#include "theme/app_colors.h"

namespace corvane {

namespace {

QVariantList mediaList(const QList<Media>& media)
{
    QVariantList images;
    for (const Media& m : media)
        if (m.isImage())
            images << m.url;
    QVariantList out;
    int imageIndex = 0;
    for (const Media& m : media) {
        const bool image = m.isImage();
        out << QVariantMap{{"name", m.name}, {"url", m.url}, {"isImage", image},
                           {"imageIndex", image ? imageIndex++ : -1}, {"images", images}};
    }
    return out;
}

}  // namespace

TicketDetailViewModel::TicketDetailViewModel(QObject* parent)
    : TicketDetailViewModel(AppServices::current(), nullptr, parent)
{
}

TicketDetailViewModel::TicketDetailViewModel(const AppServices& services, DetailDialogs* dialogs, QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_dialogs(dialogs)
    , m_state(new AsyncState(this))
    , m_questions(new QuestionBridge(this))
{
    m_authConnection = connect(m_services.auth, &AuthNotifier::changed, this, [this] {
        rewatch();
        emit ticketChanged();
        emit notesChanged();
    });
}

TicketDetailViewModel::~TicketDetailViewModel() = default;

void TicketDetailViewModel::setTicketId(int id)
{
    if (m_id == id)
        return;
    m_id = id;
    rewatch();
    emit ticketIdChanged();
    emit ticketChanged();
    emit usersChanged();
    emit notesChanged();
    emit assigneeChanged();
}

void TicketDetailViewModel::rewatch()
{
    if (m_id <= 0)
        return;
    m_ticket = &m_services.tickets->ticketDetail(m_id);
    m_ticketWatch = m_ticket->watch([this] {
        emit ticketChanged();
        emit assigneeChanged();
    });
    m_state->bind(m_ticket);
    m_users = &m_services.users->users(QString());
    m_usersWatch = m_users->watch([this] {
        emit usersChanged();
        emit assigneeChanged();
    });
    // Only admins see the agent notes; nobody else asks the server for them.
    if (currentUser() && currentUser()->isAdmin()) {
        m_notes = &m_services.tickets->agentNotes(m_id);
        m_notesWatch = m_notes->watch([this] { emit notesChanged(); });
    } else {
        m_notes = nullptr;
        m_notesWatch.reset();
    }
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
    return m_ticket ? m_ticket->value().valueOrNull() : nullptr;
}

std::optional<User> TicketDetailViewModel::currentUser() const
{
    const auto& v = m_services.auth->value();
    return v.hasValue() ? v.value().user : std::nullopt;
}

DetailPermissions TicketDetailViewModel::permissions() const
{
    const Ticket* t = loadedTicket();
    return t ? detailPermissions(currentUser(), *t) : DetailPermissions{};
}

QString TicketDetailViewModel::headerTitle() const
{
    const Ticket* t = loadedTicket();
    return t ? QStringLiteral("#%1 %2").arg(t->id).arg(t->title) : QStringLiteral("Ticket");
}

QString TicketDetailViewModel::title() const
{
    const Ticket* t = loadedTicket();
    return t ? t->title : QString();
}

QVariantMap TicketDetailViewModel::ticket() const
{
    const Ticket* t = loadedTicket();
    if (!t)
        return {};
    return {
        {"status", t->status},
        {"priority", t->priority},
        {"openedBy", t->openedBy ? t->openedBy->displayName() : QStringLiteral("—")},
        {"created", detailTime(t->createdAt)},
        {"updated", detailTime(t->updatedAt)},
        {"description", t->description.value_or(QString())},
        {"agentSkip", t->agentSkip},
        {"commentsLabel", QStringLiteral("Comments (%1)").arg(t->comments.size())},
    };
}

QVariantMap TicketDetailViewModel::can() const
{
    const DetailPermissions p = permissions();
    const Ticket* t = loadedTicket();
    return {
        {"rename", p.rename},
        {"remove", p.remove},
        {"moreMenu", p.moreMenu()},
        {"editStatus", p.editStatus},
        {"toggleAgent", p.toggleAgent},
        {"manageCc", p.manageCc},
        {"seeAgentNotes", p.seeAgentNotes},
        {"ccSection", t && (p.manageCc || !t->ccUsers.isEmpty())},
    };
}

QVariantList TicketDetailViewModel::comments() const
{
    const Ticket* t = loadedTicket();
    QVariantList out;
    if (!t)
        return out;
    const auto me = currentUser();
    for (const Comment& c : t->comments) {
        const QString name = commentAuthorName(c);
        out << QVariantMap{{"id", c.id},
                           {"body", c.body},
                           {"authorName", name},
                           {"initial", avatarInitial(name)},
                           {"time", commentTime(c.createdAt)},
                           {"canEdit", canEditComment(me, c)},
                           {"media", mediaList(c.media)}};
    }
    return out;
}

QVariantList TicketDetailViewModel::media() const
{
    const Ticket* t = loadedTicket();
    return t ? mediaList(t->media) : QVariantList();
}

QVariantList TicketDetailViewModel::ccUsers() const
{
    const Ticket* t = loadedTicket();
    QVariantList out;
    if (t)
        for (const TicketCcUser& cc : t->ccUsers)
            out << QVariantMap{{"userId", cc.userId}, {"name", cc.displayName()}};
    return out;
}

const QList<User>* TicketDetailViewModel::directory() const
{
    return m_users ? m_users->value().valueOrNull() : nullptr;
}

bool TicketDetailViewModel::usersLoading() const
{
    return !m_users || m_users->value().isFirstLoad();
}

bool TicketDetailViewModel::usersFailed() const
{
    return m_users && !m_users->value().isLoading() && m_users->value().hasError();
}

QVariantList TicketDetailViewModel::assigneeOptions() const
{
    QVariantList out{QVariantMap{{"id", QVariant()}, {"label", QStringLiteral("Unassigned")}}};
    if (const auto* users = directory())
        for (const User& u : assignableAdmins(*users))
            out << QVariantMap{{"id", u.id}, {"label", u.displayName()}};
    return out;
}

int TicketDetailViewModel::assigneeIndex() const
{
    const auto* users = directory();
    const Ticket* t = loadedTicket();
    if (!users || !t)
        return 0;
    const auto selected = selectedAssignee(*users, *t);
    if (!selected)
        return 0;
    const QList<User> admins = assignableAdmins(*users);
    for (int i = 0; i < admins.size(); ++i)
        if (admins[i].id == *selected)
            return i + 1;
    return 0;
}

QVariantList TicketDetailViewModel::ccOptions() const
{
    QVariantList out;
    const auto* users = directory();
    const Ticket* t = loadedTicket();
    if (!users || !t || !permissions().manageCc)
        return out;
    for (const User& u : ccCandidates(*users, *t))
        out << QVariantMap{{"id", u.id}, {"label", u.displayName()}};
    return out;
}

bool TicketDetailViewModel::notesLoading() const
{
    return m_notes && m_notes->value().isFirstLoad();
}

bool TicketDetailViewModel::notesFailed() const
{
    return m_notes && !m_notes->value().isLoading() && m_notes->value().hasError();
}

QVariantList TicketDetailViewModel::notes() const
{
    QVariantList out;
    if (const auto* list = m_notes ? m_notes->value().valueOrNull() : nullptr)
        for (const AgentNote& n : *list)
            out << QVariantMap{{"color", agentNoteColor(n.kind)}, {"time", detailTime(n.createdAt)}, {"body", n.body}};
    return out;
}

void TicketDetailViewModel::setComposerText(const QString& text)
{
    if (m_composer == text)
        return;
    m_composer = text;
    emit composerChanged();
}

void TicketDetailViewModel::setPosting(bool posting)
{
    m_posting = posting;
    emit composerChanged();
}

QVariantList TicketDetailViewModel::statusOptions()
{
    QVariantList out;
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
