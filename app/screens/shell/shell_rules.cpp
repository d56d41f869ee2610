/*
 * Decides from the location text and the route table what each navigation place shows, which
 * entries are active and what title a page gets. navEntries puts the lists together; items and the
 * "More" entry carry a function of the location, which toVariant calls when it makes the map for
 * QML. Matching is on plain text, so the location must include its query for the ticket scopes to
 * be told apart.
 */
#include "shell_rules.h"

#include "routing/route_table.h"

namespace corvane::shell {

namespace {

using Kind = NavEntry::Kind;

NavEntry heading(const char* label)
{
    // Without an active function, toVariant reports the entry as not active.
    return {Kind::Heading, QString::fromUtf8(label), {}, {}, {}};
}

NavEntry divider()
{
    return {Kind::Divider, {}, {}, {}, {}};
}

NavEntry item(const QString& label, const QString& route, const QString& icon)
{
    // The lambda keeps its own copy of the route, since the entry outlives this call.
    return {Kind::Item, label, route, icon, [route](const QString& loc) { return isActive(loc, route); }};
}

NavEntry item(const char* label, const char* route, const char* icon, std::function<bool(const QString&)> active)
{
    return {Kind::Item, QString::fromUtf8(label), QString::fromLatin1(route), QString::fromLatin1(icon),
            std::move(active)};
}

// The table's routes of `group` that have an entry, in table order.
QList<NavEntry> groupEntries(NavGroup group, bool drawer)
{
    QList<NavEntry> entries;
    // navLabel decides whether a route has an entry, in the drawer too; drawerLabel only supplies
    // the text there.
    for (const RouteSpec& route : routeTable())
        if (route.group == group && !route.navLabel.isEmpty())
            entries.append(item(drawer ? route.drawerLabel : route.navLabel, route.path, route.icon));
    return entries;
}

bool adminTicketsActive(const QString& loc)
{
    return isActive(loc, QStringLiteral("/tickets")) && !isExact(loc, QStringLiteral("/admin"));
}

bool myTicketsActive(const QString& loc)
{
    // "/tickets?scope=mine" and a ticket such as "/tickets/7" both mark this entry, while
    // "/tickets?scope=assigned" is left to assignedActive, so the two are not lit together.
    return isActive(loc, QStringLiteral("/tickets")) && !isExact(loc, QStringLiteral("scope=assigned"))
        && !isExact(loc, QStringLiteral("/admin"));
}

bool assignedActive(const QString& loc)
{
    return isExact(loc, QStringLiteral("scope=assigned"));
}

QList<NavEntry> ticketEntries(bool isAdmin)
{
    if (isAdmin)
        return {item("Ticket", "/tickets?scope=all", "gridView", adminTicketsActive)};
    return {item("My Tickets", "/tickets?scope=mine", "inbox", myTicketsActive),
            item("Assigned to me", "/tickets?scope=assigned", "assignmentInd", assignedActive)};
}

QList<NavEntry> adminGroups(bool drawer)
{
    QList<NavEntry> entries{divider(), heading("BUSINESS")};
    entries += groupEntries(NavGroup::Business, drawer);
    entries += {divider(), heading("ADMIN")};
    entries += groupEntries(NavGroup::Admin, drawer);
    return entries;
}

std::function<bool(const QString&)> isActiveOn(const char* route)
{
    return [r = QString::fromLatin1(route)](const QString& loc) { return isActive(loc, r); };
}

bool moreActive(const QString& loc)
{
    // The sections an administrator reaches without a bottom bar button of their own. The text may
    // stand anywhere, so "/quotes/5" marks "More" as well.
    for (const char* part : {"/projects", "/quotes", "/maintenance", "/tenants", "/suppliers", "/admin"})
        if (isExact(loc, QString::fromLatin1(part)))
            return true;
    return false;
}

}  // namespace

bool isActive(const QString& location, const QString& route)
{
    // The query is cut from the route only: "/tickets?scope=mine" is compared as "/tickets", so
    // "/tickets/7" matches.
    const qsizetype mark = route.indexOf(u'?');
    return location.startsWith(mark < 0 ? route : route.left(mark));
}

bool isExact(const QString& location, const QString& text)
{
    return location.contains(text);
}

QString pageTitle(const QString& location)
{
    // In table order; a route's query titles come first, a detail route before its list.
    for (const RouteSpec& route : routeTable()) {
        // Detail routes are skipped here because the inner loop finds them through their list
        // route.
        if (route.isDetail() || !route.inShell)
            continue;
        // The path plays no part in this test, so a query text in the table has to be distinct
        // enough to name one page.
        for (const auto& [query, title] : route.queryTitles)
            if (location.contains(query))
                return title;
        // Has to come before the test on route.path, which a detail location also passes: with a
        // list at "/quotes", "/quotes/5" would otherwise get the list's title.
        for (const RouteSpec& child : routeTable())
            if (child.isDetail() && child.prefix() == route.path + u'/' && location.startsWith(child.prefix()))
                return child.title;
        if (location.startsWith(route.path))
            return route.title;
    }
    return QStringLiteral("Corvane");
}

QVariantMap NavEntry::toVariant(const QString& location) const
{
    // Indexed by the value of Kind, so the names must keep the order of the enum.
    static const char* kinds[] = {"heading", "divider", "item", "more"};
    return {
        {QStringLiteral("kind"), QString::fromLatin1(kinds[int(kind)])},
        {QStringLiteral("label"), label},
        {QStringLiteral("route"), route},
        {QStringLiteral("icon"), icon},
        {QStringLiteral("active"), active ? active(location) : false},
    };
}

QList<NavEntry> navEntries(NavPlace place, bool isAdmin)
{
    // The bottom bar has its own short lists. Sidebar and drawer share the code below and differ
    // only in the labels of the administrator groups.
    if (place == NavPlace::BottomBar) {
        if (!isAdmin)
            return {item("Mine", "/tickets?scope=mine", "inbox", myTicketsActive),
                    item("Assigned", "/tickets?scope=assigned", "assignmentInd", assignedActive)};
        return {item("Dashboard", "/dashboard", "dashboard", isActiveOn("/dashboard")),
                item("Tickets", "/tickets?scope=all", "gridView", adminTicketsActive),
                item("Customers", "/customers", "business", isActiveOn("/customers")),
                {Kind::More, QStringLiteral("More"), {}, QStringLiteral("menu"), moreActive}};
    }
    QList<NavEntry> entries{heading("TICKETS")};
    entries += ticketEntries(isAdmin);
    if (isAdmin)
        entries += adminGroups(place == NavPlace::Drawer);
    return entries;
}

}  // namespace corvane::shell
