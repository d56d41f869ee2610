#include "tickets.h"

#include "clock.h"
#include "db.h"

namespace corvane {

const char* const kTicketColumns = "t.id, t.title, t.description, t.status, t.priority, t.tenant_id, t.opened_by_id, "
                                   "t.assignee_id, t.agent_skip, t.created_at, t.updated_at";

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
    return t;
}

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
    if (!st.step())
        throw notFound("Ticket");
    return readTicket(st);
}

Ticket loadTicket(Connection& conn, std::int64_t id)
{
    Statement st(conn, std::string("SELECT ") + kTicketColumns + " FROM tickets t WHERE t.id = ?");
    st.bind(1, id);
    if (!st.step())
        throw notFound("Ticket");
    return readTicket(st);
}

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

Json mediaJson(Connection& conn, std::int64_t ticketId, std::optional<std::int64_t> commentId,
               const std::string& baseUrl)
{
    Statement st(conn, "SELECT id, name, url, type FROM media WHERE ticket_id = ? AND comment_id IS ? ORDER BY id");
    st.bind(1, ticketId).bind(2, commentId);
    Json list = Json::array();
    while (st.step()) {
        std::string url = st.getText(2);
        // Files this server holds are stored by path; callers need a full address.
        if (url.rfind("/files/", 0) == 0)
            url = baseUrl + url;
        list.push_back(Json{{"id", st.getInt(0)},
                            {"name", st.isNull(1) ? Json(nullptr) : Json(st.getText(1))},
                            {"url", url},
                            {"type", st.isNull(3) ? Json(nullptr) : Json(st.getText(3))}});
    }
    return list;
}

Json ccUsersJson(Connection& conn, std::int64_t ticketId)
{
    Statement st(conn, std::string("SELECT ") + kUserColumns
                           + " FROM ticket_cc c JOIN users u ON u.id = c.user_id WHERE c.ticket_id = ? ORDER BY u.id");
    st.bind(1, ticketId);
    Json list = Json::array();
    while (st.step()) {
        const User u = readUser(st);
        list.push_back(Json{{"userId", u.id}, {"user", userRef(u)}});
    }
    return list;
}

namespace {

Json commentFromRow(Connection& conn, const Statement& st, const std::string& baseUrl)
{
    const std::int64_t id = st.getInt(0);
    const std::int64_t ticketId = st.getInt(1);
    const auto userId = st.getOptInt(2);
    return Json{{"id", id},
                {"ticketId", ticketId},
                {"body", st.getText(4)},
                {"author", st.getText(3)},
                {"userId", userId ? Json(*userId) : Json(nullptr)},
                {"user", userRefOrNull(conn, userId)},
                {"createdAt", formatIso(st.getInt(5))},
                {"updatedAt", formatIso(st.getInt(6))},
                {"media", mediaJson(conn, ticketId, id, baseUrl)}};
}

const char* const kCommentColumns = "c.id, c.ticket_id, c.user_id, c.author, c.body, c.created_at, c.updated_at";

}  // namespace

Json commentJson(Connection& conn, std::int64_t commentId, const std::string& baseUrl)
{
    Statement st(conn, std::string("SELECT ") + kCommentColumns + " FROM comments c WHERE c.id = ?");
    st.bind(1, commentId);
    if (!st.step())
        throw notFound("Comment");
    return commentFromRow(conn, st, baseUrl);
}

Json ticketJson(Connection& conn, const Ticket& t, const TicketJsonOptions& options)
{
    Json j{{"id", t.id},
           {"title", t.title},
           {"description", t.description ? Json(*t.description) : Json(nullptr)},
           {"status", t.status},
           {"priority", t.priority},
           {"tenantId", t.tenantId ? Json(*t.tenantId) : Json(nullptr)},
           {"openedById", t.openedById ? Json(*t.openedById) : Json(nullptr)},
           {"assigneeId", t.assigneeId ? Json(*t.assigneeId) : Json(nullptr)},
           {"agentSkip", t.agentSkip},
           {"createdAt", formatIso(t.createdAt)},
           {"updatedAt", formatIso(t.updatedAt)}};
    j["openedBy"] = userRefOrNull(conn, t.openedById);
    j["assignee"] = userRefOrNull(conn, t.assigneeId);
    {
        Statement count(conn, "SELECT COUNT(*) FROM comments WHERE ticket_id = ?");
        count.bind(1, t.id).step();
        j["_count"] = Json{{"comments", count.getInt(0)}};
    }
    j["ccUsers"] = ccUsersJson(conn, t.id);
    j["media"] = mediaJson(conn, t.id, std::nullopt, options.baseUrl);
    if (options.withComments) {
        Statement st(conn, std::string("SELECT ") + kCommentColumns
                               + " FROM comments c WHERE c.ticket_id = ? ORDER BY c.created_at, c.id");
        st.bind(1, t.id);
        Json comments = Json::array();
        while (st.step())
            comments.push_back(commentFromRow(conn, st, options.baseUrl));
        j["comments"] = std::move(comments);
    }
    return j;
}

}  // namespace corvane
