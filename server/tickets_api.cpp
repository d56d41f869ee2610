// /api/tickets: list, read, open, change and delete tickets.
#include "clock.h"
#include "db.h"
#include "routes.h"
#include "ticket_json.h"
#include "validation.h"

namespace corvane {

namespace {

constexpr std::size_t kMaxTitle = 200;
constexpr std::size_t kMaxDescription = 20000;
constexpr std::int64_t kMaxPageSize = 100;

std::string upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::optional<std::string> optionalDescription(const std::optional<std::string>& raw)
{
    if (!raw)
        return std::nullopt;
    const std::string text = trim(*raw);
    if (utf8Length(text) > kMaxDescription)
        throw badRequest("Description is too long (at most 20000 characters)");
    return text.empty() ? std::nullopt : std::optional<std::string>(text);
}

void listTickets(Context& ctx, const httplib::Request& req, httplib::Response& res, const User& me)
{
    SqlArgs args;
    // Administrators see every ticket. Their unfiltered list then has no
    // condition at all, and SQLite counts it from an index's size instead of
    // visiting every ticket.
    std::string where = me.isAdmin() ? std::string() : visibleTicketsClause(me, args);
    const auto require = [&where](const char* condition) {
        where += where.empty() ? condition : std::string(" AND ") + condition;
    };

    const std::string scope = queryText(req, "scope").value_or("all");
    if (scope == "mine") {
        require("t.opened_by_id = ?");
        args.add(me.id);
    } else if (scope == "assigned") {
        require("t.assignee_id = ?");
        args.add(me.id);
    } else if (scope != "all") {
        throw badRequest("\"scope\" must be mine, assigned or all");
    }

    const std::string status = queryText(req, "status").value_or("all");
    if (status == "open") {
        require("t.status IN ('OPEN', 'IN_PROGRESS')");
    } else if (status == "closed") {
        require("t.status IN ('RESOLVED', 'CLOSED')");
    } else if (isValidStatus(status)) {
        require("t.status = ?");
        args.add(status);
    } else if (status != "all") {
        throw badRequest("\"status\" must be open, closed or all");
    }

    if (const auto priority = queryText(req, "priority"); priority && !priority->empty()) {
        const std::string p = upper(*priority);
        if (!isValidPriority(p))
            throw badRequest("\"priority\" must be LOW, MEDIUM or HIGH");
        require("t.priority = ?");
        args.add(p);
    }
    if (const auto tenant = queryInt(req, "tenantId")) {
        require("t.tenant_id = ?");
        args.add(*tenant);
    }
    const std::string filter = where.empty() ? std::string() : " WHERE " + where;
    const std::int64_t page = queryInt(req, "page").value_or(1);
    const std::int64_t limit = queryInt(req, "limit").value_or(20);
    if (page < 1 || page > 1000000)
        throw badRequest("\"page\" must be between 1 and 1000000");
    if (limit < 1 || limit > kMaxPageSize)
        throw badRequest("\"limit\" must be between 1 and 100");

    auto conn = ctx.pool.acquire();
    Transaction snapshot(*conn, false);
    Statement count(*conn, "SELECT COUNT(*) FROM tickets t" + filter);
    args.bindTo(count);
    count.step();
    const std::int64_t total = count.getInt(0);

    Statement st(*conn, std::string("SELECT ") + kTicketColumns + " FROM tickets t" + filter
                            + " ORDER BY t.updated_at DESC, t.id DESC LIMIT ? OFFSET ?");
    SqlArgs paged;
    paged.append(args).add(limit).add((page - 1) * limit);
    paged.bindTo(st);
    std::vector<Ticket> rows;
    rows.reserve(static_cast<std::size_t>(limit));
    while (st.step())
        rows.push_back(readTicket(st));
    std::string reply;
    JsonWriter out(reply);
    out.beginObject().key("tickets").beginArray();
    writeTickets(out, *conn, rows, {publicBaseUrl(req), false});
    out.endArray();
    out.key("total").number(total).key("page").number(page).key("limit").number(limit);
    out.key("totalPages").number((total + limit - 1) / limit).endObject();
    sendJsonText(res, std::move(reply));
}

void getTicket(Context& ctx, const httplib::Request& req, httplib::Response& res, const User& me)
{
    const std::int64_t id = pathId(req, 1, "Ticket");
    auto conn = ctx.pool.acquire();
    Transaction snapshot(*conn, false);
    const Ticket ticket = visibleTicket(*conn, id, me);
    sendJsonText(res, ticketJson(*conn, ticket, {publicBaseUrl(req), true}));
}

void createTicket(Context& ctx, const httplib::Request& req, httplib::Response& res, const User& me)
{
    const Json body = parseBody(req);
    const std::string title = requiredText(optString(body, "title"), "Title", kMaxTitle);
    const auto description = optionalDescription(optString(body, "description"));
    const std::string priority = upper(optString(body, "priority").value_or("MEDIUM"));
    if (!isValidPriority(priority))
        throw badRequest("\"priority\" must be LOW, MEDIUM or HIGH");

    auto conn = ctx.pool.acquire();
    Transaction tx(*conn);
    std::optional<std::int64_t> tenant = me.tenantId;
    std::optional<std::int64_t> openedBy = me.id;
    std::optional<std::int64_t> assignee;
    if (me.isAdmin()) {
        // Staff open tickets on behalf of others; customers' tickets are always their own.
        if (const auto chosen = optNullableId(body, "tenantId").value_or(std::nullopt)) {
            requireTenant(*conn, *chosen);
            tenant = chosen;
        }
        if (const auto opener = optNullableId(body, "openedById").value_or(std::nullopt)) {
            Statement st(*conn, "SELECT tenant_id FROM users WHERE id = ? AND erased_at IS NULL");
            st.bind(1, *opener);
            if (!st.step())
                throw badRequest("Unknown opener (user " + std::to_string(*opener) + ")");
            if (!body.contains("tenantId") || body["tenantId"].is_null())
                tenant = st.getOptInt(0);
            openedBy = opener;
            requireParticipant(*conn, *opener, tenant, "opener");
        } else if (!body.contains("tenantId") || body["tenantId"].is_null()) {
            tenant = me.tenantId;
        }
        if (const auto chosen = optNullableId(body, "assigneeId").value_or(std::nullopt)) {
            requireParticipant(*conn, *chosen, tenant, "assignee");
            assignee = chosen;
        }
    }
    const std::int64_t now = nowMs();
    Statement insert(*conn,
                     "INSERT INTO tickets (title, description, status, priority, tenant_id, opened_by_id, assignee_id, "
                     "agent_skip, created_at, updated_at) VALUES (?, ?, 'OPEN', ?, ?, ?, ?, 0, ?, ?)");
    insert.bind(1, title).bind(2, description).bind(3, priority).bind(4, tenant).bind(5, openedBy);
    insert.bind(6, assignee).bind(7, now).bind(8, now).run();
    const Ticket created = visibleTicket(*conn, conn->lastInsertId(), me);
    std::string reply = ticketJson(*conn, created, {publicBaseUrl(req), true});
    tx.commit();
    sendJsonText(res, std::move(reply), 201);
}

void updateTicket(Context& ctx, const httplib::Request& req, httplib::Response& res, const User& me)
{
    const std::int64_t id = pathId(req, 1, "Ticket");
    const Json body = parseBody(req);
    auto conn = ctx.pool.acquire();
    Transaction tx(*conn);
    Ticket t = visibleTicket(*conn, id, me);

    if (!me.isAdmin()) {
        // Everybody who sees a ticket may hand it to a member of staff; the rest is staff work.
        for (const char* key : {"title", "status", "priority", "agentSkip", "description", "tenantId", "openedById"}) {
            if (body.contains(key))
                throw forbidden();
        }
    }
    if (body.contains("title"))
        t.title = requiredText(optString(body, "title"), "Title", kMaxTitle);
    if (body.contains("description"))
        t.description = optionalDescription(optNullableString(body, "description").value_or(std::nullopt));
    if (const auto status = optString(body, "status")) {
        if (!isValidStatus(*status))
            throw badRequest("\"status\" must be OPEN, IN_PROGRESS, RESOLVED or CLOSED");
        t.status = *status;
    } else if (body.contains("status")) {
        throw badRequest("\"status\" must be OPEN, IN_PROGRESS, RESOLVED or CLOSED");
    }
    if (const auto priority = optString(body, "priority")) {
        if (!isValidPriority(*priority))
            throw badRequest("\"priority\" must be LOW, MEDIUM or HIGH");
        t.priority = *priority;
    } else if (body.contains("priority")) {
        throw badRequest("\"priority\" must be LOW, MEDIUM or HIGH");
    }
    if (const auto skip = optBool(body, "agentSkip"))
        t.agentSkip = *skip;
    if (const auto assignee = optNullableId(body, "assigneeId")) {
        if (*assignee && me.isAdmin()) {
            requireParticipant(*conn, **assignee, t.tenantId, "assignee");
        } else if (*assignee) {
            // A customer's picker offers staff only; any other id gets this one
            // reply, whether it names a colleague, an outsider or nobody.
            const auto who = findActiveUser(*conn, **assignee);
            if (!who || !who->isAdmin())
                throw badRequest("Tickets can only be assigned to staff");
        }
        t.assigneeId = *assignee;
    }
    Statement update(*conn, "UPDATE tickets SET title = ?, description = ?, status = ?, priority = ?, assignee_id = ?, "
                            "agent_skip = ?, updated_at = ? WHERE id = ?");
    update.bind(1, t.title).bind(2, t.description).bind(3, t.status).bind(4, t.priority).bind(5, t.assigneeId);
    update.bind(6, t.agentSkip ? 1 : 0).bind(7, nowMs()).bind(8, id).run();
    // A customer who hands the ticket on may no longer see it; answer with it all the same.
    const Ticket saved = loadTicket(*conn, id);
    std::string reply = ticketJson(*conn, saved, {publicBaseUrl(req), true});
    tx.commit();
    sendJsonText(res, std::move(reply));
}

void deleteTicket(Context& ctx, const httplib::Request& req, httplib::Response& res, const User& me)
{
    const std::int64_t id = pathId(req, 1, "Ticket");
    auto conn = ctx.pool.acquire();
    Transaction tx(*conn);
    const Ticket t = visibleTicket(*conn, id, me);
    if (!mayManage(t, me))
        throw forbidden();
    Statement del(*conn, "DELETE FROM tickets WHERE id = ?");
    del.bind(1, id).run();
    tx.commit();
    sendJson(res, Json{{"ok", true}, {"id", id}});
}

}  // namespace

void registerTicketRoutes(Routes& routes)
{
    Context& ctx = routes.context();
    const std::string item = R"(/api/tickets/([^/]+))";
    routes.get("/api/tickets", [&ctx](const auto& req, auto& res, const User& me) { listTickets(ctx, req, res, me); });
    routes.post("/api/tickets", [&ctx](const auto& req, auto& res, const User& me) { createTicket(ctx, req, res, me); });
    routes.get(item, [&ctx](const auto& req, auto& res, const User& me) { getTicket(ctx, req, res, me); });
    routes.patch(item, [&ctx](const auto& req, auto& res, const User& me) { updateTicket(ctx, req, res, me); });
    routes.del(item, [&ctx](const auto& req, auto& res, const User& me) { deleteTicket(ctx, req, res, me); });
}

}  // namespace corvane
