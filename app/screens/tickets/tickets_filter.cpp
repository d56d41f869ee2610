/*
 * Builds the texts, filter chips and row maps that the ticket list shows, all computed from the
 * arguments with no state kept. The scope and the user's choices go through filterFor() into the
 * filter, while each loaded ticket goes through rowFor(), which gathers metaLine(), tenantLabel()
 * and the ticket's own fields under the keys that QML reads.
 */
#include "tickets_filter.h"

#include "support/timestamp.h"

#include <QColor>

namespace corvane::tickets_list {

namespace {

// Without a color the map holds an invalid QColor, which a reader can tell from a real one.
QVariantMap chip(const QString& label, const QString& value, const QColor& color = QColor())
{
    return {{QStringLiteral("label"), label}, {QStringLiteral("value"), value}, {QStringLiteral("color"), color}};
}

}  // namespace

QString titleFor(const QString& scope)
{
    if (scope == u"assigned")
        return QStringLiteral("Assegnati a me");
    if (scope == u"all")
        return QStringLiteral("Ticket");
    return QStringLiteral("Miei ticket");
}

TicketFilter filterFor(const QString& scope, const TicketsFilterChoice& choice)
{
    // The values go in by position; scope and status are both strings, so swapping them would
    // still compile.
    return TicketFilter{scope, choice.status, choice.priority, choice.tenantId};
}

// "Tutti" carries the value "all", not an empty one, so no chip here stands for a missing status.
QVariantList statusChips()
{
    return {chip(QStringLiteral("Aperti"), QStringLiteral("open")),
            chip(QStringLiteral("Chiusi"), QStringLiteral("closed")),
            chip(QStringLiteral("Tutti"), QStringLiteral("all"))};
}

QVariantList priorityChips()
{
    return {chip(QStringLiteral("Tutte"), QString(), QColor(0xFFD1D5DB)),
            chip(QStringLiteral("Alta"), QStringLiteral("HIGH"), QColor(0xFFEF4444)),
            chip(QStringLiteral("Media"), QStringLiteral("MEDIUM"), QColor(0xFFF59E0B)),
            chip(QStringLiteral("Bassa"), QStringLiteral("LOW"), QColor(0xFF10B981))};
}

QString tenantButtonText(const QList<TenantOption>& tenants, std::optional<qint64> tenantId)
{
    if (!tenantId)
        return QStringLiteral("Tenant");
    for (const TenantOption& t : tenants)
        if (t.id == *tenantId)
            return t.label;
    // A chosen tenant that the list does not hold still shows: id 7 gives "Tenant #7".
    return QStringLiteral("Tenant #%1").arg(*tenantId);
}

QString tenantLabel(const QHash<qint64, QString>& labels, std::optional<qint64> tenantId)
{
    if (!tenantId)
        return QStringLiteral("-");
    return labels.value(*tenantId, QStringLiteral("-"));
}

QString createdDate(const Ticket& ticket)
{
    return ticket.createdAt.dayMonthYear(true);
}

QString metaLine(const Ticket& ticket)
{
    const QString opener = ticket.openedBy ? ticket.openedBy->displayName() : QStringLiteral("-");
    const QString assignee = ticket.assignee ? ticket.assignee->displayName() : QStringLiteral("-");
    // The three texts are filled in by one arg() call, so a name that happens to contain "%4" is
    // not taken for a placeholder.
    return QStringLiteral("#%1 · %2 · %3 → %4").arg(ticket.id).arg(createdDate(ticket), opener, assignee);
}

QVariantMap rowFor(const Ticket& ticket, const QHash<qint64, QString>& tenantLabels)
{
    const QString description = ticket.description.value_or(QString());
    // A missing person reads differently by key: "-" inside "meta", "—" in "opener" and an empty
    // text in "assignee". A view that tests for absence must know which one it reads.
    return {
        {QStringLiteral("id"), ticket.id},
        {QStringLiteral("title"), ticket.title},
        {QStringLiteral("description"), description},
        {QStringLiteral("status"), ticket.status},
        {QStringLiteral("priority"), ticket.priority},
        {QStringLiteral("meta"), metaLine(ticket)},
        {QStringLiteral("tenant"), tenantLabel(tenantLabels, ticket.tenantId)},
        {QStringLiteral("opener"), ticket.openedBy ? ticket.openedBy->displayName() : QStringLiteral("—")},
        {QStringLiteral("assignee"), ticket.assignee ? ticket.assignee->displayName() : QString()},
        {QStringLiteral("commentCount"), ticket.commentCount},
        {QStringLiteral("created"), relativeTime(ticket.createdAt)},
    };
}

}  // namespace corvane::tickets_list
