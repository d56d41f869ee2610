#include "dashboard_rules.h"

#include "theme/app_colors.h"

#include <QVariantMap>

namespace corvane::dashboard {

namespace {

const QColor kBlue(0xFF3B82F6u);
const QColor kAmber(0xFFF59E0Bu);
const QColor kRed(0xFFEF4444u);
const QColor kRedAccent = AppColors::redAccent();
const QColor kQuoteAmber(0xFFFFC107u);
const QColor kNeutral = QColor::fromRgba(0x9EFFFFFFu);

QVariantMap card(const QString& label, qint64 value, const char* icon, const QColor& colour)
{
    return {{QStringLiteral("label"), label},
            {QStringLiteral("value"), QString::number(value)},
            {QStringLiteral("icon"), QString::fromLatin1(icon)},
            {QStringLiteral("colour"), colour}};
}

QVariantMap chip(const QString& text, const QColor& colour)
{
    return {{QStringLiteral("text"), text}, {QStringLiteral("colour"), colour}};
}

}  // namespace

QVariantList ticketCards(const DashboardData& d)
{
    return {card(QStringLiteral("Open"), d.openTickets, "inbox", kBlue),
            card(QStringLiteral("In Progress"), d.inProgressTickets, "autorenew", kAmber),
            card(QStringLiteral("Unassigned"), d.unassignedTickets, "personOff", kRed),
            card(QStringLiteral("High Priority"), d.highPriorityTickets, "priorityHigh", kRedAccent)};
}

QVariantList businessCards(const DashboardData& d, bool wide, const QColor& primary, const QColor& primaryLight)
{
    return {card(QStringLiteral("Customers"), d.totalCustomers, "business", primary),
            card(QStringLiteral("Projects"), d.totalProjects, "folder", primaryLight),
            card(wide ? QStringLiteral("Pending Quotes") : QStringLiteral("Quotes"), d.pendingQuotes, "description",
                 kQuoteAmber),
            card(QStringLiteral("Users"), d.totalUsers, "people", kNeutral)};
}

QVariantList dayCards(const DashboardData& d)
{
    return {card(QStringLiteral("Opened Today"), d.openedTodayTickets, "today", kBlue),
            card(QStringLiteral("Oldest Open (days)"), d.oldestOpenAgeDays, "hourglassEmpty", oldestOpenColour(d.oldestOpenAgeDays))};
}

QColor oldestOpenColour(qint64 days)
{
    return days < 7 ? kNeutral : kRedAccent;
}

QVariantList attentionRows(const DashboardData& d)
{
    QVariantList rows;
    for (const NeedsAttentionItem& item : d.needsAttention) {
        QVariantList chips;
        if (item.isHigh())
            chips << chip(QStringLiteral("HIGH"), kRedAccent);
        if (item.isUnassigned())
            chips << chip(QStringLiteral("UNASSIGNED"), kRed);
        if (item.isStale())
            chips << chip(QStringLiteral("STALE >7d"), kAmber);
        rows << QVariantMap{{QStringLiteral("id"), item.ticket.id},
                            {QStringLiteral("title"), item.ticket.title},
                            {QStringLiteral("chips"), chips}};
    }
    return rows;
}

QVariantList recentRows(const DashboardData& d)
{
    QVariantList rows;
    for (const Ticket& t : d.recentTickets) {
        rows << QVariantMap{{QStringLiteral("id"), t.id},
                            {QStringLiteral("title"), t.title},
                            {QStringLiteral("status"), QString(t.status).replace(u'_', u' ')},
                            {QStringLiteral("colour"), AppColors::statusColor(t.status)}};
    }
    return rows;
}

}  // namespace corvane::dashboard
