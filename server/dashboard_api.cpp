// GET /api/dashboard: the administrators' counters and ticket lists.
#include "clock.h"
#include "db.h"
#include "routes.h"
#include "ticket_json.h"

namespace corvane {

namespace {

constexpr std::int64_t kDayMs = 24LL * 3600 * 1000;
constexpr std::int64_t kStaleAfterMs = 7 * kDayMs;
constexpr const char* kActive = "t.status IN ('OPEN', 'IN_PROGRESS')";

void dashboard(Context& ctx, const httplib::Request& req, httplib::Response& res, const User& me)
{
    requireAdmin(me);
    const std::int64_t now = nowMs();
    const std::int64_t startOfDay = now - now % kDayMs;  // UTC midnight
    const TicketJsonOptions options{publicBaseUrl(req), false};

    auto conn = ctx.pool.acquire();
    Transaction snapshot(*conn, false);
    Json reply = objectWithRoom(12);
    {
        // Every counter in one pass over the tickets.
        Statement st(*conn, std::string("SELECT COUNT(CASE WHEN t.status = 'OPEN' THEN 1 END), "
                                        "COUNT(CASE WHEN t.status = 'IN_PROGRESS' THEN 1 END), "
                                        "COUNT(CASE WHEN ")
                                + kActive + " AND t.assignee_id IS NULL THEN 1 END), COUNT(CASE WHEN " + kActive
                                + " AND t.priority = 'HIGH' THEN 1 END), COUNT(CASE WHEN t.created_at >= ? THEN 1 END), "
                                  "MIN(CASE WHEN " + kActive + " THEN t.created_at END), "
                                  "(SELECT COUNT(*) FROM customers), "
                                  "(SELECT COUNT(*) FROM users WHERE erased_at IS NULL), "
                                  "(SELECT COUNT(*) FROM projects), "
                                  "(SELECT COUNT(*) FROM quotes WHERE status = 'SENT') FROM tickets t");
        st.bind(1, startOfDay);
        st.step();
        reply["openTickets"] = st.getInt(0);
        reply["inProgressTickets"] = st.getInt(1);
        reply["unassignedTickets"] = st.getInt(2);
        reply["highPriorityTickets"] = st.getInt(3);
        reply["openedTodayTickets"] = st.getInt(4);
        reply["oldestOpenAgeDays"] = st.isNull(5) ? 0 : (now - st.getInt(5)) / kDayMs;
        reply["totalCustomers"] = st.getInt(6);
        reply["totalProjects"] = st.getInt(8);
        // Pending: sent and waiting for the client's answer.
        reply["pendingQuotes"] = st.getInt(9);
        reply["totalUsers"] = st.getInt(7);
    }

    std::vector<Ticket> recent;
    {
        Statement st(*conn, std::string("SELECT ") + kTicketColumns
                                + " FROM tickets t ORDER BY t.created_at DESC, t.id DESC LIMIT 8");
        while (st.step())
            recent.push_back(readTicket(st));
    }
    reply["recentTickets"] = ticketsJson(*conn, recent, options);

    std::vector<Ticket> attention;
    {
        Statement st(*conn, std::string("SELECT ") + kTicketColumns + " FROM tickets t WHERE " + kActive
                                + " AND (t.priority = 'HIGH' OR t.assignee_id IS NULL OR t.created_at < ?)"
                                  " ORDER BY (t.priority = 'HIGH') DESC, t.created_at, t.id LIMIT 20");
        st.bind(1, now - kStaleAfterMs);
        while (st.step())
            attention.push_back(readTicket(st));
    }
    Json items = ticketsJson(*conn, attention, options);
    for (std::size_t i = 0; i < attention.size(); ++i) {
        const Ticket& t = attention[i];
        Json reasons = Json::array();
        if (t.priority == "HIGH")
            reasons.push_back("high");
        if (!t.assigneeId)
            reasons.push_back("unassigned");
        if (t.createdAt < now - kStaleAfterMs)
            reasons.push_back("stale");
        items[i]["reasons"] = std::move(reasons);  // ticketsJson leaves room for a 17th key
    }
    reply["needsAttention"] = std::move(items);
    sendJson(res, reply);
}

}  // namespace

void registerDashboardRoutes(Routes& routes)
{
    Context& ctx = routes.context();
    routes.get("/api/dashboard", [&ctx](const auto& req, auto& res, const User& me) { dashboard(ctx, req, res, me); });
}

}  // namespace corvane
