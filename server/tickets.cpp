/*
 * Loads tickets and decides who may see, manage or take part in them. Queries combine the shared
 * column list with readTicket, and the visibility rule is an SQL condition whose arguments travel
 * in SqlArgs. Failed lookups and checks leave as exceptions, so callers get either a usable record
 * or none.
 */
#include "tickets.h"

#include "clock.h"
#include "db.h"

namespace corvane {

// The order is tied to the offsets in readTicket, and the query must name the table t.
const char* const kTicketColumns = "t.id, t.title, t.description, t.status, t.priority, t.tenant_id, t.opened_by_id, "
                                   "t.assignee_id, t.agent_skip, t.created_at, t.updated_at, t.comment_count";

// C is the ticket's first column, so a query may select others before it.
Ticket readTicket(const Statement& st, int c)
{
    Ticket t;
    t.id = st.getInt(c);
    t.title = st.getText(c + 1);
    t.description = st.getOptText(c + 2);
    t.status = st.getText(c + 3);
    t.priority = st.getText(c + 4);
    t.tenantId = st.getOptInt(c + 5);
    t.openedById = st.getOptInt(c + 6);
    t.assigneeId = st.getOptInt(c + 7);
    t.agentSkip = st.getInt(c + 8) != 0;
    t.createdAt = st.getInt(c + 9);
    t.updatedAt = st.getInt(c + 10);
    t.commentCount = st.getInt(c + 11);
    return t;
}

// Arguments are appended in placeholder order, so anything earlier in the SQL must be added first.
// An administrator's condition adds none. IS, unlike =, also matches a user without a tenant to
// tickets without one.
std::string visibleTicketsClause(const User& user, SqlArgs& args)
{
    if (user.isAdmin())
        return "1 = 1";
    args.add(user.tenantId).add(user.id).add(user.id).add(user.id);
    return "(t.tenant_id IS ? AND (t.opened_by_id = ? OR t.assignee_id = ? OR EXISTS "
           "(SELECT 1 FROM ticket_cc cc WHERE cc.ticket_id = t.id AND cc.user_id = ?)))";
}

Ticket visibleTicket(Connection& conn, std::int64_t id, const User& user)
{
    SqlArgs args;
    args.add(id);
    const std::string sql = std::string("SELECT ") + kTicketColumns + " FROM tickets t WHERE t.id = ? AND "
                            + visibleTicketsClause(user, args);
    Statement st(conn, sql);
    args.bindTo(st);
    // A hidden ticket and a missing one give the same error.
    if (!st.step())
        throw notFound("Ticket");
    return readTicket(st);
}

// Does not check who is asking; that is left to the caller.
Ticket loadTicket(Connection& conn, std::int64_t id)
{
    Statement st(conn, std::string("SELECT ") + kTicketColumns + " FROM tickets t WHERE t.id = ?");
    st.bind(1, id);
    if (!st.step())
        throw notFound("Ticket");
    return readTicket(st);
}

// Being on the CC list lets a user see a ticket but not manage it. An absent opener or assignee
// equals no user.
bool mayManage(const Ticket& ticket, const User& user)
{
    return user.isAdmin() || ticket.openedById == user.id || ticket.assigneeId == user.id;
}

bool isValidStatus(const std::string& s)
{
    return s == "OPEN" || s == "IN_PROGRESS" || s == "RESOLVED" || s == "CLOSED";
}

bool isValidPriority(const std::string& p)
{
    return p == "LOW" || p == "MEDIUM" || p == "HIGH";
}

// Administrators fit any tenant. Others must match exactly, so a user without a tenant fits only
// where TENANTID is empty too.
User requireParticipant(Connection& conn, std::int64_t userId, const std::optional<std::int64_t>& tenantId,
                        const std::string& role)
{
    const auto user = findActiveUser(conn, userId);
    if (!user)
        throw badRequest("Unknown " + role + " (user " + std::to_string(userId) + ")");
    if (!user->isAdmin() && user->tenantId != tenantId)
        throw badRequest("The " + role + " belongs to another tenant");
    return *user;
}

// Administrators get the detailed errors. Other callers see one message for both failures, so it
// does not reveal that an id exists in another tenant.
User requireParticipantFor(Connection& conn, const User& caller, std::int64_t userId,
                           const std::optional<std::int64_t>& tenantId, const std::string& role)
{
    if (caller.isAdmin())
        return requireParticipant(conn, userId, tenantId, role);
    const auto user = findActiveUser(conn, userId);
    if (!user || (!user->isAdmin() && user->tenantId != tenantId))
        throw badRequest("Unknown " + role);
    return *user;
}

}  // namespace corvane
