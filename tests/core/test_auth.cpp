// The session: restoring it at start, signing in and out, the unauthorized hook, and the user
// directory's cached lists.
#include "net/api_exception.h"
#include "providers/auth_provider.h"
#include "fake_http_server.h"
#include "hooks.h"
#include "provider_wait.h"
#include "session/secret_store.h"
#include "session/storage.h"
#include "providers/user_providers.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvane;

namespace {

// Runs the event loop until the stored session has been read. Tests that ignore the result call it
// so that the restore is finished before they sign in or out.
AuthState loadedState(AuthNotifier& notifier)
{
    return runUntilDone(notifier.loaded());
}

// What the application root's hook does: sign out on the next turn of the event loop.
Task<> signOutLater(AuthNotifier* notifier)
{
    // Without this pause the sign-out would begin inside the hook, while the failed call is still
    // on its way to its caller. The notifier is held as a plain pointer and must outlive the
    // coroutine.
    co_await nextMicrotask();
    co_await notifier->logout();
}

}  // namespace

// Every test and data row gets a new temporary directory, so no session carries over from one to
// the next.
class TestAuth : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<Storage> storage;

    // Opens another Storage on the same directory and token file. A second one made during a test
    // sees what the first has written, which stands in for a restart of the application.
    std::unique_ptr<Storage> freshStorage()
    {
        return std::make_unique<Storage>(dir->path(), std::make_unique<FileSecretStore>(dir->filePath("token")));
    }

private slots:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        storage = freshStorage();
    }

    // One test sets a hook that refers to its local notifier, so the hook must not stay set for
    // the next test.
    void cleanup() { hooks::onUnauthorized = nullptr; }

    // A session is restored only if there is a token and also a user record that can be read, with
    // a numeric id and an email. Anything less gives a signed-out state without an error.
    void restoresTheStoredSession_data()
    {
        QTest::addColumn<QString>("token");  // empty: none stored
        QTest::addColumn<QString>("user");  // empty: none stored
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<bool>("admin");
        QTest::newRow("nothing stored") << "" << "" << false << false;
        QTest::newRow("token without user") << "t" << "" << false << false;
        QTest::newRow("user without token") << "" << R"({"id":1,"email":"a@b.it"})" << false << false;
        QTest::newRow("customer") << "t" << R"({"id":1,"email":"a@b.it"})" << true << false;
        // The role is compared without regard to letter case: "admin" here and "ADMIN" in the
        // login test both count. A record without a role is an ordinary user.
        QTest::newRow("lower-case admin") << "t" << R"({"id":1,"email":"a@b.it","role":"admin"})" << true << true;
        QTest::newRow("not JSON") << "t" << "{oops" << false << false;
        // The id is a string instead of a number, so the text is valid JSON but not a valid user
        // record.
        QTest::newRow("unreadable record") << "t" << R"({"id":"1","email":"a@b.it"})" << false << false;
        QTest::newRow("not an object") << "t" << "[]" << false << false;
    }

    void restoresTheStoredSession()
    {
        QFETCH(QString, token);
        QFETCH(QString, user);
        QFETCH(bool, signedIn);
        QFETCH(bool, admin);
        // An empty column means that the key is not written at all, which differs from storing an
        // empty string.
        if (!token.isEmpty())
            runUntilDone(storage->saveToken(token));
        if (!user.isEmpty())
            runUntilDone(storage->saveUser(user));
        AuthNotifier notifier(*storage);
        const AuthState state = loadedState(notifier);
        QCOMPARE(state.signedIn(), signedIn);
        QCOMPARE(state.isAdmin(), admin);
        QCOMPARE(notifier.signedIn(), signedIn);
        // A session that cannot be read is dropped silently, not erased.
        QCOMPARE(runUntilDone(storage->getUser()).value_or(QString()), user);
        QCOMPARE(runUntilDone(storage->getToken()).value_or(QString()), token);
    }

    void loginStoresTheUserAsReceived()
    {
        AuthNotifier notifier(*storage);
        loadedState(notifier);
        // Attached after the restore has finished, so the single signal counted below belongs to
        // the login.
        QSignalSpy changed(&notifier, &AuthNotifier::changed);
        // The unusual key order and the unknown "extra" field are there to show that the record is
        // stored as received, not rebuilt from the fields the program knows.
        const Json user = Json::parse(R"({"role":"ADMIN","id":5,"email":"anna@corvane.it","extra":{"b":1,"a":2.5}})");
        runUntilDone(notifier.login("jwt-1", user));
        QCOMPARE(changed.size(), 1);
        QVERIFY(notifier.signedIn());
        QVERIFY(notifier.isAdmin());
        // The record has no name, so the part of the email before the @ is shown.
        QCOMPARE(notifier.value().value().user->displayName(), QString("anna"));
        QCOMPARE(runUntilDone(storage->getToken()), std::optional<QString>("jwt-1"));
        QCOMPARE(runUntilDone(storage->getUser()),
                 std::optional<QString>(R"({"role":"ADMIN","id":5,"email":"anna@corvane.it","extra":{"b":1,"a":2.5}})"));

        const auto restartedStorage = freshStorage();  // outlives the notifier that reads it
        AuthNotifier restarted(*restartedStorage);
        // The restored state must equal the live one, so a restart loses nothing that the
        // comparison covers.
        QCOMPARE(loadedState(restarted), notifier.value().value());
    }

    // The token and the record are written before the record is read as a user. When reading
    // fails, login() throws and the state stays signed out, but both keys remain. The next start
    // meets the "unreadable record" case of the restore table and is signed out too.
    void loginWithAnUnreadableRecordKeepsTheStateAndBothKeys()
    {
        AuthNotifier notifier(*storage);
        loadedState(notifier);
        QVERIFY_THROWS_EXCEPTION(JsonError, runUntilDone(notifier.login("jwt-2", Json::parse(R"({"id":1})"))));
        QVERIFY(!notifier.signedIn());
        QCOMPARE(runUntilDone(storage->getToken()), std::optional<QString>("jwt-2"));
        QCOMPARE(runUntilDone(storage->getUser()), std::optional<QString>(R"({"id":1})"));
    }

    // Signing out removes more than the token and the user: theme, comment feed and activity
    // settings go as well, so the next person to sign in does not inherit them.
    void logoutClearsEveryPersistedKey()
    {
        AuthNotifier notifier(*storage);
        loadedState(notifier);
        runUntilDone(notifier.login("jwt", Json::parse(R"({"id":1,"email":"a@b.it"})")));
        runUntilDone(storage->setInt("ts_primary", 0xFF112233));
        runUntilDone(storage->setInt("ts_background", 1));
        runUntilDone(storage->setString("ts_font", "inter"));
        runUntilDone(storage->setString("ts_company", "Corvane"));
        runUntilDone(storage->setString("comment_feed_since", "2024-03-07T10:00:00.000Z"));
        runUntilDone(storage->setBool("activity_paused", true));
        runUntilDone(storage->setString("activity_hw_aw-watcher-window_host", "2024-03-07T10:00:00.000Z"));

        runUntilDone(notifier.logout());
        QVERIFY(!notifier.signedIn());
        QVERIFY(!notifier.loading());
        // Every key is read with getString(), including those written as int or bool, because only
        // its absence matters. The key is also the failure message, so a leftover is named.
        for (const char* key : {"jwt_token", "current_user", "ts_primary", "ts_background", "ts_font", "ts_company",
                                "comment_feed_since", "activity_paused", "activity_hw_aw-watcher-window_host"})
            QVERIFY2(!runUntilDone(storage->getString(key)), key);
    }

    // The hook fires during the call but only schedules the sign-out. The caller therefore still
    // sees a signed-in state in its catch block, and the state changes once the event loop runs
    // again.
    void unauthorizedReplySignsOutAfterTheCallerSawTheError()
    {
        FakeHttpServer server;
        ApiClient api(server.baseUrl(), *storage);
        AuthNotifier notifier(*storage);
        loadedState(notifier);
        runUntilDone(notifier.login("expired", Json::parse(R"({"id":1,"email":"a@b.it"})")));
        hooks::onUnauthorized = [&notifier] { signOutLater(&notifier).start(); };

        server.enqueue(FakeResponse::json(401, R"({"error":"Token expired"})"));
        bool signedInWhenCaught = false;
        try {
            runUntilDone(api.getTickets("mine"));
        } catch (const ApiException& e) {
            signedInWhenCaught = notifier.signedIn();
            QCOMPARE(e.message(), QString("Token expired"));
        }
        QVERIFY(signedInWhenCaught);
        // This wait turns the event loop, which lets the scheduled sign-out run.
        QTRY_VERIFY(!notifier.signedIn());
        QVERIFY(!runUntilDone(storage->getToken()));

        server.enqueue(FakeResponse::json(200, R"({"tickets":[]})"));
        runUntilDone(api.getTickets("mine"));
        // The same client sends no Authorization header now, so it does not go on using a token
        // from before the sign-out.
        QVERIFY(!server.requests().last().hasHeader("Authorization"));
    }

    void signInCalls()
    {
        FakeHttpServer server;
        ApiClient api(server.baseUrl(), *storage);
        server.enqueue(FakeResponse::json(400, R"({"error":"Invalid or expired code"})"));
        try {
            runUntilDone(api.verifyLoginCode("a@b.it", "000000"));
            QFAIL("expected an ApiException");
        } catch (const ApiException& e) {
            QCOMPARE(e.message(), QString("Invalid or expired code"));
        }
        server.enqueue(FakeResponse::json(200, R"({"ok":true})"));
        runUntilDone(api.requestLoginCode("a@b.it"));
        QCOMPARE(server.requests().last().body, QByteArray(R"({"email":"a@b.it"})"));
    }

    // The search text is the cache key: "" and "anna" cost one request each, and later reads of
    // either cost none. The replies are served in the order queued, so the two watches must settle
    // in this order.
    void usersAreCachedPerSearchText()
    {
        FakeHttpServer server;
        ApiClient api(server.baseUrl(), *storage);
        UserProviders users(api);
        server.enqueue(FakeResponse::json(200, R"([{"id":1,"email":"a@b.it"},{"id":2,"email":"anna@b.it","name":"Anna"}])"));
        server.enqueue(FakeResponse::json(200, R"([{"id":2,"email":"anna@b.it","name":"Anna"}])"));

        Watch all = watchSettled(users.users(""));
        Watch anna = watchSettled(users.users("anna"));
        QCOMPARE(users.users("").value().value().size(), 2);
        QCOMPARE(users.users("anna").value().value().size(), 1);
        QCOMPARE(server.requests().size(), 2);
        // An empty search leaves the parameter out altogether instead of sending "q=".
        QCOMPARE(server.requests().at(0).query, QByteArray());
        QCOMPARE(server.requests().at(1).query, QByteArray("q=anna"));

        Watch again = watchSettled(users.users(""));
        QCOMPARE(server.requests().size(), 2);
    }

    void userListElementsMustBeUsers()
    {
        FakeHttpServer server;
        ApiClient api(server.baseUrl(), *storage);
        UserProviders users(api);
        server.enqueue(FakeResponse::json(200, R"([{"id":1,"email":"a@b.it"},{"id":2}])"));
        Watch w = watchSettled(users.users(""));
        // One bad element fails the whole list, although the first user is fine. The index in the
        // message counts from zero, so users[1] is the second element, the one without an email.
        QCOMPARE(users.users("").value().error(), QString("users[1].email: expected a string, got nothing"));
    }
};

QTEST_GUILESS_MAIN(TestAuth)
#include "test_auth.moc"
