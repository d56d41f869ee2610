// The whole client as it starts for a user, against the real development server and a desktop
// notification daemon on a private session bus: sign-in with the mailed code, a live comment
// raising a notification whose click opens the ticket, resuming the feed without repeats,
// sign-out, and a rejected session.

#include "net/api_exception.h"
#include "services/comment_stream.h"
#include "e2e_client.h"
#include "fake_notification_server.h"
#include "services/live_services.h"

#include <QDBusMessage>
#include <QtTest>

using namespace corvane;
using namespace corvane::testing;

namespace {

const QString kAnna = QStringLiteral("anna.conti@acme.example");
const QString kAdmin = QStringLiteral("admin@corvane.it");

}  // namespace

// The slots tell one continuous story and rely on running in declaration order. The first needs an
// empty store, the second leaves Anna signed in, the third fills ticketId and the first entry of
// daemon.posted, and the fourth counts on from there. Sign-out then clears her session so that the
// last slot can sign in as the administrator.
class TestE2eApp : public QObject {
    Q_OBJECT

    E2eClient client;
    // QDBusConnection has no default constructor, so an empty name gives an unconnected
    // placeholder until initTestCase assigns the real one.
    QDBusConnection daemonConnection{QString()};
    FakeNotificationServer daemon;
    qint64 ticketId = 0;
    QString ticketTitle;

    QQuickWindow* window() const { return client.window(); }
    Router& router() const { return client.router(); }
    // An empty optional means the key is not stored, which the sign-out checks rely on. Each call
    // reads the store again, so settle can poll it.
    std::optional<QString> stored(const char* key) { return runUntilDone(Storage::instance().getString(key)); }

    void signInThroughTheScreen(const QString& typedEmail, const QString& email)
    {
        QString why;
        QVERIFY2(client.signInThroughTheScreen(typedEmail, email, &why), qPrintable(why));
        QVERIFY(router().location().startsWith(u"/tickets") || router().location() == u"/dashboard");
    }

private slots:
    void initTestCase()
    {
        QVERIFY(client.prepare(kAdmin));
        // The daemon goes onto the bus between prepare() and start(), so it is already there when
        // the application comes up.
        daemonConnection = client.bus->serveNotifications(&daemon);
        QVERIFY(daemonConnection.isConnected());
        QVERIFY(client.start());
    }

    void startsSignedOutOnLogin()
    {
        QVERIFY(settle([&] { return AppRoot::current()->ready() && router().location() == u"/login"; }));
        QVERIFY(!authProvider().signedIn());
    }

    void signInWithTheMailedCodeLandsOnTickets()
    {
        signInThroughTheScreen(QStringLiteral("  Anna.Conti@ACME.example "), kAnna);
        QVERIFY(authProvider().signedIn());
        QVERIFY(!authProvider().isAdmin());
        QVERIFY(runUntilDone(Storage::instance().getToken()));
        // The token is not in the general settings file.
        QFile settings(Storage::instance().settingsPath());
        // The open must succeed, since reading an unopened file gives no bytes and the search for
        // the token would then pass without having looked at anything.
        QVERIFY(settings.open(QIODevice::ReadOnly));
        QVERIFY(!settings.readAll().contains(runUntilDone(Storage::instance().getToken())->toUtf8()));
    }

    void commentFromSomeoneElseNotifiesAndTheClickOpensTheTicket()
    {
        // This goes through the application's own ApiClient, so "mine" means Anna's tickets. The
        // list must not be empty, because at(0) throws on an empty array.
        const Json mine = runUntilDone(ApiClient::instance().getTickets(QStringLiteral("mine")));
        QVERIFY(!mine.at("tickets").empty());
        ticketId = mine.at("tickets").at(0).at("id").get<qint64>();
        ticketTitle = toQString(mine.at("tickets").at(0).at("title").get<std::string>());
        // The stream is up once the server's "ready" has been stored as the cursor.
        QVERIFY(settle([&] { return stored("comment_feed_since").has_value(); }, 20000));
        // Kept from before the comment, so that the wait further down can tell when the cursor has
        // moved.
        const std::optional<QString> readyCursor = stored("comment_feed_since");

        runUntilDone(client.checker->addComment(ticketId, QStringLiteral("Ho sostituito il toner"), false));
        QVERIFY(settle([&] { return daemon.posted.size() == 1; }, 20000));
        // The client has taken the daemon's answer once it moved its cursor past the comment.
        QVERIFY(settle([&] { return stored("comment_feed_since") != readyCursor; }));
        QCOMPARE(daemon.posted[0].summary, QStringLiteral("Nuovo commento · ") + ticketTitle);
        QVERIFY2(daemon.posted[0].body.endsWith(u": Ho sostituito il toner"), qPrintable(daemon.posted[0].body));

        // A click is played as the signal a notification daemon emits: the notification's id
        // first, then the action key, where "default" stands for a click on the notification
        // itself. The id has to be the one handed out for this post, as it is the only link back
        // to the ticket.
        QDBusMessage click = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                                        QStringLiteral("org.freedesktop.Notifications"),
                                                        QStringLiteral("ActionInvoked"));
        click << daemon.posted[0].id << QStringLiteral("default");
        // Sent over the daemon's own connection, so the bus marks it as coming from the
        // notification service.
        QVERIFY(daemonConnection.send(click));
        const QString expected = QStringLiteral("/tickets/%1").arg(ticketId);
        QVERIFY(settle([&] { return router().location() == expected; }));
        QVERIFY(window()->isVisible());
    }

    void reconnectingResumesFromTheCursorWithoutRepeats()
    {
        const std::optional<QString> cursor = stored("comment_feed_since");
        CommentStreamController& stream = commentStreamProvider();
        stream.stop();
        // stop() can return while the loop is still winding down, so the old loop must be gone
        // before start() is called.
        QVERIFY(settle([&] { return !stream.loopActive(); }));
        stream.start();
        QVERIFY(settle([&] { return stream.connecting(); }));
        runUntilDone(client.checker->addComment(ticketId, QStringLiteral("Secondo commento"), false));
        // One notification is left from the slot before, so the new comment makes two. If the
        // first comment were replayed, it would take index 1 or bring the count to three.
        QVERIFY(settle([&] { return daemon.posted.size() == 2; }, 20000));
        QVERIFY(daemon.posted[1].body.endsWith(u": Secondo commento"));
        // A repeat that never comes gives nothing to wait for, so a fixed pause lets a late one
        // show up before the count is checked again.
        QTest::qWait(300);
        QCOMPARE(daemon.posted.size(), 2);  // the first comment did not come again
        QVERIFY(stored("comment_feed_since") != cursor);
    }

    void signOutReturnsToLoginAndClearsTheStore()
    {
        AppRoot::current()->signOut();
        // The store is read below without settle, so the token, cursor and user must be cleared by
        // the time the login page is reached. Only the stream is allowed to stop later.
        QVERIFY(settle([&] { return router().location() == u"/login"; }));
        QVERIFY(!authProvider().signedIn());
        QVERIFY(!runUntilDone(Storage::instance().getToken()));
        QVERIFY(!stored("comment_feed_since"));
        QVERIFY(!stored("current_user"));
        QVERIFY(settle([&] { return !commentStreamProvider().running(); }));
    }

    void rejectedSessionSignsOutWithoutNavigating()
    {
        signInThroughTheScreen(kAdmin, kAdmin);
        QVERIFY(authProvider().isAdmin());
        router().go(QStringLiteral("/admin/settings"));
        QCOMPARE(router().location(), QStringLiteral("/admin/settings"));
        // The server no longer knows this token.
        runUntilDone(Storage::instance().saveToken(QStringLiteral("revoked-token")));
        // The call must fail for its caller and, as a side effect, end the session. The page stays
        // where it is, and it is the next navigation that is turned to /login.
        QVERIFY_THROWS_EXCEPTION(ApiException, runUntilDone(ApiClient::instance().getTickets(QStringLiteral("all"))));
        QVERIFY(settle([&] { return !authProvider().signedIn(); }));
        QCOMPARE(router().location(), QStringLiteral("/admin/settings"));
        router().go(QStringLiteral("/tickets"));
        QCOMPARE(router().location(), QStringLiteral("/login"));
    }

    void cleanupTestCase()
    {
        // The stream is stopped while the engine still exists. Resetting the engine here also
        // takes it down before the daemon and its connection, which as later members would
        // otherwise be destroyed ahead of client.
        commentStreamProvider().stop();
        client.engine.reset();
    }
};

QTEST_MAIN(TestE2eApp)
#include "test_e2e_app.moc"
