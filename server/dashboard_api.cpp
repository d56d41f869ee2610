// GET /api/dashboard: the administrators' counters and ticket lists.
#include "clock.h"
#include "db.h"
#include "routes.h"
#include "ticket_json.h"

namespace corvane {

namespace {

constexpr std::int64_t kDayMs = 24LL * 3600 * 1000;
// 604,800,000 ms, used both to select stale tickets and to label them, so the two agree.
constexpr std::int64_t kStaleAfterMs = 7 * kDayMs;
// Names its column through the alias t, so a query that splices this in must call the tickets
// table t.
constexpr const char* kActive = "t.status IN ('OPEN', 'IN_PROGRESS')";

void dashboard(Context& ctx, const httplib::Request& req, httplib::Response& res, const User& me)
{
    // Comes before a connection is leased, so a refused caller does not take one from the pool.
    requireAdmin(me);
    const std::int64_t now = nowMs();
    // The remainder is the time since midnight: 90,000,000 less 3,600,000 gives 86,400,000, the
    // start of the second day.
    const std::int64_t startOfDay = now - now % kDayMs;  // UTC midnight
    const TicketJsonOptions options{publicBaseUrl(req), false};

    auto conn = ctx.pool.acquire();
    // A read transaction makes the counters and both lists see one state of the database, even
    // while others write. It is declared after the lease and so ends before the connection goes
    // back; the rollback at its end loses nothing, as nothing was written.
    Transaction snapshot(*conn, false);
    std::string reply;
    JsonWriter out(reply);
    out.beginObject();
    {
        // Counters from ticket_counts and indexes only (schema.cpp): none grows
        // with the number of tickets.
        static const std::string sql =
            std::string("SELECT COALESCE(SUM(CASE WHEN k.status = 'OPEN' THEN k.tickets END), 0), "
                        "COALESCE(SUM(CASE WHEN k.status = 'IN_PROGRESS' THEN k.tickets END), 0), "
                        "COALESCE(SUM(CASE WHEN k.unassigned THEN k.tickets END), 0), "
                        "COALESCE(SUM(CASE WHEN k.priority = 'HIGH' THEN k.tickets END), 0), "
                        "(SELECT COUNT(*) FROM tickets t WHERE t.created_at >= ?), "
                        "(SELECT MIN(t.created_at) FROM tickets t WHERE ")
            + kActive
            + "), "
              "(SELECT COUNT(*) FROM customers), "
              "(SELECT COUNT(*) FROM users WHERE erased_at IS NULL), "
              "(SELECT COUNT(*) FROM projects), "
              "(SELECT COUNT(*) FROM quotes WHERE status = 'SENT') "
              "FROM ticket_counts k WHERE k.status IN ('OPEN', 'IN_PROGRESS')";
        // Aggregates without GROUP BY give exactly one row, so the single step() needs no check.
        // With no active tickets the sums are NULL, which COALESCE turns into 0.
        Statement st(*conn, sql);
        st.bind(1, startOfDay);
        st.step();
        out.key("openTickets").number(st.getInt(0));
        out.key("inProgressTickets").number(st.getInt(1));
        out.key("unassignedTickets").number(st.getInt(2));
        out.key("highPriorityTickets").number(st.getInt(3));
        out.key("openedTodayTickets").number(st.getInt(4));
        // Column 5 is NULL when no ticket is active, which reports 0. The division drops the part
        // day, so a ticket 36 hours old counts as 1.
        out.key("oldestOpenAgeDays").number(st.isNull(5) ? 0 : (now - st.getInt(5)) / kDayMs);
        out.key("totalCustomers").number(st.getInt(6));
        // Indexes follow the SELECT list and not the order of output: users are column 7, projects
        // 8, quotes 9.
        out.key("totalProjects").number(st.getInt(8));
        // Pending: sent and waiting for the client's answer.
        out.key("pendingQuotes").number(st.getInt(9));
        out.key("totalUsers").number(st.getInt(7));
    }

    std::vector<Ticket> recent;
    {
        static const std::string sql = std::string("SELECT ") + kTicketColumns
                                       + " FROM tickets t ORDER BY t.created_at DESC, t.id DESC LIMIT 8";
        // The id in the sort decides between tickets created in the same millisecond, so the cut
        // at eight is stable.
        Statement st(*conn, sql);
        while (st.step())
            recent.push_back(readTicket(st));
    }

    std::vector<Ticket> attention;
    {
        // In the order of tickets_attention, which it reads until it has enough.
        static const std::string sql = std::string("SELECT ") + kTicketColumns + " FROM tickets t WHERE " + kActive
                                       + " AND (t.priority = 'HIGH' OR t.assignee_id IS NULL OR t.created_at < ?)"
                                         " ORDER BY (t.priority = 'HIGH') DESC, t.created_at, t.id LIMIT 20";
        // HIGH tickets come first because the comparison yields 1 or 0 and is sorted descending;
        // within each group the oldest lead.
        Statement st(*conn, sql);
        st.bind(1, now - kStaleAfterMs);
        while (st.step())
            attention.push_back(readTicket(st));
    }
    // One read of the related records for both lists.
    const TicketRelations related(*conn, {&recent, &attention}, options);
    out.key("recentTickets").beginArray();
    related.write(out, recent);
    out.endArray();
    out.key("needsAttention").beginArray();
    // The index i leads back to the ticket in attention. These tests repeat the three conditions
    // of the WHERE clause with the same now, so a change to one needs the other. An assigned HIGH
    // ticket nine days old gets "high" and "stale".
    related.write(out, attention, [&](JsonWriter& item, std::size_t i) {
        const Ticket& t = attention[i];
        item.key("reasons").beginArray();
        if (t.priority == "HIGH")
            item.string("high");
        if (!t.assigneeId)
            item.string("unassigned");
        if (t.createdAt < now - kStaleAfterMs)
            item.string("stale");
        item.endArray();
    });
    out.endArray().endObject();
    // The response receives the text once it is complete, so a query that throws midway leaves no
    // partial JSON in it.
    sendJsonText(res, std::move(reply));
}

}  // namespace

void registerDashboardRoutes(Routes& routes)
{
    Context& ctx = routes.context();
    // The handler keeps a reference to the context, which must therefore outlive the registered
    // routes.
    routes.get("/api/dashboard", [&ctx](const auto& req, auto& res, const User& me) { dashboard(ctx, req, res, me); });
}

}  // namespace corvane
