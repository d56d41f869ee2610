// /api/gdpr: export everything held about a person, or erase it.
#include "clock.h"
#include "db.h"
#include "routes.h"

namespace corvane {

namespace {

Json ticketSummaries(Connection& conn, const std::string& where, std::int64_t userId)
{
    Statement st(conn, "SELECT t.id, t.title, t.description, t.status, t.priority, t.created_at, t.updated_at "
                       "FROM tickets t WHERE " + where + " ORDER BY t.id");
    st.bind(1, userId);
    Json list = Json::array();
    while (st.step())
        list.push_back(Json{{"id", st.getInt(0)},
                            {"title", st.getText(1)},
                            {"description", st.isNull(2) ? Json(nullptr) : Json(st.getText(2))},
                            {"status", st.getText(3)},
                            {"priority", st.getText(4)},
                            {"createdAt", formatIso(st.getInt(5))},
                            {"updatedAt", formatIso(st.getInt(6))}});
    return list;
}

void exportUser(Context& ctx, const httplib::Request& req, httplib::Response& res, const User& me)
{
    requireAdmin(me);
    const std::int64_t userId = queryId(req, "userId");
    auto conn = ctx.pool.acquire();
    Transaction snapshot(*conn, false);
    const auto user = findUser(*conn, userId);
    if (!user)
        throw notFound("User");
    Json out{{"exportedAt", formatIso(nowMs())}, {"user", userJson(*user)}};
    out["tenant"] = nullptr;
    if (user->tenantId) {
        Statement st(*conn, "SELECT id, name, url FROM tenants WHERE id = ?");
        st.bind(1, *user->tenantId);
        if (st.step())
            out["tenant"] = Json{{"id", st.getInt(0)}, {"name", st.getText(1)}, {"url", st.getText(2)}};
    }
    out["ticketsOpened"] = ticketSummaries(*conn, "t.opened_by_id = ?", userId);
    out["ticketsAssigned"] = ticketSummaries(*conn, "t.assignee_id = ?", userId);
    out["ticketsInCc"] =
        ticketSummaries(*conn, "t.id IN (SELECT ticket_id FROM ticket_cc WHERE user_id = ?)", userId);
    {
        Statement st(*conn, "SELECT id, ticket_id, body, created_at, updated_at FROM comments WHERE user_id = ? "
                            "ORDER BY created_at, id");
        st.bind(1, userId);
        Json comments = Json::array();
        while (st.step())
            comments.push_back(Json{{"id", st.getInt(0)},
                                    {"ticketId", st.getInt(1)},
                                    {"body", st.getText(2)},
                                    {"createdAt", formatIso(st.getInt(3))},
                                    {"updatedAt", formatIso(st.getInt(4))}});
        out["comments"] = std::move(comments);
    }
    {
        Statement st(*conn, "SELECT hostname, bucket, app, title, afk_status, started_us, ended_us, duration_sec "
                            "FROM activity_events WHERE user_id = ? ORDER BY started_us, id");
        st.bind(1, userId);
        Json events = Json::array();
        while (st.step())
            events.push_back(Json{{"hostname", st.getText(0)},
                                  {"bucket", st.getText(1)},
                                  {"app", st.isNull(2) ? Json(nullptr) : Json(st.getText(2))},
                                  {"title", st.isNull(3) ? Json(nullptr) : Json(st.getText(3))},
                                  {"afkStatus", st.isNull(4) ? Json(nullptr) : Json(st.getText(4))},
                                  {"startedAt", formatIsoMicros(st.getInt(5))},
                                  {"endedAt", formatIsoMicros(st.getInt(6))},
                                  {"durationSec", st.getInt(7)}});
        out["activityEvents"] = std::move(events);
    }
    {
        // Session times only: the token digests are secrets of the server, not personal data.
        Statement st(*conn, "SELECT created_at, expires_at FROM sessions WHERE user_id = ? ORDER BY created_at");
        st.bind(1, userId);
        Json sessions = Json::array();
        while (st.step())
            sessions.push_back(Json{{"createdAt", formatIso(st.getInt(0))}, {"expiresAt", formatIso(st.getInt(1))}});
        out["sessions"] = std::move(sessions);
    }
    sendJson(res, out);
}

void eraseUser(Context& ctx, const httplib::Request& req, httplib::Response& res, const User& me)
{
    requireAdmin(me);
    const std::int64_t userId = queryId(req, "userId");
    if (userId == me.id)
        throw badRequest("You cannot erase your own account");
    auto conn = ctx.pool.acquire();
    Transaction tx(*conn);
    const auto user = findUser(*conn, userId);
    if (!user)
        throw notFound("User");
    if (user->isAdmin()) {
        Statement admins(*conn, "SELECT COUNT(*) FROM users WHERE role = 'ADMIN' AND erased_at IS NULL AND id <> ?");
        admins.bind(1, userId).step();
        if (admins.getInt(0) == 0)
            throw badRequest("The last administrator cannot be erased");
    }
    Statement comments(*conn, "DELETE FROM comments WHERE user_id = ?");
    comments.bind(1, userId).run();
    const int deletedComments = conn->changes();
    for (const char* sql : {"DELETE FROM ticket_cc WHERE user_id = ?", "DELETE FROM sessions WHERE user_id = ?",
                            "DELETE FROM activity_events WHERE user_id = ?"}) {
        Statement st(*conn, sql);
        st.bind(1, userId).run();
    }
    for (const char* sql : {"DELETE FROM login_codes WHERE email = ?", "DELETE FROM login_requests WHERE email = ?"}) {
        Statement st(*conn, sql);
        st.bind(1, user->email).run();
    }
    // The account row stays so that tickets keep a consistent opener, but it no
    // longer says who the person was and can never sign in again.
    Statement anonymise(*conn, "UPDATE users SET email = ?, name = NULL, password_hash = NULL, erased_at = ? "
                               "WHERE id = ?");
    anonymise.bind(1, "erased-" + std::to_string(userId) + "@erased.invalid").bind(2, nowMs()).bind(3, userId).run();
    tx.commit();
    sendJson(res, Json{{"ok", true}, {"userId", userId}, {"deletedComments", deletedComments}});
}

}  // namespace

void registerGdprRoutes(Routes& routes)
{
    Context& ctx = routes.context();
    routes.get("/api/gdpr", [&ctx](const auto& req, auto& res, const User& me) { exportUser(ctx, req, res, me); });
    routes.del("/api/gdpr", [&ctx](const auto& req, auto& res, const User& me) { eraseUser(ctx, req, res, me); });
}

}  // namespace corvane
