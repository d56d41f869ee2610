#pragma once

#include "ticket.h"

#include <QStringList>

#include <vector>

namespace corvane {

// A ticket the server says needs attention, with its reasons ("high", "unassigned", "stale").
struct NeedsAttentionItem {
    Ticket ticket;
    QStringList reasons;

    static NeedsAttentionItem fromJson(const JsonObject& json);
    bool isHigh() const { return reasons.contains(QStringLiteral("high")); }
    bool isUnassigned() const { return reasons.contains(QStringLiteral("unassigned")); }
    bool isStale() const { return reasons.contains(QStringLiteral("stale")); }
};

// The administrators' landing counters and lists, all computed by the server. A missing or null
// counter reads as 0, a missing list as empty.
struct DashboardData {
    qint64 openTickets = 0;
    qint64 inProgressTickets = 0;
    qint64 unassignedTickets = 0;
    qint64 highPriorityTickets = 0;
    qint64 openedTodayTickets = 0;
    qint64 oldestOpenAgeDays = 0;
    qint64 totalCustomers = 0;
    qint64 totalProjects = 0;
    qint64 pendingQuotes = 0;
    qint64 totalUsers = 0;
    std::vector<Ticket> recentTickets;
    std::vector<NeedsAttentionItem> needsAttention;

    static DashboardData fromJson(const Json& json);
};

}  // namespace corvane
