/*
 * Checks how a location and a sign-in state become a page, first through free functions and then
 * through a Router with its stack of pages. redirectFor() says whether a location may stay or what
 * replaces it, and matchRoute() gives the screen, its parameters and whether it sits in the shell.
 * The Router tests set the user first and navigate afterwards, because signing out moves nothing
 * until the next navigation. In the data-driven tests a _data slot fills the rows and the slot of
 * the same name runs once per row.
 */
#include "routing/router.h"

#include <QtTest>

using namespace corvane;

namespace {

User userWithRole(const QString& role)
{
    // The tests vary only the role; the id and email are the same for every user.
    User u;
    u.id = 1;
    u.email = QStringLiteral("a@corvane.it");
    u.role = role;
    return u;
}

// The values index the names list in redirect_data() and travel through int columns, so a new or
// moved value needs the same change there.
enum Who { SignedOut, Customer, Admin };

// `nullptr` expected target means the location may stay.
struct Case {
    const char* location;
    const char* signedOut;
    const char* customer;
    const char* admin;
};

}  // namespace

class TestRouter : public QObject {
    Q_OBJECT

    static void setWho(Router& router, Who who)
    {
        // The first argument is the loading flag, off here, and an empty AuthState stands for
        // nobody signed in.
        if (who == SignedOut)
            router.setAuth(false, AuthState{});
        else
            router.setAuth(false, AuthState{userWithRole(who == Admin ? "ADMIN" : "CUSTOMER")});
    }

private slots:
    void redirect_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<int>("who");
        QTest::addColumn<QString>("expected");  // empty: stays

        // A redirect does not ask whether the page exists: "/nowhere" and "/tickets/abc" stay for
        // signed-in users, and matchRoute() then turns them into the not-found screen.
        const Case fixed[] = {
            {"/login", nullptr, "/tickets", "/dashboard"},
            {"/marketing", "/login", "/tickets", "/dashboard"},
            {"/marketing/blog/x", "/login", "/tickets", "/dashboard"},
            {"/tickets", "/login", nullptr, nullptr},
            {"/tickets?scope=assigned", "/login", nullptr, nullptr},
            {"/tickets/12", "/login", nullptr, nullptr},
            {"/tickets/abc", "/login", nullptr, nullptr},
            {"/", "/login", nullptr, nullptr},
            {"/nowhere", "/login", nullptr, nullptr},
            {"/login?next=/x", nullptr, "/tickets", "/dashboard"},
        };
        auto add = [](const QString& loc, int who, const char* target) {
            static const char* names[] = {"signed out", "customer", "admin"};
            // A null target becomes an empty string, the same value redirect() falls back to when
            // there is no redirect, so one comparison covers both outcomes.
            QTest::addRow("%s %s", names[who], qPrintable(loc)) << loc << who << QString::fromLatin1(target);
        };
        // The ten locations give 30 rows. Each administrators' prefix below adds six, which makes
        // 96 more for the sixteen that adminPrefixes() expects.
        for (const Case& c : fixed) {
            add(QString::fromLatin1(c.location), SignedOut, c.signedOut);
            add(QString::fromLatin1(c.location), Customer, c.customer);
            add(QString::fromLatin1(c.location), Admin, c.admin);
        }
        for (const QString& prefix : adminOnlyPrefixes()) {
            // The bare prefix and a deeper path with a query must be treated alike, such as
            // "/customers" and "/customers/5?x=1".
            for (const QString& loc : {prefix, prefix + "/5?x=1"}) {
                add(loc, SignedOut, "/login");
                add(loc, Customer, "/tickets");
                add(loc, Admin, nullptr);
            }
        }
    }
    void redirect()
    {
        QFETCH(QString, location);
        QFETCH(int, who);
        QFETCH(QString, expected);
        const auto target = redirectFor(location, who != SignedOut, who == Admin);
        QCOMPARE(target.value_or(QString()), expected);
    }

    void adminPrefixes()
    {
        // Checked as "starts with any of them": their order does not matter.
        QStringList prefixes = adminOnlyPrefixes();
        // Sorting drops the order but keeps duplicates, so a prefix listed twice fails just as a
        // missing one does.
        prefixes.sort();
        QStringList expected{"/dashboard", "/activity", "/customers", "/suppliers", "/projects", "/quotes", "/maintenance",
                              "/tenants", "/media-library", "/workreports", "/security-audits", "/notifications",
                              "/feature-requests", "/admin/users", "/admin/gdpr", "/admin/settings"};
        expected.sort();
        QCOMPARE(prefixes, expected);
    }

    void match_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QVariantMap>("params");
        QTest::addColumn<bool>("inShell");
        QTest::newRow("login") << "/login" << "LoginScreen" << QVariantMap{} << false;
        QTest::newRow("tickets default scope") << "/tickets" << "TicketsScreen" << QVariantMap{{"scope", "mine"}} << true;
        // An empty scope counts as an absent one: both become "mine".
        QTest::newRow("tickets empty scope") << "/tickets?scope=" << "TicketsScreen" << QVariantMap{{"scope", "mine"}} << true;
        QTest::newRow("tickets assigned") << "/tickets?scope=assigned" << "TicketsScreen"
                                          << QVariantMap{{"scope", "assigned"}} << true;
        QTest::newRow("ticket id") << "/tickets/42" << "TicketDetailScreen" << QVariantMap{{"id", qint64(42)}} << true;
        // Leading zeros are accepted and lost, so 007 opens ticket 7.
        QTest::newRow("ticket id leading zeros") << "/tickets/007" << "TicketDetailScreen"
                                                 << QVariantMap{{"id", qint64(7)}} << true;
        QTest::newRow("project id") << "/projects/3" << "ProjectDetailScreen" << QVariantMap{{"id", qint64(3)}} << true;
        QTest::newRow("settings") << "/admin/settings" << "SettingsScreen" << QVariantMap{} << true;
        QTest::newRow("dashboard") << "/dashboard" << "DashboardScreen" << QVariantMap{} << true;
        QTest::newRow("media") << "/media-library" << "MediaLibraryScreen" << QVariantMap{} << true;
    }
    void match()
    {
        QFETCH(QString, location);
        QFETCH(QString, screen);
        QFETCH(QVariantMap, params);
        QFETCH(bool, inShell);
        const RouteMatch m = matchRoute(location);
        QCOMPARE(m.screen, screen);
        // The whole map is compared, so a parameter too many fails as well as a missing one.
        QCOMPARE(m.params, params);
        QCOMPARE(m.inShell, inShell);
    }

    void idsThatAreNotDecimalIntegersAreNotFound_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("message");
        QTest::newRow("letters") << "/tickets/abc" << "\"abc\" is not a valid ticket number.";
        QTest::newRow("negative") << "/tickets/-1" << "\"-1\" is not a valid ticket number.";
        // Only digits count: a sign is refused even where the number after it would be a valid id.
        QTest::newRow("plus sign") << "/projects/+4" << "\"+4\" is not a valid project number.";
        QTest::newRow("decimal point") << "/projects/1.5" << "\"1.5\" is not a valid project number.";
        // These 19 digits would still fit in a qint64, whose maximum is 9223372036854775807, so it
        // is the length that is refused and not an overflow.
        QTest::newRow("too long") << "/tickets/1234567890123456789" << "\"1234567890123456789\" is not a valid ticket number.";
        // The trailing slash makes this a detail route with an empty id, not the ticket list.
        QTest::newRow("empty id") << "/tickets/" << "\"\" is not a valid ticket number.";
        // A further segment makes the whole path unknown instead of the id invalid, so the message
        // names the path.
        QTest::newRow("deeper path") << "/tickets/4/edit" << "There is no page at /tickets/4/edit.";
        QTest::newRow("unknown path") << "/nowhere" << "There is no page at /nowhere.";
        QTest::newRow("marketing") << "/marketing/blog/x" << "There is no page at /marketing/blog/x.";
    }
    void idsThatAreNotDecimalIntegersAreNotFound()
    {
        QFETCH(QString, location);
        QFETCH(QString, message);
        const RouteMatch m = matchRoute(location);
        QCOMPARE(m.screen, QStringLiteral("NotFoundScreen"));
        QVERIFY(m.inShell);
        QCOMPARE(m.params.value("message").toString(), message);
    }

    void startsAtLoginThenTheRoleHome_data()
    {
        QTest::addColumn<int>("who");
        QTest::addColumn<QString>("location");
        QTest::newRow("signed out") << int(SignedOut) << "/login";
        QTest::newRow("customer") << int(Customer) << "/tickets";
        QTest::newRow("admin") << int(Admin) << "/dashboard";
    }
    void startsAtLoginThenTheRoleHome()
    {
        QFETCH(int, who);
        QFETCH(QString, location);
        Router router;
        setWho(router, Who(who));
        // Attached after setWho(), so the one signal expected below can only come from start().
        QSignalSpy changed(&router, &Router::changed);
        router.start();
        router.start();  // only once
        QCOMPARE(changed.count(), 1);
        QCOMPARE(router.location(), location);
        QCOMPARE(router.stack()->rowCount(), 1);
    }

    void goReplacesEverything()
    {
        Router router;
        setWho(router, Admin);
        router.go("/tickets?scope=all");
        router.push("/tickets/5");
        router.push("/tickets/6");
        QCOMPARE(router.stack()->rowCount(), 3);
        // go() drops all three pages and leaves its own, so back() has nowhere to return to and
        // says so with false.
        router.go("/customers");
        QCOMPARE(router.stack()->rowCount(), 1);
        QCOMPARE(router.location(), QStringLiteral("/customers"));
        QVERIFY(!router.canGoBack());
        QVERIFY(!router.back());
    }

    void pushStacksAndBackReturnsToTheSamePage()
    {
        Router router;
        setWho(router, Customer);
        router.go("/tickets?scope=assigned");
        router.push("/tickets/9");
        QCOMPARE(router.screen(), QStringLiteral("TicketDetailScreen"));
        QCOMPARE(router.params().value("id").toLongLong(), 9);
        QVERIFY(router.canGoBack());
        QVERIFY(router.back());
        QCOMPARE(router.location(), QStringLiteral("/tickets?scope=assigned"));
        // The parameters follow the page on top: after back() they hold the list's scope again.
        QCOMPARE(router.params().value("scope").toString(), QStringLiteral("assigned"));
    }

    void pushPassesTheRedirect()
    {
        Router router;
        setWho(router, Customer);
        router.go("/tickets");
        router.push("/customers");  // not for customers: becomes the ticket list, stacked
        QCOMPARE(router.location(), QStringLiteral("/tickets"));
        QCOMPARE(router.stack()->rowCount(), 2);

        setWho(router, SignedOut);  // the session ended meanwhile
        router.push("/tickets/3");  // leaves the shell: replaces instead of stacking
        QCOMPARE(router.location(), QStringLiteral("/login"));
        // Two pages become one. Stacked instead, the login page would have lain over ticket lists
        // that back() could still reach.
        QCOMPARE(router.stack()->rowCount(), 1);
    }

    void signingOutDoesNotNavigateUntilTheNextNavigation()
    {
        Router router;
        setWho(router, Admin);
        router.start();
        // Attached after start(), so the signal of the first navigation is not counted.
        QSignalSpy changed(&router, &Router::changed);
        setWho(router, SignedOut);
        QCOMPARE(changed.count(), 0);
        // The dashboard stays although its user is gone; the redirect is applied only when go()
        // asks for a location.
        QCOMPARE(router.location(), QStringLiteral("/dashboard"));
        router.go("/customers");
        QCOMPARE(router.location(), QStringLiteral("/login"));
    }

    void loadingCountsAsSignedOut()
    {
        Router router;
        // The administrator is already there, so it is the loading flag alone that sends the
        // navigation to the login page.
        router.setAuth(true, AuthState{userWithRole("ADMIN")});
        router.go("/dashboard");
        QCOMPARE(router.location(), QStringLiteral("/login"));
    }

    void locationParts()
    {
        const Location l = Location::parse("/tickets?scope=assigned&x=a%20b");
        QCOMPARE(l.path, QStringLiteral("/tickets"));
        // The query is kept as written and decoded only when a value is asked for: a%20b stays
        // here and in toString(), while queryValue() gives "a b".
        QCOMPARE(l.query, QStringLiteral("scope=assigned&x=a%20b"));
        QCOMPARE(l.queryValue("x"), std::optional<QString>("a b"));
        QCOMPARE(l.queryValue("y"), std::nullopt);
        QCOMPARE(l.toString(), QStringLiteral("/tickets?scope=assigned&x=a%20b"));
        // Without a query, no question mark is added.
        QCOMPARE(Location::parse("/a").toString(), QStringLiteral("/a"));
    }
};

QTEST_GUILESS_MAIN(TestRouter)
#include "test_router.moc"
