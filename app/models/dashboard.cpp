/*
 * Reads the dashboard reply into counters and two ticket lists. DashboardData::fromJson wraps the
 * raw reply and passes list entries to Ticket or NeedsAttentionItem, so an entry that cannot be
 * read fails the dashboard as a whole.
 */
#include "dashboard.h"

namespace corvane {

NeedsAttentionItem NeedsAttentionItem::fromJson(const JsonObject& json)
{
    // The ticket's fields and "reasons" sit side by side in the same object, so the one `json`
    // serves both.
    NeedsAttentionItem item{Ticket::fromJson(json), {}};
    if (const Json* reasons = json.find("reasons")) {
        if (!reasons->is_array())
            json.fail("reasons", "a list", *reasons);
        // A reason that is not text is kept as its JSON text, so a number 5 becomes "5" rather
        // than failing the reply.
        for (const Json& reason : *reasons)
            item.reasons << (reason.is_string() ? toQString(reason.get<std::string>()) : QString::fromUtf8(dumpJson(reason)));
    }
    return item;
}

DashboardData DashboardData::fromJson(const Json& value)
{
    const JsonObject json(value, "dashboard");
    DashboardData d;
    d.openTickets = json.optInt("openTickets").value_or(0);
    d.inProgressTickets = json.optInt("inProgressTickets").value_or(0);
    d.unassignedTickets = json.optInt("unassignedTickets").value_or(0);
    d.highPriorityTickets = json.optInt("highPriorityTickets").value_or(0);
    d.openedTodayTickets = json.optInt("openedTodayTickets").value_or(0);
    d.oldestOpenAgeDays = json.optInt("oldestOpenAgeDays").value_or(0);
    d.totalCustomers = json.optInt("totalCustomers").value_or(0);
    d.totalProjects = json.optInt("totalProjects").value_or(0);
    d.pendingQuotes = json.optInt("pendingQuotes").value_or(0);
    d.totalUsers = json.optInt("totalUsers").value_or(0);
    d.recentTickets = json.listOf<Ticket>("recentTickets", [](const JsonObject& o) { return Ticket::fromJson(o); });
    d.needsAttention = json.listOf<NeedsAttentionItem>(
        "needsAttention", [](const JsonObject& o) { return NeedsAttentionItem::fromJson(o); });
    return d;
}

}  // namespace corvane
