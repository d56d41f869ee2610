// How the client reads replies and failures, and where it refuses to send the token.
#include "net/api_client.h"
#include "net/api_exception.h"
#include "async/await.h"
#include "fake_http_server.h"
#include "stream_server.h"
#include "hooks.h"
#include "session/secret_store.h"
#include "session/storage.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace corvane;

using Call = std::function<Task<Json>(ApiClient&)>;
// Both types travel through QVariant as columns of the QTest data tables, so the meta-type system
// has to know them before addColumn and QFETCH can use them.
Q_DECLARE_METATYPE(Call)
Q_DECLARE_METATYPE(FakeResponse)

namespace {

// Turns a call without a result into a Task<Json>, so that it fits Call and can share a table with
// the other calls. An exception in the inner task comes out of co_await unchanged; success gives a
// null Json. The task is taken by value, so it lives in the coroutine frame until it has been
// awaited.
Task<Json> done(Task<> task)
{
    co_await std::move(task);
    co_return Json();
}

// The failures table stores these as int and the tests compare them as int, because the enum is
// not registered as a meta type.
enum class Failure { None, Api, Format, Network };

// Runs a call and tells what kind of failure it ended in, with its text.
template <typename T>
std::pair<Failure, QString> outcome(Task<T> task)
{
    try {
        // The result itself is dropped, since only the kind of ending matters here. An exception
        // of a type not caught below passes through to the test.
        runUntilDone(std::move(task));
        return {Failure::None, {}};
    } catch (const ApiException& e) {
        // text() carries the status as well as the message, for example "ApiException(404): Ticket
        // not found"; message() would give only the second half.
        return {Failure::Api, e.text()};
    } catch (const JsonError& e) {
        return {Failure::Format, QString::fromUtf8(e.what())};
    } catch (const NetworkError& e) {
        return {Failure::Network, QString::fromUtf8(e.what())};
    }
}

}  // namespace

// Each test or data row runs against its own server and client, built in init() and torn down in
// cleanup(). The directory is shared by the whole run, so the stored token is written again each
// time. Replies are queued on the server before the call that consumes them.
class TestApiReplies : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // Declared before the server and the client, so it is destroyed after them; the client is
    // built on this object and needs it for as long as it lives.
    std::unique_ptr<Storage> storage;
    std::unique_ptr<FakeHttpServer> server;
    std::unique_ptr<ApiClient> api;
    // Counts how often the unauthorized hook fired in the current test or row.
    int unauthorized = 0;

private slots:
    void init()
    {
        storage = std::make_unique<Storage>(dir.path(), std::make_unique<FileSecretStore>(dir.filePath("token")));
        // The token must be stored before a call is made. Its text, "tok", is also what the plain
        // HTTP test looks for in the error message.
        runUntilDone(storage->saveToken("tok"));
        server = std::make_unique<FakeHttpServer>();
        api = std::make_unique<ApiClient>(server->baseUrl(), *storage);
        unauthorized = 0;
        // The hook is global and captures this, so it would outlive the test object's use of it if
        // cleanup() did not clear it.
        hooks::onUnauthorized = [this] { ++unauthorized; };
    }

    void cleanup()
    {
        hooks::onUnauthorized = nullptr;
        // The client goes before the server it talks to, so no request of its own is left open
        // when the server disappears.
        api.reset();
        server.reset();
    }

    // Rows give the call, the raw reply and the expected result as text. Calls that return an
    // object put any other JSON value under "data"; calls that return a list do the reverse and
    // turn an unfitting reply into an empty list.
    void successShapes_data()
    {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QByteArray>("result");
        auto object = [](ApiClient& a) { return a.getTicket(1); };
        auto list = [](ApiClient& a) { return a.getList("/api/tenants"); };
        // The keys are deliberately not in alphabetical order: the result must keep "b" before
        // "a", so a Json type that sorts its keys would fail this row.
        QTest::newRow("object as is") << Call(object) << QByteArray(R"({"b":1,"a":2})") << QByteArray(R"({"b":1,"a":2})");
        QTest::newRow("array wrapped in data") << Call(object) << QByteArray("[1,2]") << QByteArray(R"({"data":[1,2]})");
        QTest::newRow("text wrapped in data") << Call(object) << QByteArray(R"("ok")") << QByteArray(R"({"data":"ok"})");
        QTest::newRow("null wrapped in data") << Call(object) << QByteArray("null") << QByteArray(R"({"data":null})");
        QTest::newRow("list as is") << Call(list) << QByteArray(R"([{"id":1}])") << QByteArray(R"([{"id":1}])");
        // An object in place of a list is no error here; the caller gets [] and cannot tell it
        // from a list that was really empty.
        QTest::newRow("object where a list is expected") << Call(list) << QByteArray(R"({"id":1})") << QByteArray("[]");
        // Only the array under "apps" reaches the caller; "range" is dropped. A missing array, as
        // in the next row, and a null one, as in the suggestions row, both become [].
        QTest::newRow("breakdown apps") << Call([](ApiClient& a) { return a.getActivityBreakdown({}, {}); })
                                        << QByteArray(R"({"apps":[{"app":"x"}],"range":{}})")
                                        << QByteArray(R"([{"app":"x"}])");
        QTest::newRow("breakdown without apps") << Call([](ApiClient& a) { return a.getActivityBreakdown({}, {}); })
                                                << QByteArray("{}") << QByteArray("[]");
        QTest::newRow("suggestions null") << Call([](ApiClient& a) { return a.getWorklogSuggestions({}, {}); })
                                          << QByteArray(R"({"suggestions":null})") << QByteArray("[]");
    }

    void successShapes()
    {
        QFETCH(Call, call);
        QFETCH(QByteArray, reply);
        QFETCH(QByteArray, result);
        server->enqueue(FakeResponse::json(200, reply));
        // The comparison is made on the serialised text, so key order counts as well as the
        // values.
        QCOMPARE(dumpJson(runUntilDone(call(*api))), result);
        QCOMPARE(unauthorized, 0);
    }

    // The text column is a prefix, not the whole message, because the parser's details may follow
    // it. Network rows leave it empty, since that wording comes from below the client. The last
    // column is the number of hook calls expected.
    void failures_data()
    {
        QTest::addColumn<Call>("call");
        QTest::addColumn<FakeResponse>("reply");
        QTest::addColumn<int>("failure");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("hookCalls");

        const Call get = [](ApiClient& a) { return a.getTicket(1); };
        const Call list = [](ApiClient& a) { return a.getUsers(""); };
        const Call del = [](ApiClient& a) { return done(a.deleteTicket(1)); };
        auto row = [](const char* name, Call call, FakeResponse reply, Failure failure, const char* text, int hooks) {
            QTest::newRow(name) << call << reply << int(failure) << QString::fromUtf8(text) << hooks;
        };

        row("server error text", get, FakeResponse::json(404, R"({"error":"Ticket not found"})"), Failure::Api,
            "ApiException(404): Ticket not found", 0);
        // Two things fire the hook: status 401, whatever its error text, or the error text
        // "unauthorized" in any letter case under another status. So 403 with "Unauthorized"
        // counts once, while 404 with "Ticket not found" does not count.
        row("403 unauthorized text fires the hook", get, FakeResponse::json(403, R"({"error":"Unauthorized"})"),
            Failure::Api, "ApiException(403): Unauthorized", 1);
        row("unauthorized text in any case", get, FakeResponse::json(400, R"({"error":"UNAUTHORIZED"})"),
            Failure::Api, "ApiException(400): UNAUTHORIZED", 1);
        row("401 without error text", get, FakeResponse::json(401, "{}"), Failure::Api,
            "ApiException(401): Unknown error", 1);
        // An error value that is not a string is shown as compact JSON. Null, or a body that is
        // not an object, gives "Unknown error" instead, as the next two rows show.
        row("error object in text form", get, FakeResponse::json(500, R"({"error":{"code":5}})"), Failure::Api,
            R"(ApiException(500): {"code":5})", 0);
        row("error null", get, FakeResponse::json(500, R"({"error":null})"), Failure::Api,
            "ApiException(500): Unknown error", 0);
        row("error body an array", get, FakeResponse::json(500, "[1]"), Failure::Api,
            "ApiException(500): Unknown error", 0);
        row("list endpoint error", list, FakeResponse::json(401, R"({"error":"Session expired"})"), Failure::Api,
            "ApiException(401): Session expired", 1);
        // The empty body is reported as unreadable even though 204 is a success status, so a
        // delete needs a JSON reply to succeed.
        row("empty 204 to a delete", del, FakeResponse::json(204, ""), Failure::Format,
            "Unreadable reply from the server (HTTP 204): Invalid JSON: the reply is empty", 0);
        row("HTML error page", get,
            FakeResponse::withHeader(502, "<html><body>Bad Gateway</body></html>", "Content-Type", "text/html"),
            Failure::Format, "Unreadable reply from the server (HTTP 502): Invalid JSON", 0);
        // The body is parsed before the status is judged. A 401 whose body is not JSON therefore
        // ends as a format failure and leaves the hook alone, so a proxy's error page cannot end
        // the session.
        row("401 with HTML does not sign out", get, FakeResponse::json(401, "<h1>401</h1>"), Failure::Format,
            "Unreadable reply from the server (HTTP 401): Invalid JSON", 0);
        // Here the HTTP reply is complete and only its JSON breaks off, which makes it a format
        // failure. In the "cut short" rows the transfer itself ends early, and that is a network
        // failure even with status 200.
        row("truncated JSON", get, FakeResponse::json(200, R"({"id":1,"title":)"), Failure::Format,
            "Unreadable reply from the server (HTTP 200): Invalid JSON", 0);
        row("connection reset", get, FakeResponse::reset(), Failure::Network, "", 0);
        row("body cut short", get, FakeResponse::partial(200, R"({"id":1,"title":"x"})", 6), Failure::Network, "", 0);
        row("list body cut short", list, FakeResponse::partial(200, R"([{"id":1}])", 3), Failure::Network, "", 0);
    }

    void failures()
    {
        QFETCH(Call, call);
        QFETCH(FakeResponse, reply);
        QFETCH(int, failure);
        QFETCH(QString, text);
        QFETCH(int, hookCalls);
        server->enqueue(reply);
        // Qt's HTTP layer re-sends a request once when the connection drops before any answer.
        if (reply.kind == FakeResponse::Kind::Reset)
            server->setDefault(reply);
        const auto [kind, what] = outcome(call(*api));
        QCOMPARE(int(kind), failure);
        QVERIFY2(what.startsWith(text), qPrintable(what));
        // An empty prefix matches any text, so this check is what gives the network rows a
        // meaning: some message must be there.
        QVERIFY(!what.isEmpty());
        QCOMPARE(unauthorized, hookCalls);
    }

    void oversizedRepliesAreRefusedUnread_data()
    {
        QTest::addColumn<bool>("announced");  // the length is given up front
        QTest::newRow("announced length") << true;
        QTest::newRow("endless chunked body") << false;
    }
    // Covers both ways to learn that a reply is too large: from the Content-Length header, before
    // any body is read, and by counting while a chunked body without a stated length arrives. Both
    // must end in the same message.
    void oversizedRepliesAreRefusedUnread()
    {
        QFETCH(bool, announced);
        StreamServer endless;
        std::unique_ptr<ApiClient> client;
        if (announced) {
            // Announces 300 MB, sends almost nothing: the head alone is enough to refuse it.
            server->enqueue(FakeResponse::withHeader(200, "{}", "Content-Length", "314572800"));
        } else {
            endless.script({200, "[", StreamServer::End::Endless});
            // The usual client is bound to the other server's address, so the streaming server
            // needs its own. It is assigned to a pointer declared after the server and is
            // therefore destroyed first.
            client = std::make_unique<ApiClient>(endless.baseUrl(), *storage);
        }
        ApiClient& target = client ? *client : *api;
        const auto [kind, what] = outcome(target.getTicket(1));
        QCOMPARE(int(kind), int(Failure::Network));
        QCOMPARE(what, QString("The server's reply is larger than 32 MiB; it was not read"));
        if (!announced) {
            // The client hung up near the limit instead of reading on to the server's bound.
            QTRY_COMPARE(endless.openStreams(), 0);
            // The server counts what it has sent, not what the client has read, so data still in
            // socket buffers is included. The extra 16 MiB leaves room for that: with the 32 MiB
            // named in the message, the bound is 48 MiB.
            QVERIFY2(endless.fillerSent() < ApiClient::kMaxReplyBytes + 16 * 1024 * 1024,
                     qPrintable(QString::number(endless.fillerSent())));
        }
    }

    void logoutGivesUpOnASilentServer()
    {
        FakeResponse silent = FakeResponse::json(200, "{}");
        // Ten minutes, far beyond the 5 second limit, so the client's timeout is what ends the
        // call. The test really waits those seconds.
        silent.delayMs = 600000;
        server->enqueue(silent);
        const auto [kind, what] = outcome(api->logout("tok-9"));
        QCOMPARE(int(kind), int(Failure::Network));
        QCOMPARE(what, QString("The server did not answer within 5 seconds"));
        // The header carries the token passed to logout(), not the stored "tok", so the call does
        // not depend on what storage holds at that moment.
        QCOMPARE(server->requests().last().header("Authorization"), QByteArray("Bearer tok-9"));
    }

    void apiExceptionCarriesStatusAndMessage()
    {
        server->enqueue(FakeResponse::json(422, R"({"error":"Title required"})"));
        try {
            runUntilDone(api->createTicket({.title = ""}));
            QFAIL("expected an ApiException");
        } catch (const ApiException& e) {
            QCOMPARE(e.statusCode(), 422);
            QCOMPARE(e.message(), QString("Title required"));
            // std::current_exception() returns the exception only while it is being handled, so
            // this has to stay inside the catch block.
            QCOMPARE(errorText(std::current_exception()), QString("ApiException(422): Title required"));
        }
    }

    // The flag is read directly after the exception was caught, with no turn of the event loop in
    // between. If it is true, the hook ran before the error reached the caller.
    void hookIsCalledBeforeTheCallerSeesTheError()
    {
        bool hookFirst = false;
        hooks::onUnauthorized = [&] { hookFirst = true; };
        server->enqueue(FakeResponse::json(401, "{}"));
        QVERIFY_THROWS_EXCEPTION(ApiException, runUntilDone(api->getDashboard()));
        QVERIFY(hookFirst);
    }

    void unsetHookIsSkipped()
    {
        hooks::onUnauthorized = nullptr;
        server->enqueue(FakeResponse::json(401, "{}"));
        // Calling an empty hook would end in something other than an ApiException, so this also
        // shows that the client tests the hook first.
        QVERIFY_THROWS_EXCEPTION(ApiException, runUntilDone(api->getDashboard()));
    }

    void connectionRefused()
    {
        quint16 closedPort = 0;
        {
            // The server lives just long enough to be given a port. Once the scope ends nothing
            // listens there, which makes a refused connection very likely without a hard-coded
            // port.
            FakeHttpServer gone;
            closedPort = gone.port();
        }
        ApiClient nowhere(QStringLiteral("http://127.0.0.1:%1").arg(closedPort), *storage);
        const auto [kind, what] = outcome(nowhere.getTicket(1));
        QCOMPARE(int(kind), int(Failure::Network));
        QVERIFY2(what.contains("refused", Qt::CaseInsensitive), qPrintable(what));
    }

    // HTTPS is accepted for any host, with or without a port, as long as no user info is present.
    // Plain HTTP is accepted only for this machine: 127.x.x.x, ::1 or exactly "localhost" in any
    // letter case.
    void safeBaseUrls_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("safe");
        QTest::newRow("https") << "https://desk.corvane.it" << true;
        QTest::newRow("https with port") << "https://desk.corvane.it:8443" << true;
        QTest::newRow("http loopback v4") << "http://127.0.0.1:8080" << true;
        QTest::newRow("http loopback range") << "http://127.3.4.5" << true;
        QTest::newRow("http loopback v6") << "http://[::1]:8080" << true;
        QTest::newRow("http localhost") << "http://localhost:3000" << true;
        QTest::newRow("http LOCALHOST") << "HTTP://LOCALHOST" << true;
        QTest::newRow("http remote") << "http://desk.corvane.it" << false;
        QTest::newRow("http private address") << "http://192.168.1.10" << false;
        // The host must be a loopback address as a whole; a name that merely starts with one is
        // remote. A test on the beginning of the string would let this row and the next one
        // through.
        QTest::newRow("http loopback-looking name") << "http://127.0.0.1.evil.example" << false;
        QTest::newRow("http localhost subdomain") << "http://localhost.evil.example" << false;
        QTest::newRow("http any address") << "http://0.0.0.0" << false;
        QTest::newRow("user info") << "https://user:pw@desk.corvane.it" << false;
        QTest::newRow("other scheme") << "ftp://127.0.0.1" << false;
        QTest::newRow("no host") << "https://" << false;
        QTest::newRow("empty") << "" << false;
    }

    void safeBaseUrls()
    {
        QFETCH(QString, url);
        QFETCH(bool, safe);
        QCOMPARE(ApiClient::isSafeBaseUrl(url), safe);
    }

    void plainHttpElsewhereIsRefusedBeforeSending()
    {
        // Nothing listens there; the refusal must come before any lookup or connection.
        ApiClient remote("http://desk.corvane.invalid", *storage);
        // The .invalid ending is reserved and never resolves, so a lookup would fail with another
        // text than the one about HTTPS expected below.
        const auto [kind, what] = outcome(remote.getTickets("all"));
        QCOMPARE(int(kind), int(Failure::Network));
        QVERIFY2(what.contains("must use HTTPS"), qPrintable(what));
        QVERIFY(!what.contains("tok"));
        // Asking for a login code comes before there is a session, yet the address rule applies to
        // it in the same way.
        const auto [loginKind, loginWhat] = outcome(remote.requestLoginCode("a@b.it"));
        QCOMPARE(int(loginKind), int(Failure::Network));
    }

    void redirectToAnotherOriginIsNotFollowed_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("301") << 301;
        QTest::newRow("302") << 302;
        QTest::newRow("307") << 307;
        QTest::newRow("308") << 308;
    }

    void redirectToAnotherOriginIsNotFollowed()
    {
        QFETCH(int, status);
        // Both servers run on the same host, so only the port differs; that is enough to make it
        // another origin.
        FakeHttpServer other;
        const QByteArray target = other.baseUrl().toUtf8() + "/api/tickets/1";
        server->enqueue(FakeResponse::withHeader(status, "{}", "Location", target));
        const auto [kind, what] = outcome(api->getTicket(1));
        QCOMPARE(int(kind), int(Failure::Network));
        QVERIFY2(what.contains("redirected") && what.contains(other.baseUrl()), qPrintable(what));
        QCOMPARE(server->requests().size(), 1);
        // No request at all may arrive here, since a followed redirect could carry the
        // Authorization header along.
        QCOMPARE(other.requests().size(), 0);
    }

    void redirectWithinTheOriginIsFollowed()
    {
        // The relative Location is resolved against the server's own address, so the origin stays
        // the same and the client goes on to the second queued reply.
        server->enqueue(FakeResponse::withHeader(307, "{}", "Location", "/api/tickets/2"));
        server->enqueue(FakeResponse::json(200, R"({"id":2})"));
        const Json reply = runUntilDone(api->getTicket(1));
        QCOMPARE(reply["id"].get<int>(), 2);
        QCOMPARE(server->requests().size(), 2);
        QCOMPARE(server->requests().at(1).path, QByteArray("/api/tickets/2"));
    }

    // Destroying the owner while the request is under way must lead to neither callback, not even
    // the one for errors.
    void ownerGoneWhileWaitingCancelsQuietly()
    {
        FakeResponse slow = FakeResponse::json(200, R"({"id":1})");
        slow.delayMs = 50;
        server->enqueue(slow);
        auto owner = std::make_unique<QObject>();
        bool delivered = false;
        bool failed = false;
        api->getTicket(1).withOwner(owner.get()).start(
            nullptr, [&](Json) { delivered = true; }, [&](std::exception_ptr) { failed = true; });
        // The request has to reach the server before the owner goes, otherwise the test would
        // cancel a call that had not yet been sent.
        QTRY_COMPARE(server->requests().size(), 1);
        owner.reset();
        // Twice the reply's 50 ms delay, so a late delivery would happen while the flags captured
        // by reference still exist.
        QTest::qWait(100);
        QVERIFY(!delivered);
        QVERIFY(!failed);
    }
};

// A QCoreApplication is enough: the tests need an event loop for the network and the tasks, but no
// display. The .moc include must follow because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestApiReplies)
#include "test_api_replies.moc"
