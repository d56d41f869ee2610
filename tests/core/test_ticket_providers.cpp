// Ticket providers and repository against a real HTTP server: caching, mapping and bad replies.
#include "api_rig.h"
#include "fake_http_server.h"
#include "provider_wait.h"
#include "session/secret_store.h"
#include "session/storage.h"
#include "providers/ticket_providers.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace corvane;

// addColumn and QFETCH below carry whole FakeResponse values through Qt's meta-type system, which
// is what this declaration serves.
Q_DECLARE_METATYPE(FakeResponse)

namespace {

// The returned pointer leads into a static buffer that the next call overwrites, so a caller must
// copy the text before asking for another ticket. One arg() call fills both places of %1: id 7
// gives the title "T7".
const char* ticketJson(int id)
{
    static QByteArray text;
    text = QStringLiteral(R"({"id":%1,"title":"T%1","createdAt":"2024-03-07T10:00:00Z"})").arg(id).toUtf8();
    return text.constData();
}

// Keeps the ids in the order given, so a test can tell the server's order from a sorted one. {3,
// 1, 2} gives three tickets in that order and "total":3; an empty list gives an empty array and
// "total":0.
QByteArray ticketsReply(std::initializer_list<int> ids)
{
    QByteArray out = R"({"tickets":[)";
    bool first = true;
    for (int id : ids) {
        if (!first)
            out += ',';
        // Appending copies the characters at once, before the next round overwrites ticketJson's
        // buffer.
        out += ticketJson(id);
        first = false;
    }
    return out + "],\"total\":" + QByteArray::number(int(ids.size())) + "}";
}

}  // namespace

// Each test talks to its own server through its own providers, so the request counts compared
// below are absolute numbers. Provider tests read the cached value or error; the tests that go
// through `repository` get the result of a single call.
class TestTicketProviders : public QObject {
    Q_OBJECT
    std::unique_ptr<ApiRig> rig;
    // Built on rig->api, so it must not outlive the rig. Declaring it after the rig gives the
    // right order on destruction too, as members are destroyed in reverse.
    std::unique_ptr<TicketProviders> providers;

private slots:
    // QtTest calls this before each test function and again for each data row, so no cached reply
    // or recorded request leaks from one row into the next.
    void init()
    {
        rig = std::make_unique<ApiRig>();
        providers = std::make_unique<TicketProviders>(rig->api);
    }

    void cleanup()
    {
        // The providers go first because they were built on the API object that the rig owns.
        providers.reset();
        rig.reset();
    }

    void equalFilterReusesTheListAndInvalidateAsksOnce()
    {
        rig->server.setDefault(FakeResponse::json(200, ticketsReply({3, 1, 2})));
        const TicketFilter filter{"assigned", "open", std::nullopt, std::nullopt};
        Watch first = watchSettled(providers->tickets(filter));
        QCOMPARE(rig->server.requests().size(), 1);
        // The two unset optionals leave no parameter behind, not even an empty one. The comparison
        // is on the raw bytes, so the order of the parameters counts as well.
        QCOMPARE(rig->server.requests().first().query, QByteArray("scope=assigned&page=1&limit=20&status=open"));
        const QList<Ticket>& list = providers->tickets(filter).value().value();
        QCOMPARE(list.size(), 3);
        QCOMPARE(list.at(0).id, 3);  // the server's order

        // A new filter object with equal fields must find the same provider: the lookup goes by
        // value, not by object. The request count and computeCount both staying at 1 show that
        // nothing was fetched or computed again.
        Watch second = watchSettled(providers->tickets(TicketFilter{"assigned", "open", std::nullopt, std::nullopt}));
        QCOMPARE(rig->server.requests().size(), 1);
        QCOMPARE(providers->tickets(filter).computeCount(), 1);

        // Two watches exist on this provider by now, yet invalidating it costs one request, taking
        // the count from 1 to 2.
        providers->tickets(filter).invalidate();
        runUntilDone(settled(&providers->tickets(filter)));
        QCOMPARE(rig->server.requests().size(), 2);

        // Differs from the first filter only in priority and tenant, which is enough for an entry
        // and a request of its own.
        Watch other = watchSettled(providers->tickets(TicketFilter{"assigned", "open", QString("HIGH"), 4}));
        QCOMPARE(rig->server.requests().size(), 3);
        QCOMPARE(rig->server.requests().last().query,
                 QByteArray("scope=assigned&page=1&limit=20&status=open&priority=HIGH&tenantId=4"));
    }

    // The error column holds the start of the message, since the test compares with startsWith. A
    // body that can't be parsed is reported with its HTTP status, even a 200; a body that parses
    // but has the wrong shape is reported with the path to the bad value.
    void badRepliesAreCachedErrorsUntilInvalidated_data()
    {
        QTest::addColumn<FakeResponse>("reply");
        QTest::addColumn<QString>("error");
        QTest::newRow("HTML error page")
            << FakeResponse::withHeader(502, "<html>Bad Gateway</html>", "Content-Type", "text/html")
            << "Unreadable reply from the server (HTTP 502)";
        QTest::newRow("empty 204") << FakeResponse::json(204, "") << "Unreadable reply from the server (HTTP 204)";
        QTest::newRow("truncated JSON") << FakeResponse::json(200, R"({"tickets":[{"id":1,)")
                                        << "Unreadable reply from the server (HTTP 200)";
        QTest::newRow("connection reset") << FakeResponse::reset() << "Connection closed";
        // The first ticket is good and the second has a text id. One bad element fails the whole
        // list, and the index in the path counts from 0.
        QTest::newRow("wrong-typed field")
            << FakeResponse::json(200, R"({"tickets":[{"id":1,"title":"T","createdAt":"2024-03-07T10:00:00Z"},{"id":"2","title":"T","createdAt":"2024-03-07T10:00:00Z"}]})")
            << "tickets[1].id: expected an integer, got a string";
        QTest::newRow("tickets not a list") << FakeResponse::json(200, R"({"tickets":{}})")
                                            << "reply.tickets: expected a list, got an object";
        QTest::newRow("element not an object") << FakeResponse::json(200, R"({"tickets":[1]})")
                                               << "tickets[0]: expected an object, got an integer";
        // Unlike the HTML page, this failure has a JSON body, so its own "error" text reaches the
        // message beside the status.
        QTest::newRow("server refusal") << FakeResponse::json(500, R"({"error":"Database down"})")
                                        << "ApiException(500): Database down";
    }

    void badRepliesAreCachedErrorsUntilInvalidated()
    {
        QFETCH(FakeResponse, reply);
        QFETCH(QString, error);
        rig->server.setDefault(reply);  // a reset is re-sent once by Qt; keep failing
        const TicketFilter filter{"mine", "all", std::nullopt, std::nullopt};
        auto& provider = providers->tickets(filter);
        {
            // This watch ends with the block, so the one made afterwards shows that the error
            // outlives its first watcher.
            Watch w = watchSettled(provider);
            QVERIFY(provider.value().hasError());
            QVERIFY2(provider.value().error().startsWith(error), qPrintable(provider.value().error()));
        }
        // Taken as a baseline rather than assumed to be 1, because the reset row can cost more
        // than one request.
        const qsizetype asked = rig->server.requests().size();
        Watch again = watchSettled(provider);
        QCOMPARE(rig->server.requests().size(), asked);  // the error is kept
        QVERIFY(provider.value().hasError());

        rig->server.setDefault(FakeResponse::json(200, ticketsReply({1})));
        // The good reply set above is seen only after this call; until then the provider goes on
        // holding the error.
        provider.invalidate();
        runUntilDone(settled(&provider));
        QVERIFY(provider.value().hasValue());
        QCOMPARE(provider.value().value().size(), 1);
        QCOMPARE(rig->server.requests().size(), asked + 1);
    }

    void nullTicketsIsAnEmptyList()
    {
        rig->server.setDefault(FakeResponse::json(200, R"({"tickets":null})"));
        QCOMPARE(runUntilDone(providers->repository.getTickets("all")).size(), 0);
        // Called with a scope alone, the repository still sends page 1 and limit 20, but no status
        // parameter.
        QCOMPARE(rig->server.requests().first().query, QByteArray("scope=all&page=1&limit=20"));
    }

    // Each reply is queued just before the watch that asks for it, so requests().last() is the
    // request that the watch caused.
    void detailNotesAndTenants()
    {
        rig->server.enqueue(FakeResponse::json(200, ticketJson(7)));
        Watch detail = watchSettled(providers->ticketDetail(7));
        QCOMPARE(providers->ticketDetail(7).value().value().title, QString("T7"));
        QCOMPARE(rig->server.requests().last().path, QByteArray("/api/tickets/7"));

        // The second note has neither kind nor body. Its kind reads as "info", and the missing
        // body doesn't fail the list.
        rig->server.enqueue(FakeResponse::json(
            200, R"([{"id":2,"kind":"warning","body":"b","createdAt":"2024-03-07T11:00:00Z"},{"id":1,"createdAt":"2024-03-07T10:00:00Z"}])"));
        Watch notes = watchSettled(providers->agentNotes(7));
        const auto& list = providers->agentNotes(7).value().value();
        QCOMPARE(list.size(), 2);
        QCOMPARE(list.at(0).kind, QString("warning"));
        QCOMPARE(list.at(1).kind, QString("info"));
        QCOMPARE(rig->server.requests().last().path, QByteArray("/api/tickets/7/agent-notes"));

        // The label prefers the url, so the first tenant shows "acme" and not "Acme". The second
        // has no url and falls back to its name, with the spaces around it trimmed.
        rig->server.enqueue(FakeResponse::json(200, R"([{"id":1,"url":"acme","name":"Acme"},{"id":2,"name":" Beta "}])"));
        Watch tenants = watchSettled(providers->tenants);
        const auto& options = providers->tenants.value().value();
        QCOMPARE(options.size(), 2);
        QCOMPARE(options.at(0).label, QString("acme"));
        QCOMPARE(options.at(1).label, QString("Beta"));
    }

    void tenantElementsMustBeObjects()
    {
        // The first element is an object with nothing but an id, and the error doesn't point at
        // it; it names index 1, the bare string.
        rig->server.enqueue(FakeResponse::json(200, R"([{"id":1},"x"])"));
        Watch tenants = watchSettled(providers->tenants);
        QCOMPARE(providers->tenants.value().error(), QString("tenants[1]: expected an object, got a string"));
    }

    // Only a JSON true counts as reopened. The text "true" and a missing field both read as false
    // instead of raising an error, unlike a ticket's wrongly typed id.
    void addCommentReadsReopened_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("reopened");
        QTest::newRow("true") << QByteArray(R"({"reopened":true})") << true;
        QTest::newRow("false") << QByteArray(R"({"reopened":false})") << false;
        QTest::newRow("text true") << QByteArray(R"({"reopened":"true"})") << false;
        QTest::newRow("missing") << QByteArray(R"({"id":4})") << false;
    }

    void addCommentReadsReopened()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, reopened);
        rig->server.enqueue(FakeResponse::json(201, reply));
        QCOMPARE(runUntilDone(providers->repository.addComment(3, "x", true)), reopened);
    }

    void createTicketReadsTheCreatedRecord()
    {
        rig->server.enqueue(FakeResponse::json(201, ticketJson(12)));
        // The id can only come from the reply, as the request carries none. Fields left out of the
        // initializer are left out of the body too, and the exact byte comparison also fixes the
        // order of its keys.
        const Ticket t = runUntilDone(providers->repository.createTicket({.title = "T12", .priority = "MEDIUM"}));
        QCOMPARE(t.id, 12);
        QCOMPARE(rig->server.requests().last().body, QByteArray(R"({"title":"T12","priority":"MEDIUM"})"));
    }
};

// Runs on a QCoreApplication, which supplies the event loop that the network replies need without
// a display.
QTEST_GUILESS_MAIN(TestTicketProviders)
#include "test_ticket_providers.moc"
