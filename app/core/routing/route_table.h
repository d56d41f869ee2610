#pragma once

#include <QList>
#include <QString>

#include <utility>

namespace corvane {

// Where a route's entry sits in the navigation (sidebar, drawer).
enum class NavGroup { None, Tickets, Business, Admin };

// Everything the application knows about one route, in one place: the router matches and
// redirects with it, the shell builds its entries and titles from it, the screen registry and the
// screenshot tool find the page's QML through it.
struct RouteSpec {
    QString path;         // "/customers"; a detail route is its list's path followed by "/:id"
    QString screen;       // "CustomersScreen"
    QString qml;          // "Corvane/Customers/CustomersScreen.qml"; empty until the screen exists
    QString title;        // the phone app bar's title
    QString navLabel;     // the sidebar's label; empty for routes without an entry of their own
    QString drawerLabel;  // the drawer's label where it is longer than the sidebar's
    QString icon;         // a key of the Icons registry
    NavGroup group = NavGroup::None;
    bool adminOnly = false;
    bool inShell = true;
    QString detailKind;   // detail routes: the record named in "not a valid … number"
    // Titles chosen by the query, tried before the path's: {"scope=assigned", "Assigned to me"}.
    QList<std::pair<QString, QString>> queryTitles;
    // Query parameters handed to the page, with the value used when absent or empty.
    QList<std::pair<QString, QString>> queryParams;

    bool isDetail() const { return path.endsWith(u"/:id"); }
    // "/tickets/:id" → "/tickets/"; other routes: the path itself.
    QString prefix() const { return isDetail() ? path.chopped(3) : path; }
    bool built() const { return !qml.isEmpty(); }
};

// The application's routes, in navigation order.
const QList<RouteSpec>& routeTable();
// The route drawing `screen` ("TicketsScreen"), or none.
const RouteSpec* routeForScreen(const QString& screen);

}  // namespace corvane
