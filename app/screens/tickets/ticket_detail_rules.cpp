/*
 * Decides what the signed-in user may do with a ticket and turns ticket data into the texts,
 * colours and lists the page shows. The functions keep no state and work from their arguments, so
 * the view model can call them again after each reload. A missing user or id is an ordinary input
 * and leads to the more restrictive answer.
 */
#include "ticket_detail_rules.h"

#include "theme/app_colors.h"

namespace corvane {

namespace {

// The match is exact and case-sensitive; an empty status is not done.
bool isDone(const QString& status)
{
    return status == u"RESOLVED" || status == u"CLOSED";
}

}  // namespace

DetailPermissions detailPermissions(const std::optional<User>& me, const Ticket& ticket)
{
    const bool admin = me && me->isAdmin();
    // Both ids must exist before they are compared, so a ticket without an opener or assignee
    // matches nobody.
    const bool opener = me && ticket.openedById && *ticket.openedById == me->id;
    const bool assignee = me && ticket.assigneeId && *ticket.assigneeId == me->id;
    DetailPermissions p;
    p.rename = admin;
    p.remove = admin || opener || assignee;
    p.editStatus = admin;
    p.toggleAgent = admin;
    // Granted unconditionally here, so it is false only in a default DetailPermissions, such as
    // the one used before a ticket has loaded.
    p.changeAssignee = true;
    p.manageCc = admin || opener || assignee;
    p.seeAgentNotes = admin;
    return p;
}

bool canEditComment(const std::optional<User>& me, const Comment& comment)
{
    if (!me)
        return false;
    return me->isAdmin() || (comment.userId && *comment.userId == me->id);
}

bool opensReviewDialog(const QString& previousStatus, const Json& changes)
{
    // Changes to other fields carry no "status" and stop here. The key is checked before it is
    // read, since reading a missing key of a const object is not allowed.
    if (!changes.is_object() || !changes.contains("status") || !changes["status"].is_string())
        return false;
    const QString next = QString::fromStdString(changes["status"].get<std::string>());
    // Moving from RESOLVED to CLOSED gives false, as the ticket was already done.
    return isDone(next) && !isDone(previousStatus);
}

bool asksToReopen(const std::optional<QString>& loadedStatus)
{
    return loadedStatus && isDone(*loadedStatus);
}

QString detailTime(const Timestamp& t)
{
    return t.toLocal().format(u"dd MMM yyyy, HH:mm");
}

QString commentTime(const Timestamp& t)
{
    return t.toLocal().format(u"dd MMM, HH:mm");
}

QString commentAuthorName(const Comment& comment)
{
    return comment.user ? comment.user->displayName() : comment.author;
}

QString avatarInitial(const QString& name)
{
    return name.isEmpty() ? QStringLiteral("?") : name.left(1).toUpper();
}

QList<User> ccCandidates(const QList<User>& users, const Ticket& ticket)
{
    QList<User> out;
    for (const User& u : users) {
        // An empty optional never equals an id, so an unassigned ticket excludes nobody by its
        // assignee.
        if (ticket.openedById == u.id || ticket.assigneeId == u.id)
            continue;
        const bool copied = std::any_of(ticket.ccUsers.begin(), ticket.ccUsers.end(),
                                        [&](const TicketCcUser& cc) { return cc.userId == u.id; });
        if (!copied)
            out << u;
    }
    return out;
}

QList<User> assignableAdmins(const QList<User>& users)
{
    QList<User> out;
    for (const User& u : users)
        if (u.isAdmin())
            out << u;
    return out;
}

std::optional<qint64> selectedAssignee(const QList<User>& users, const Ticket& ticket)
{
    if (!ticket.assigneeId)
        return std::nullopt;
    // If the ticket's assignee is user 7 and 7 is not an admin in the directory, the loop finds
    // nothing and the page falls back to "Unassigned".
    for (const User& u : assignableAdmins(users))
        if (u.id == *ticket.assigneeId)
            return u.id;
    return std::nullopt;
}

QColor agentNoteColor(const QString& kind)
{
    if (kind == u"success")
        return QColor(0xFF10B981);
    if (kind == u"error")
        return AppColors::redAccent();
    if (kind == u"warning")
        return QColor(0xFFF59E0B);
    return QColor(0xFF3B82F6);
}

std::optional<QString> changedText(const std::optional<QString>& answer, const QString& current)
{
    if (!answer)
        return std::nullopt;
    const QString trimmed = answer->trimmed();
    // Adding only spaces around the current text counts as no change.
    if (trimmed.isEmpty() || trimmed == current)
        return std::nullopt;
    return trimmed;
}

QString commentDraftKey(qint64 ticketId)
{
    // Ticket 42 gives "ticket:42". Drafts are written and read under this key, so changing its
    // form orphans the stored ones.
    return QStringLiteral("ticket:%1").arg(ticketId);
}

}  // namespace corvane
