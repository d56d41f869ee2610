// Signing in and out through the real session layer: the API client against a loopback server,
// the store in a temporary folder, the notifier, the sign-in backend, the application root and
// its router.
#include "app_harness.h"
#include "fake_http_server.h"
#include "hooks.h"
#include "net/api_client.h"
#include "providers/auth_provider.h"
#include "screens/login/login_view_model.h"
#include "session/bearer_token.h"
#include "ui/app_services.h"

#include <QtTest>

using namespace corvane;
using namespace corvane::testing;

// Lets a FakeResponse travel in a QVariant, which the "answer" column and its QFETCH rely on. It
// stands outside any namespace because the macro specialises a global Qt template.
Q_DECLARE_METATYPE(FakeResponse)

namespace {

// Spliced unquoted into the sign-in answer as the "user" value, so it has to stay a complete JSON
// object.
const QByteArray kUser = R"({"id":1,"email":"giulia.bianchi@corvane.it","role":"ADMIN"})";

// One signed-out application per test row. The order of the members matters: each is built from
// those above it (the client needs the server's address, the root needs the store and the backend)
// and they are destroyed in reverse.
struct SessionRig {
    QTemporaryDir dir;
    Storage storage{dir.path(), std::make_unique<FileSecretStore>(dir.filePath(QStringLiteral("token")))};
    std::unique_ptr<FakeHttpServer> server = std::make_unique<FakeHttpServer>();
    ApiClient api{server->baseUrl(), storage};
    AuthNotifier auth{storage};
    SessionLoginBackend backend{api, auth, storage};
    AppRoot root{storage, backend};
    LoginViewModel login{AppServices{.router = root.router(), .login = &backend}};

    // The signal is connected before start(), so a change made while the root starts up is not
    // missed. Without a value, while loading or after an error, the root gets an empty AuthState.
    SessionRig()
    {
        // As the application wires them: every change of the session reaches the root.
        QObject::connect(&auth, &AuthNotifier::changed, &root, [this] {
            root.setAuth(auth.loading(), auth.value().hasValue() ? auth.value().value() : AuthState{});
        });
        root.start();
    }
    // The body runs before any member is destroyed, so the backend is still there while its last
    // calls wind down. Taking the server away first is what ends them: an answer held back for ten
    // minutes would otherwise keep the count above zero.
    ~SessionRig()
    {
        // Calls still waiting end when their server goes.
        server.reset();
        settle([this] { return backend.revocationsInFlight() == 0; });
    }

    QString location() const { return root.router()->location(); }
    // The answer is queued before verifyCode() sends the request that consumes it. The token is
    // pasted in as JSON text without escaping, so a backslash sequence in it reaches the client as
    // the character it stands for.
    void signInWithCode(const QByteArray& token)
    {
        server->enqueue(FakeResponse::json(200, R"({"token":")" + token + R"(","user":)" + kUser + "}"));
        login.setEmail("giulia.bianchi@corvane.it");
        login.setCode("123456");
        login.verifyCode();
    }
};

}  // namespace

class TestSessionFlow : public QObject {
    Q_OBJECT
private slots:
    // The hook is global and one test points it at a lambda that counts into a local variable.
    // QtTest calls cleanup() after each row, also when a check has ended the row early, so the
    // next row starts without it.
    void cleanup() { hooks::onUnauthorized = nullptr; }

    void bearerTokens_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<bool>("valid");
        // Covers the punctuation a token may hold besides letters and digits: dot, hyphen,
        // underscore, tilde, plus and slash. The equals sign is accepted only at the end and after
        // something else, as the padding rows show.
        QTest::newRow("jwt") << "eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOjF9.c2ln-_~+/" << true;
        QTest::newRow("padding") << "YWJj==" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("only padding") << "==" << false;
        QTest::newRow("padding inside") << "ab=c" << false;
        // A line break inside a header value would end the header, and the rest would be read as a
        // header of its own.
        QTest::newRow("CR LF") << "abc\r\nX-Injected: 1" << false;
        QTest::newRow("LF") << "abc\ndef" << false;
        QTest::newRow("space") << "abc def" << false;
        QTest::newRow("tab") << "abc\tdef" << false;
        QTest::newRow("non-ASCII") << QString::fromUtf8("abc\xc3\xa9") << false;
        // Each character is allowed here, so length alone is the reason for refusal.
        QTest::newRow("too long") << QString(9000, u'a') << false;
    }
    void bearerTokens()
    {
        QFETCH(QString, token);
        QFETCH(bool, valid);
        QCOMPARE(isValidBearerToken(token), valid);
    }

    void signInRefusesATokenThatIsNotABearerToken_data()
    {
        QTest::addColumn<QByteArray>("token");  // as JSON text
        QTest::addColumn<bool>("accepted");
        // The raw string keeps the backslashes, and the JSON parser turns them into a real CR and
        // LF. Real line breaks in the answer would make it invalid JSON, and the row would then
        // test a parse error instead of the token check.
        QTest::newRow("CR LF") << QByteArray(R"(abc\r\nX-Injected: 1)") << false;
        QTest::newRow("space") << QByteArray("abc def") << false;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("valid") << QByteArray("eyJhbGciOi.eyJzdWIi.sig") << true;
    }
    void signInRefusesATokenThatIsNotABearerToken()
    {
        QFETCH(QByteArray, token);
        QFETCH(bool, accepted);
        SessionRig rig;
        QVERIFY(settle([&] { return rig.root.ready() && rig.location() == u"/login"; }));
        rig.signInWithCode(token);
        // Waits for either outcome: a refusal ends the busy state, a success leaves the login
        // page. The accepted row then waits again, because busy may end before the router has
        // moved.
        QVERIFY(settle([&] { return !rig.login.busy() || rig.location() != u"/login"; }));
        if (accepted) {
            QVERIFY(settle([&] { return rig.location() == u"/tickets"; }));
            QVERIFY(rig.auth.signedIn());
            QCOMPARE(rig.login.error(), QString());
            return;
        }
        QVERIFY2(rig.login.error().contains("sign-in token this app cannot use"), qPrintable(rig.login.error()));
        QCOMPARE(rig.location(), QString("/login"));
        QVERIFY(!rig.auth.signedIn());
        // A refused sign-in must leave nothing behind, neither token nor user, or the next start
        // could find half a session.
        QCOMPARE(runUntilDone(rig.storage.getToken()), std::nullopt);
        QCOMPARE(runUntilDone(rig.storage.getUser()), std::nullopt);
    }

    void signOutEndsTheSessionWhateverTheServerDoes_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<bool>("storeFails");
        QTest::addColumn<bool>("answered");  // the revocation finished before sign-out was checked
        QTest::newRow("revoked") << FakeResponse::json(200, R"({"ok":true})") << false << true;
        QTest::newRow("refused") << FakeResponse::json(401, R"({"error":"Unauthorized"})") << false << true;
        QTest::newRow("connection reset") << FakeResponse::reset() << false << true;
        FakeResponse silent = FakeResponse::json(200, "{}");
        // Ten minutes, far longer than the test waits, so the revocation is still open when the
        // checks run.
        silent.delayMs = 600000;
        QTest::newRow("server never answers") << silent << false << false;
        QTest::newRow("store cannot be cleared") << FakeResponse::json(200, "{}") << true << true;
    }
    void signOutEndsTheSessionWhateverTheServerDoes()
    {
        QFETCH(FakeResponse, answer);
        QFETCH(bool, storeFails);
        QFETCH(bool, answered);
        SessionRig rig;
        QVERIFY(settle([&] { return rig.root.ready() && rig.location() == u"/login"; }));
        rig.signInWithCode("tok-1");
        QVERIFY(settle([&] { return rig.location() == u"/tickets"; }));
        // Done only after signing in, which needs to write the token file. The folder is given a
        // child so that it is not empty and cannot be removed in the file's place.
        if (storeFails) {
            // A folder where the token file was: removing it fails.
            QVERIFY(QFile::remove(rig.dir.filePath("token")));
            QVERIFY(QDir(rig.dir.path()).mkpath("token/inside"));
        }
        // Queued after the sign-in has used up its own answer, so this one goes to the revocation.
        // The counter also starts here and sees nothing of the sign-in.
        rig.server->enqueue(answer);
        int unauthorized = 0;
        hooks::onUnauthorized = [&] { ++unauthorized; };

        rig.root.signOut();
        QVERIFY(settle([&] { return rig.location() == u"/login"; }));
        QVERIFY(!rig.auth.signedIn());
        // Holds in each row, also where the token file could not be deleted: the session must read
        // as gone even then.
        QCOMPARE(runUntilDone(rig.storage.getToken()), std::nullopt);
        QCOMPARE(runUntilDone(rig.storage.getUser()), std::nullopt);
        // The server was told, with the token the session had.
        // (Qt sends a request again once when the connection drops before an answer.)
        QVERIFY(settle([&] { return rig.server->requests().size() >= 2; }));
        // Request 0 was the sign-in and request 1 is the first attempt at revoking. The header
        // must still carry tok-1 although the store no longer returns a token.
        const RecordedRequest& revoke = rig.server->requests()[1];
        QCOMPARE(revoke.method, QByteArray("POST"));
        QCOMPARE(revoke.path, QByteArray("/api/logout"));
        QCOMPARE(revoke.header("Authorization"), QByteArray("Bearer tok-1"));
        if (!answered)
            QCOMPARE(rig.backend.revocationsInFlight(), 1);  // signed out without waiting for it
        else
            QVERIFY(settle([&] { return rig.backend.revocationsInFlight() == 0; }));
        // A refused revocation is no news: it must not start another sign-out.
        QCOMPARE(unauthorized, 0);
    }

    // Differs from the reset row in that no connection is made at all, so there is no request to
    // inspect. The failed call must still be counted down, or the last check would time out.
    void signOutWithADeadServerStillEnds()
    {
        SessionRig rig;
        QVERIFY(settle([&] { return rig.root.ready() && rig.location() == u"/login"; }));
        rig.signInWithCode("tok-2");
        QVERIFY(settle([&] { return rig.location() == u"/tickets"; }));
        rig.server.reset();  // nothing listens on its port any more
        rig.root.signOut();
        QVERIFY(settle([&] { return rig.location() == u"/login"; }));
        QVERIFY(!rig.auth.signedIn());
        QVERIFY(settle([&] { return rig.backend.revocationsInFlight() == 0; }));
    }
};

QTEST_MAIN(TestSessionFlow)
#include "test_session_flow.moc"
