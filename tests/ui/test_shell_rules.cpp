/*
 * Checks the navigation rules as plain functions from a role and a location string to titles,
 * entries and highlights, with no window or router involved. The entry lists are flattened into
 * strings by two helpers, so a whole menu can be compared in one line and a failure shows what
 * differs. Most cases are tables of locations, chosen where rules overlap: a query next to a path,
 * a detail page below its list, or a page without a tab of its own.
 */
#include "screens/shell/shell_rules.h"

#include <QtTest>

using namespace corvane;
using namespace corvane::shell;

namespace {

// The labels of the entries active at `location`.
QStringList activeLabels(NavPlace place, bool isAdmin, const QString& location)
{
    QStringList out;
    // An entry may carry no test for being active, so that is checked before the call; such an
    // entry counts as not lit.
    for (const NavEntry& e : navEntries(place, isAdmin))
        if (e.active && e.active(location))
            out << e.label;
    return out;
}

// Writes each entry as one string: a heading as "#TICKETS", a divider as "-", and the rest as
// label, ">" and route. An entry without a route therefore ends in ">".
QStringList labels(NavPlace place, bool isAdmin)
{
    QStringList out;
    for (const NavEntry& e : navEntries(place, isAdmin)) {
        switch (e.kind) {
        case NavEntry::Kind::Heading: out << "#" + e.label; break;
        case NavEntry::Kind::Divider: out << "-"; break;
        default: out << e.label + ">" + e.route;
        }
    }
    return out;
}

}  // namespace

class TestShellRules : public QObject {
    Q_OBJECT

private slots:
    // The expected titles depend on the order of the rules, since several can match one location.
    // "/projects/3" also begins with "/projects", so the detail page has to be recognised before
    // the list to get the singular title.
    void pageTitle_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("title");
        QTest::newRow("dashboard") << "/dashboard" << "Dashboard";
        // QtTest reads these literals as UTF-8, so the source has to be saved in that encoding for
        // the accent to match.
        QTest::newRow("activity") << "/activity" << "Attività";
        QTest::newRow("assigned") << "/tickets?scope=assigned" << "Assigned to me";
        QTest::newRow("all") << "/tickets?scope=all" << "Ticket";
        QTest::newRow("detail") << "/tickets/42" << "Ticket";
        QTest::newRow("mine") << "/tickets?scope=mine" << "My Tickets";
        // Without a scope the list counts as the user's own, the same title as scope=mine.
        QTest::newRow("tickets bare") << "/tickets" << "My Tickets";
        QTest::newRow("customers") << "/customers" << "Customers";
        QTest::newRow("suppliers") << "/suppliers" << "Suppliers";
        QTest::newRow("project detail") << "/projects/3" << "Project";
        QTest::newRow("projects") << "/projects" << "Projects";
        QTest::newRow("quotes") << "/quotes" << "Quotes";
        QTest::newRow("maintenance") << "/maintenance" << "Maintenance";
        QTest::newRow("tenants") << "/tenants" << "Tenants";
        QTest::newRow("media") << "/media-library" << "Media Library";
        QTest::newRow("work reports") << "/workreports" << "Work Reports";
        QTest::newRow("security") << "/security-audits" << "Security Audits";
        QTest::newRow("notifications") << "/notifications" << "Notifications";
        QTest::newRow("feature requests") << "/feature-requests" << "Feature Requests";
        QTest::newRow("users") << "/admin/users" << "Users";
        QTest::newRow("gdpr") << "/admin/gdpr" << "GDPR";
        QTest::newRow("settings") << "/admin/settings" << "Appearance";
        // The login page and unknown locations share the fallback title.
        QTest::newRow("login") << "/login" << "Corvane";
        QTest::newRow("unknown") << "/nowhere" << "Corvane";
        // first match wins: the scope in the query beats the path
        QTest::newRow("assigned anywhere") << "/customers?scope=assigned" << "Assigned to me";
        // Scope and detail path both lead to "Ticket", so this row fixes the result but does not
        // show which rule gave it.
        QTest::newRow("detail with scope") << "/tickets/5?scope=all" << "Ticket";
    }
    void pageTitle()
    {
        QFETCH(QString, location);
        QFETCH(QString, title);
        // The qualifier is needed: inside the class the plain name finds the test slot, which
        // takes no arguments, and the call would not compile.
        QCOMPARE(shell::pageTitle(location), title);
    }

    void locationTests()
    {
        // isActive() leaves the query out, so two different scopes of /tickets match. It also
        // accepts a page below the route, but "/ticket" is too short to match "/tickets".
        QVERIFY(isActive("/tickets?scope=assigned", "/tickets?scope=all"));
        QVERIFY(isActive("/tickets/5", "/tickets"));
        QVERIFY(!isActive("/ticket", "/tickets"));
        // Despite its name, isExact() does not ask for equality: "/admin" matches within
        // "/admin/users". The second argument may also be a piece of the query, as the next check
        // shows.
        QVERIFY(isExact("/admin/users", "/admin"));
        QVERIFY(!isExact("/tickets", "scope=assigned"));
    }

    // Customers see only the ticket entries, compared in full. For admins the start and the end of
    // the sidebar are fixed exactly, while the middle is only searched for certain entries, so
    // others can be added there without touching this test.
    void entriesPerRole()
    {
        QCOMPARE(labels(NavPlace::Sidebar, false),
                 (QStringList{"#TICKETS", "My Tickets>/tickets?scope=mine", "Assigned to me>/tickets?scope=assigned"}));
        const QStringList admin = labels(NavPlace::Sidebar, true);
        QCOMPARE(admin.mid(0, 5), (QStringList{"#TICKETS", "Ticket>/tickets?scope=all", "-", "#BUSINESS", "Dashboard>/dashboard"}));
        QVERIFY(admin.contains("Security>/security-audits"));
        QVERIFY(admin.contains("Feature Req.>/feature-requests"));
        QCOMPARE(admin.mid(admin.size() - 6),
                 (QStringList{"-", "#ADMIN", "Users>/admin/users", "Notifications>/notifications", "GDPR>/admin/gdpr",
                              "Appearance>/admin/settings"}));
        // The drawer spells out names that the sidebar shortens, such as "Feature Req.", but the
        // routes are the same.
        const QStringList drawer = labels(NavPlace::Drawer, true);
        QVERIFY(drawer.contains("Security Audits>/security-audits"));
        QVERIFY(drawer.contains("Feature Requests>/feature-requests"));
        // "More" has an empty route: it leads to no page of its own.
        QCOMPARE(labels(NavPlace::BottomBar, true),
                 (QStringList{"Dashboard>/dashboard", "Tickets>/tickets?scope=all", "Customers>/customers", "More>"}));
        QCOMPARE(labels(NavPlace::BottomBar, false),
                 (QStringList{"Mine>/tickets?scope=mine", "Assigned>/tickets?scope=assigned"}));
    }

    // Which entries light up, in every place, for the locations that matter.
    void activeStates_data()
    {
        QTest::addColumn<int>("place");
        QTest::addColumn<bool>("isAdmin");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QStringList>("active");
        // The places travel through the table as plain integers, which QtTest can store without
        // registering the enum; activeStates() casts them back.
        const int side = int(NavPlace::Sidebar), drawer = int(NavPlace::Drawer), bottom = int(NavPlace::BottomBar);
        // Sidebar and drawer must light up alike, so the same rows run for both. addRow() builds
        // the row names from a format, which keeps them distinct.
        for (int place : {side, drawer}) {
            const char* p = place == side ? "sidebar" : "drawer";
            QTest::addRow("%s customer mine", p) << place << false << "/tickets?scope=mine" << QStringList{"My Tickets"};
            // Both customer entries lead to /tickets, so the path cannot tell them apart. Without
            // scope=assigned, on the bare list or on a detail page, "My Tickets" is the one that
            // lights up.
            QTest::addRow("%s customer bare", p) << place << false << "/tickets" << QStringList{"My Tickets"};
            QTest::addRow("%s customer assigned", p) << place << false << "/tickets?scope=assigned" << QStringList{"Assigned to me"};
            QTest::addRow("%s customer detail", p) << place << false << "/tickets/42" << QStringList{"My Tickets"};
            QTest::addRow("%s admin all", p) << place << true << "/tickets?scope=all" << QStringList{"Ticket"};
            // Admins have a single ticket entry, so it stays lit whatever the scope is.
            QTest::addRow("%s admin assigned", p) << place << true << "/tickets?scope=assigned" << QStringList{"Ticket"};
            QTest::addRow("%s admin detail", p) << place << true << "/tickets/42" << QStringList{"Ticket"};
            QTest::addRow("%s admin users", p) << place << true << "/admin/users" << QStringList{"Users"};
            QTest::addRow("%s admin settings", p) << place << true << "/admin/settings" << QStringList{"Appearance"};
            QTest::addRow("%s admin project detail", p) << place << true << "/projects/3" << QStringList{"Projects"};
            QTest::addRow("%s admin dashboard", p) << place << true << "/dashboard" << QStringList{"Dashboard"};
            // An empty list means that nothing lights up; an unknown page does not fall back to
            // some entry.
            QTest::addRow("%s admin unknown", p) << place << true << "/nowhere" << QStringList{};
        }
        QTest::newRow("bottom customer mine") << bottom << false << "/tickets?scope=mine" << QStringList{"Mine"};
        QTest::newRow("bottom customer assigned") << bottom << false << "/tickets?scope=assigned" << QStringList{"Assigned"};
        QTest::newRow("bottom customer detail") << bottom << false << "/tickets/42" << QStringList{"Mine"};
        QTest::newRow("bottom admin dashboard") << bottom << true << "/dashboard" << QStringList{"Dashboard"};
        QTest::newRow("bottom admin tickets") << bottom << true << "/tickets?scope=assigned" << QStringList{"Tickets"};
        QTest::newRow("bottom admin customers") << bottom << true << "/customers" << QStringList{"Customers"};
        // "More" stands for pages that have no tab in the bar, here a project, quotes, suppliers
        // and the admin pages.
        QTest::newRow("bottom admin projects") << bottom << true << "/projects/3" << QStringList{"More"};
        QTest::newRow("bottom admin quotes") << bottom << true << "/quotes" << QStringList{"More"};
        QTest::newRow("bottom admin suppliers") << bottom << true << "/suppliers" << QStringList{"More"};
        QTest::newRow("bottom admin admin pages") << bottom << true << "/admin/gdpr" << QStringList{"More"};
        // Not every page without a tab counts for "More": on the activity page the bar shows
        // nothing as active.
        QTest::newRow("bottom admin activity") << bottom << true << "/activity" << QStringList{};
    }
    void activeStates()
    {
        QFETCH(int, place);
        QFETCH(bool, isAdmin);
        QFETCH(QString, location);
        QFETCH(QStringList, active);
        // The full list is compared, so an entry lit by mistake fails the row just as a missing
        // one does.
        QCOMPARE(activeLabels(NavPlace(place), isAdmin, location), active);
    }

    void entryForQml()
    {
        // The index counts headings and dividers too. "Users" is fourth from the end, so 18 fits a
        // list of 22 entries; adding or removing one above it shifts the index.
        const NavEntry users = navEntries(NavPlace::Sidebar, true).at(18);
        // The location is passed in because the map carries a finished true or false for "active"
        // instead of the test itself. The query must not keep "Users" from being active.
        const QVariantMap v = users.toVariant("/admin/users?x=1");
        QCOMPARE(v.value("kind").toString(), QStringLiteral("item"));
        QCOMPARE(v.value("label").toString(), QStringLiteral("Users"));
        QCOMPARE(v.value("route").toString(), QStringLiteral("/admin/users"));
        QCOMPARE(v.value("icon").toString(), QStringLiteral("people"));  // a key of the Icons registry
        QCOMPARE(v.value("active").toBool(), true);
    }
};

// Runs with a QCoreApplication only, so no display is needed. That holds as long as the rules deal
// in strings and icon keys and create no GUI objects.
QTEST_GUILESS_MAIN(TestShellRules)
#include "test_shell_rules.moc"
