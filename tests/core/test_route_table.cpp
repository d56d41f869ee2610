// The route table walked whole: every route reaches its screen, the administrators' routes send
// a customer to the ticket list, and the shell's titles and entries come from the table.
#include "routing/route_table.h"
#include "routing/router.h"
#include "screens/shell/screen_registry.h"
#include "screens/shell/shell_rules.h"

#include "screens/dashboard/dashboard_rules.h"
#include "theme/app_colors.h"

#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>

#include <memory>
#include <QtTest>

using namespace corvane;

namespace {

// A location that shows `route`: detail routes with an id.
QString locationOf(const RouteSpec& route)
{
    // The id is appended with nothing in between, so the prefix has to end with its slash:
    // "/tickets/" becomes "/tickets/12".
    return route.isDetail() ? route.prefix() + QStringLiteral("12") : route.path;
}

QStringList navLabels(shell::NavPlace place)
{
    // The labels keep their display order and are those an administrator gets; entries of a kind
    // other than Item carry no weight in the comparison.
    QStringList labels;
    for (const shell::NavEntry& e : shell::navEntries(place, true))
        if (e.kind == shell::NavEntry::Kind::Item)
            labels << e.label;
    return labels;
}

}  // namespace

// The tests loop over routeTable() itself, so a row added there is checked against the router, the
// shell and the screen registry without a change here.
class TestRouteTable : public QObject {
    Q_OBJECT

private slots:
    void everyRouteReachesItsScreen()
    {
        for (const RouteSpec& route : routeTable()) {
            const RouteMatch match = matchRoute(locationOf(route));
            QCOMPARE(match.screen, route.screen);
            QCOMPARE(match.inShell, route.inShell);
            if (route.isDetail())
                QCOMPARE(match.params.value("id").toLongLong(), 12);
        }
    }

    void detailRoutesRefuseIdsThatAreNotNumbers()
    {
        for (const RouteSpec& route : routeTable()) {
            if (!route.isDetail())
                continue;
            const RouteMatch match = matchRoute(route.prefix() + QStringLiteral("abc"));
            QCOMPARE(match.screen, QStringLiteral("NotFoundScreen"));
            // The refusal still knows which kind of detail was asked for, unlike a path that
            // matches no route.
            QCOMPARE(match.params.value("kind").toString(), route.detailKind);
        }
    }

    void administratorsRoutesSendACustomerToTheTickets()
    {
        for (const RouteSpec& route : routeTable()) {
            const QString location = locationOf(route);
            // The two flags are signed in and administrator, in that order.
            const auto customer = redirectFor(location, true, false);
            const auto admin = redirectFor(location, true, true);
            // Login works the other way round: signed-in users are sent away and a signed-out one
            // stays. The checks below would fail for it, and the last one would dereference an
            // empty optional.
            if (route.path == u"/login")
                continue;
            QCOMPARE(customer.has_value(), route.adminOnly);
            if (route.adminOnly)
                QCOMPARE(*customer, QStringLiteral("/tickets"));
            QVERIFY2(!admin, qPrintable(location));
            QCOMPARE(*redirectFor(location, false, false), QStringLiteral("/login"));
        }
    }

    void titlesComeFromTheTable()
    {
        for (const RouteSpec& route : routeTable())
            if (route.inShell)
                QCOMPARE(shell::pageTitle(locationOf(route)), route.title);
        // The query can change the title while the path stays the same, which the loop over the
        // table does not cover.
        QCOMPARE(shell::pageTitle("/tickets?scope=assigned"), QStringLiteral("Assigned to me"));
    }

    void navigationEntriesComeFromTheTable()
    {
        // "Ticket" comes before the entries taken from the table. The lists are compared with
        // their order, so the rest must follow in table order.
        QStringList sidebar{"Ticket"}, drawer{"Ticket"};
        for (const RouteSpec& route : routeTable()) {
            // An empty navLabel keeps a route out of both places, whatever its drawerLabel says.
            if (route.navLabel.isEmpty())
                continue;
            sidebar << route.navLabel;
            drawer << route.drawerLabel;
        }
        QCOMPARE(navLabels(shell::NavPlace::Sidebar), sidebar);
        QCOMPARE(navLabels(shell::NavPlace::Drawer), drawer);
    }

    void everyIconTheCodeNamesIsInTheRegistry()
    {
        QStringList names;
        for (shell::NavPlace place : {shell::NavPlace::Sidebar, shell::NavPlace::Drawer, shell::NavPlace::BottomBar})
            for (bool admin : {true, false})
                for (const shell::NavEntry& e : shell::navEntries(place, admin))
                    if (!e.icon.isEmpty())
                        names << e.icon;
        for (const char* status : {"OPEN", "IN_PROGRESS", "RESOLVED", "CLOSED"})
            names << AppColors::statusIcon(status);
        for (const char* priority : {"LOW", "MEDIUM", "HIGH"})
            names << AppColors::priorityIcon(priority);
        for (const QVariant& card : dashboard::ticketCards(DashboardData{}) + dashboard::dayCards(DashboardData{})
                 + dashboard::businessCards(DashboardData{}, true, Qt::white, Qt::gray))
            names << card.toMap().value("icon").toString();

        // The icon registry lives on the QML side, so a small QtObject exposes it as a property
        // that can be read from here.
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        component.setData("import QtQml\nimport Corvane.Controls\nQtObject { property var icons: Icons }", QUrl());
        // Declared after the engine, so the object is destroyed before the engine it was created
        // in.
        std::unique_ptr<QObject> holder(component.create());
        QVERIFY2(holder, qPrintable(component.errorString()));
        QObject* icons = holder->property("icons").value<QObject*>();
        QVERIFY(icons);
        // A name the registry lacks gives an invalid QVariant, whose string is empty, so a missing
        // icon and a blank one fail alike and the message names it.
        for (const QString& name : names)
            QVERIFY2(!icons->property(name.toLatin1()).toString().isEmpty(), qPrintable(name));
    }

    void builtScreensHaveTheirPage()
    {
        for (const RouteSpec& route : routeTable()) {
            QCOMPARE(Screens::isBuilt(route.screen), route.built());
            const QUrl source = Screens::source(route.screen);
            // QFile reaches resources through a leading colon instead of the qrc scheme:
            // qrc:/x/Page.qml is looked up as :/x/Page.qml. Routes that are not built are checked
            // too, as they share a page that must exist.
            QVERIFY2(QFile::exists(u':' + source.path()), qPrintable(source.toString()));
            if (!route.built())
                QVERIFY(source.path().endsWith(u"PageNotAvailable.qml"));
        }
    }
};

QTEST_MAIN(TestRouteTable)
#include "test_route_table.moc"
