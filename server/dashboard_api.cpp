// GET /api/dashboard: the administrators' counters and ticket lists.
#include "clock.h"
#include "db.h"
#include "routes.h"
#include "tickets.h"

namespace corvane {

namespace {

constexpr std::int64_t kDayMs = 24LL * 3600 * 1000;
constexpr std::int64_t kStaleAfterMs = 7 * kDayMs;
constexpr const char* kActive = "t.status IN ('OPEN', 'IN_PROGRESS')";

std::int64_t count(Connection& conn, const std::string& where, std::optional<std::int64_t> arg = std::nullopt)
{
    Statement st(conn, "SELECT COUNT(*) FROM tickets t WHERE " + where);
    if (arg)
        st.bind(1, *arg);
    st.step();
    return st.getInt(0);
}

void dashboard(Context& ctx, const httplib::Request& req, httplib::Response& res, const User& me)
{
    requireAdmin(me);
    const std::int64_t now = nowMs();
    const std::int64_t startOfDay = now - now % kDayMs;  // UTC midnight
    const TicketJsonOptions options{publicBaseUrl(req), false};

    auto conn = ctx.pool.acquire();
    Transaction snapshot(*conn, false);
    Json reply;
    reply["openTickets"] = count(*conn, "t.status = 'OPEN'");
    reply["inProgressTickets"] = count(*conn, "t.status = 'IN_PROGRESS'");
    reply["unassignedTickets"] = count(*conn, std::string(kActive) + " AND t.assignee_id IS NULL");
    reply["highPriorityTickets"] = count(*conn, std::string(kActive) + " AND t.priority = 'HIGH'");
    reply["openedTodayTickets"] = count(*conn, "t.created_at >= ?", startOfDay);
    {
        Statement st(*conn, std::string("SELECT MIN(t.created_at) FROM tickets t WHERE ") + kActive);
        st.step();
        reply["oldestOpenAgeDays"] = st.isNull(0) ? 0 : (now - st.getInt(0)) / kDayMs;
    }
    reply["totalCustomers"] = conn->scalarInt("SELECT COUNT(*) FROM customers").value_or(0);
    // Project and quote records are not kept by this server yet.
    reply["totalProjects"] = 0;
    reply["pendingQuotes"] = 0;
    reply["totalUsers"] = conn->scalarInt("SELECT COUNT(*) FROM users WHERE erased_at IS NULL").value_or(0);

    Json recent = Json::array();
    {
        Statement st(*conn, std::string("SELECT ") + kTicketColumns
                                + " FROM tickets t ORDER BY t.created_at DESC, t.id DESC LIMIT 8");
        while (st.step())
            recent.push_back(ticketJson(*conn, readTicket(st), options));
    }
    reply["recentTickets"] = std::move(recent);

    Json attention = Json::array();
    {
        Statement st(*conn, std::string("SELECT ") + kTicketColumns + " FROM tickets t WHERE " + kActive
                                + " AND (t.priority = 'HIGH' OR t.assignee_id IS NULL OR t.created_at < ?)"
                                  " ORDER BY (t.priority = 'HIGH') DESC, t.created_at, t.id LIMIT 20");
        st.bind(1, now - kStaleAfterMs);
        while (st.step()) {
            const Ticket t = readTicket(st);
            Json item = ticketJson(*conn, t, options);
            Json reasons = Json::array();
            if (t.priority == "HIGH")
                reasons.push_back("high");
            if (!t.assigneeId)
                reasons.push_back("unassigned");
            if (t.createdAt < now - kStaleAfterMs)
                reasons.push_back("stale");
            item["reasons"] = std::move(reasons);
            attention.push_back(std::move(item));
        }
    }
    reply["needsAttention"] = std::move(attention);
    sendJson(res, reply);
}

}  // namespace

void registerDashboardRoutes(Routes& routes)
{
    Context& ctx = routes.context();
    routes.get("/api/dashboard", [&ctx](const auto& req, auto& res, const User& me) { dashboard(ctx, req, res, me); });
}

}  // namespace corvane
