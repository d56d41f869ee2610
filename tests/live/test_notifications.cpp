/*
 * Checks the desktop notification service against a fake server on a test session bus, where
 * server and client have separate connections. Calls to show() end up in the fake server's list of
 * posted notifications; clicks travel back as signals emitted by hand and reach the open-ticket
 * handler. The server object and its name must be registered before the service first calls them,
 * and runUntilDone drives each coroutine to its end. Signals arrive later through the event loop,
 * so their effects are polled for.
 */
#include "async/await.h"
#include "fake_notification_server.h"
#include "platform/notifications.h"
#include "session_bus.h"

#include <QDBusMessage>
#include <QtTest>

using namespace corvane;

namespace {

// The sending connection is a parameter so that a test can emit the same signal as the name's
// owner or as someone else. Argument types form the D-Bus signature, so ids must be passed as
// uint: a plain int would give a different signature.
void emitSignal(QDBusConnection from, const char* name, const QVariantList& args)
{
    QDBusMessage m = QDBusMessage::createSignal("/org/freedesktop/Notifications", "org.freedesktop.Notifications", name);
    m.setArguments(args);
    from.send(m);
}

}  // namespace

class TestNotifications : public QObject {
    Q_OBJECT
private slots:
    void payloads_data()
    {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<qint64>("id");  // -1: none
        QTest::newRow("decimal") << "42" << qint64(42);
        QTest::newRow("empty") << "" << qint64(-1);
        QTest::newRow("text") << "abc" << qint64(-1);
        // Payloads are read strictly as whole decimal numbers: a fraction is refused here, not cut
        // off.
        QTest::newRow("decimal point") << "4.2" << qint64(-1);
        QTest::newRow("hex") << "0x10" << qint64(-1);
        QTest::newRow("inner blank") << "4 2" << qint64(-1);
        // Twenty digits exceed 9223372036854775807, the largest qint64, so overflow yields no id
        // instead of a wrapped one.
        QTest::newRow("too large") << "99999999999999999999" << qint64(-1);
    }
    void payloads()
    {
        QFETCH(QString, payload);
        QFETCH(qint64, id);
        QCOMPARE(ticketIdFromPayload(payload).value_or(-1), id);
        QVERIFY(!ticketIdFromPayload(std::nullopt));
    }

    void postsAndOpensTheClickedTicket()
    {
        SessionBus bus;
        QVERIFY(bus.ok());
        QDBusConnection serverConn = bus.connect("server");
        FakeNotificationServer server;
        // The object is registered before the name, so whoever sees the name can already call it.
        QVERIFY(serverConn.registerObject("/org/freedesktop/Notifications", &server, QDBusConnection::ExportAllSlots));
        QVERIFY(serverConn.registerService("org.freedesktop.Notifications"));

        NotificationService service(bus.connect("client"));
        std::vector<qint64> opened;
        service.setOpenTicketHandler([&](qint64 id) { opened.push_back(id); });
        runUntilDone(service.init());
        // A repeated init() must not ask again, which the count of one below confirms.
        runUntilDone(service.init());
        QCOMPARE(server.capabilityRequests, 1);

        // The service hands out its own ids from 1000, while the fake server's start at 41. This
        // notification is therefore 1000 to the caller and 41 on the bus, the next one 1001 and
        // 42.
        QCOMPARE(runUntilDone(service.show("Nuovo commento · Stampante", "Anna: Fatto", QString("42"))), 1000);
        QCOMPARE(runUntilDone(service.show("Nuovo commento · Ticket", "Qualcuno", std::nullopt)), 1001);
        QCOMPARE(server.posted.size(), 2);
        QCOMPARE(server.posted[0].summary, QString("Nuovo commento · Stampante"));
        QCOMPARE(server.posted[0].body, QString("Anna: Fatto"));
        QVERIFY(server.posted[0].actions.contains("default"));

        // A click on the second one (no payload) does nothing; on the first opens ticket 42.
        emitSignal(serverConn, "ActionInvoked", {uint(42), QString("default")});
        emitSignal(serverConn, "ActionInvoked", {uint(41), QString("default")});
        // This 42 is the ticket from the first payload, reached through server id 41; the click on
        // server id 42 had no payload and added nothing.
        QTRY_COMPARE(opened, (std::vector<qint64>{42}));

        // Only the owner of the notification service name is believed.
        QDBusConnection intruder = bus.connect("intruder");
        // Id and action are the ones that worked before, so only the sender can make the
        // difference. The next signal reverses this: right sender, unknown action.
        emitSignal(intruder, "ActionInvoked", {uint(41), QString("default")});
        emitSignal(serverConn, "ActionInvoked", {uint(41), QString("other-action")});
        // Something that must not happen cannot be polled for, so the test gives both signals real
        // time to arrive.
        QTest::qWait(100);
        QCOMPARE(opened, (std::vector<qint64>{42}));
    }

    void bodyMarkupIsEscaped_data()
    {
        QTest::addColumn<QStringList>("capabilities");
        QTest::addColumn<bool>("initialised");  // false: the server's answer is not known yet
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("delivered");
        // Mixes a link, a local image and an already escaped ampersand. The last must become
        // &amp;amp; so that the reader sees the text exactly as it was written.
        const QString hostile = R"(Eve: <a href="https://x.example">clic</a> <img src='file:///etc/passwd'/> <b>&amp;</b>)";
        const QString escaped = "Eve: &lt;a href=&quot;https://x.example&quot;&gt;clic&lt;/a&gt; "
                                "&lt;img src=&apos;file:///etc/passwd&apos;/&gt; &lt;b&gt;&amp;amp;&lt;/b&gt;";
        const QStringList markup{"actions", "body", "body-markup", "body-hyperlinks", "body-images"};
        QTest::newRow("markup server") << markup << true << hostile << escaped;
        // Until the server's capabilities are known, the service assumes markup and escapes.
        QTest::newRow("answer not known yet") << markup << false << hostile << escaped;
        // Without "body-markup" the server shows the text literally, and escaping would put
        // entities such as &lt; on screen.
        QTest::newRow("plain-text server") << QStringList{"actions", "body"} << true << hostile << hostile;
        QTest::newRow("harmless text unchanged") << markup << true << QString("Anna: Fatto, grazie") << QString("Anna: Fatto, grazie");
    }
    void bodyMarkupIsEscaped()
    {
        QFETCH(QStringList, capabilities);
        QFETCH(bool, initialised);
        QFETCH(QString, body);
        QFETCH(QString, delivered);
        SessionBus bus;
        QVERIFY(bus.ok());
        QDBusConnection serverConn = bus.connect("server");
        FakeNotificationServer server;
        // Set before init(), which is when the service asks for them.
        server.capabilities = capabilities;
        QVERIFY(serverConn.registerObject("/org/freedesktop/Notifications", &server, QDBusConnection::ExportAllSlots));
        QVERIFY(serverConn.registerService("org.freedesktop.Notifications"));
        NotificationService service(bus.connect("client"));
        if (initialised)
            runUntilDone(service.init());
        const QString title = "Nuovo commento · <i>Stampante</i>";
        runUntilDone(service.show(title, body, QString("3")));
        QCOMPARE(server.posted.size(), 1);
        QCOMPARE(server.posted[0].body, delivered);
        QCOMPARE(server.posted[0].summary, title);  // plain text by the protocol: sent as it is
    }

    void payloadsOfUnclosedNotificationsAreBounded()
    {
        SessionBus bus;
        QVERIFY(bus.ok());
        QDBusConnection serverConn = bus.connect("server");
        FakeNotificationServer server;
        QVERIFY(serverConn.registerObject("/org/freedesktop/Notifications", &server, QDBusConnection::ExportAllSlots));
        QVERIFY(serverConn.registerService("org.freedesktop.Notifications"));
        NotificationService service(bus.connect("client"));
        std::vector<qint64> opened;
        service.setOpenTicketHandler([&](qint64 id) { opened.push_back(id); });
        runUntilDone(service.init());
        const int limit = NotificationService::kRememberedPayloads;
        // The server never reports one closed.
        for (int i = 0; i < limit + 50; ++i)
            runUntilDone(service.show("t", "b", QString::number(i)));
        // Posting limit + 50 notifications leaves exactly limit payloads, so the first 50 have
        // been dropped.
        QCOMPARE(service.rememberedPayloads(), limit);
        // Server ids start at 41: the oldest ones were forgotten, the recent ones still open.
        emitSignal(serverConn, "ActionInvoked", {uint(41), QString("default")});
        emitSignal(serverConn, "ActionInvoked", {uint(41 + limit + 49), QString("default")});
        // Payload i belongs to server id 41 + i, and 0 to 49 are forgotten, so this click tests
        // the oldest one kept. The expected list has no 0 because the click on id 41 found
        // nothing.
        emitSignal(serverConn, "ActionInvoked", {uint(41 + 50), QString("default")});
        QTRY_COMPARE(opened, (std::vector<qint64>{limit + 49, 50}));
        // A closed one is dropped at once.
        emitSignal(serverConn, "NotificationClosed", {uint(41 + 60), uint(2)});
        // One below the limit, so the clicks above removed no payload; closing did.
        QTRY_COMPARE(service.rememberedPayloads(), limit - 1);
    }

    void fallsBackWhenNoServerAnswers()
    {
        SessionBus bus;
        QVERIFY(bus.ok());
        NotificationService service(bus.connect("client"));
        // Nobody owns the service name on this bus, so the call fails and the failure reaches the
        // caller as an exception.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, runUntilDone(service.init()));
        QVERIFY(service.initialised());  // a failed init is not retried
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, runUntilDone(service.show("t", "b", std::nullopt)));
        QStringList balloons;
        service.setFallback([&](const QString& t, const QString& b) { balloons << t + "/" + b; });
        // The failed show() above used up id 1000. With a fallback set, the same failure no longer
        // throws; the fallback receives title and body, not the payload.
        QCOMPARE(runUntilDone(service.show("t", "b", QString("1"))), 1001);  // ids are never reused
        QCOMPARE(balloons, QStringList{"t/b"});
    }
};

QTEST_GUILESS_MAIN(TestNotifications)
#include "test_notifications.moc"
