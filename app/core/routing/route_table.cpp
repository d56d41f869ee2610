/*
 * Defines the application's screens as one constant table: path, QML file, title, navigation group
 * and whether only admins may enter. Small helpers build it: route() fills the common fields, and
 * detail(), withQuery() and withQueryTitles() each take a spec by value, add to it and return it,
 * so they can be nested around a route() call. The table is built on first use and then stays
 * unchanged, which lets routeForScreen() hand out pointers into it.
 */
#include "routing/route_table.h"

namespace corvane {

namespace {

// Paths, screen names, QML files and icons are read as Latin-1, which is enough for their ASCII
// text. Titles and labels are read as UTF-8, because "Attività" would otherwise come out garbled.
// An omitted label or icon becomes an empty string.
RouteSpec route(const char* path, const char* screen, const char* qml, const char* title, NavGroup group,
                bool adminOnly, const char* navLabel = "", const char* icon = "", const char* drawerLabel = "")
{
    RouteSpec r;
    r.path = QString::fromLatin1(path);
    r.screen = QString::fromLatin1(screen);
    r.qml = QString::fromLatin1(qml);
    r.title = QString::fromUtf8(title);
    r.navLabel = QString::fromUtf8(navLabel);
    // An empty drawer label falls back to the navigation label: "Customers" serves for both, while
    // the audits page shows "Security" in one place and "Security Audits" in the other. Testing
    // the first character needs a non-null pointer, which the "" default provides.
    r.drawerLabel = QString::fromUtf8(*drawerLabel ? drawerLabel : navLabel);
    r.icon = QString::fromLatin1(icon);
    r.group = group;
    r.adminOnly = adminOnly;
    return r;
}

// Marks a record page with the kind of record it shows, such as "ticket" for "/tickets/:id". It
// works on its own copy of the spec.
RouteSpec detail(RouteSpec r, const char* kind)
{
    r.detailKind = QString::fromLatin1(kind);
    return r;
}

// A query parameter handed to the page ("title" of a record page opened from its list).
RouteSpec withQuery(RouteSpec r, std::pair<const char*, const char*> param)
{
    r.queryParams.append({QString::fromLatin1(param.first), QString::fromLatin1(param.second)});
    return r;
}

// For one path whose title depends on the query. The tickets route is "My Tickets" by itself, with
// "Assigned to me" listed for scope=assigned and "Ticket" for scope=all. Pairs are kept in the
// order given, and the parameter is appended just as withQuery() does.
RouteSpec withQueryTitles(RouteSpec r, std::initializer_list<std::pair<const char*, const char*>> titles,
                          std::pair<const char*, const char*> param)
{
    for (const auto& [query, title] : titles)
        r.queryTitles.append({QString::fromLatin1(query), QString::fromUtf8(title)});
    r.queryParams.append({QString::fromLatin1(param.first), QString::fromLatin1(param.second)});
    return r;
}

// Every entry is admin-only except the login page, the ticket list and the ticket page. A new page
// needs its admin flag set here explicitly, since route() has no default for it. Nested helpers
// read from the inside out: the audit detail page is first a route, then gets its record kind,
// then its "title" parameter.
QList<RouteSpec> buildTable()
{
    using G = NavGroup;
    // Built apart from the list because inShell is not among route()'s parameters and has to be
    // changed afterwards.
    RouteSpec login = route("/login", "LoginScreen", "Corvane/Login/LoginScreen.qml", "Corvane", G::None, false);
    login.inShell = false;
    return {
        login,
        // The ticket entries differ by role and query (see the shell's rules); the routes carry no label.
        route("/dashboard", "DashboardScreen", "Corvane/Dashboard/DashboardScreen.qml", "Dashboard", G::Business,
              true, "Dashboard", "dashboard"),
        route("/activity", "ActivityScreen", "Corvane/Activity/ActivityScreen.qml", "Attività", G::Business, true, "Attività", "trendingUp"),
        // The ticket entries differ by role and query (the shell's rules); the routes carry no label.
        withQueryTitles(route("/tickets", "TicketsScreen", "Corvane/Tickets/TicketsScreen.qml", "My Tickets",
                              G::Tickets, false),
                        {{"scope=assigned", "Assigned to me"}, {"scope=all", "Ticket"}},
                        {"scope", "mine"}),
        detail(route("/tickets/:id", "TicketDetailScreen", "Corvane/Tickets/TicketDetailScreen.qml", "Ticket",
                     G::Tickets, false),
               "ticket"),
        route("/customers", "CustomersScreen", "Corvane/Records/CustomersScreen.qml", "Customers", G::Business, true, "Customers", "business"),
        route("/suppliers", "SuppliersScreen", "Corvane/Records/SuppliersScreen.qml", "Suppliers", G::Business, true, "Suppliers", "localShipping"),
        route("/projects", "ProjectsScreen", "Corvane/Projects/ProjectsScreen.qml", "Projects", G::Business, true, "Projects", "folder"),
        detail(route("/projects/:id", "ProjectDetailScreen", "Corvane/Projects/ProjectDetailScreen.qml", "Project", G::Business, true), "project"),
        route("/quotes", "QuotesScreen", "Corvane/Quotes/QuotesScreen.qml", "Quotes", G::Business, true, "Quotes",
              "description"),
        detail(route("/quotes/:id", "QuoteDetailScreen", "Corvane/Quotes/QuoteDetailScreen.qml", "Quotes", G::Business,
                     true),
               "quote"),
        route("/maintenance", "MaintenanceScreen", "Corvane/Maintenance/MaintenanceScreen.qml", "Maintenance", G::Business, true, "Maintenance", "build"),
        route("/tenants", "TenantsScreen", "Corvane/Records/TenantsScreen.qml", "Tenants", G::Business, true, "Tenants", "apartment"),
        route("/media-library", "MediaLibraryScreen", "Corvane/MediaLibrary/MediaLibraryScreen.qml", "Media Library", G::Business, true, "Media", "permMedia"),
        route("/workreports", "WorkReportsScreen", "Corvane/WorkReports/WorkReportsScreen.qml", "Work Reports",
              G::Business, true, "Work Reports", "assignment"),
        route("/security-audits", "SecurityAuditsScreen", "Corvane/SecurityAudits/SecurityAuditsScreen.qml",
              "Security Audits", G::Business, true, "Security", "shield", "Security Audits"),
        withQuery(detail(route("/security-audits/:id", "SecurityAuditDetailScreen",
                               "Corvane/SecurityAudits/SecurityAuditDetailScreen.qml", "Security Audits", G::Business,
                               true),
                         "security audit"),
                  {"title", ""}),
        route("/feature-requests", "FeatureRequestsScreen", "Corvane/FeatureRequests/FeatureRequestsScreen.qml",
              "Feature Requests", G::Business, true, "Feature Req.", "lightbulb", "Feature Requests"),
        route("/admin/users", "UsersScreen", "Corvane/Admin/UsersScreen.qml", "Users", G::Admin, true, "Users", "people"),
        route("/notifications", "NotificationsScreen", "Corvane/Notifications/NotificationsScreen.qml", "Notifications", G::Admin, true, "Notifications",
              "notifications"),
        route("/admin/gdpr", "GdprScreen", "Corvane/Admin/GdprScreen.qml", "GDPR", G::Admin, true, "GDPR", "gppGood"),
        route("/admin/settings", "SettingsScreen", "Corvane/Settings/SettingsScreen.qml", "Appearance", G::Admin,
              true, "Appearance", "palette"),
    };
}

}  // namespace

const QList<RouteSpec>& routeTable()
{
    // Initialised once, even when several threads make the first call together. Callers share this
    // one list by const reference.
    static const QList<RouteSpec> table = buildTable();
    return table;
}

// Finds a route by its exact, case-sensitive screen name, "TicketsScreen" for example, and returns
// the first match or null when there is none. The pointer refers to the shared table, so it stays
// valid after the call and must not be deleted.
const RouteSpec* routeForScreen(const QString& screen)
{
    // Iterating the table by reference matters: the address of a loop copy would dangle on return.
    for (const RouteSpec& r : routeTable())
        if (r.screen == screen)
            return &r;
    return nullptr;
}

}  // namespace corvane
