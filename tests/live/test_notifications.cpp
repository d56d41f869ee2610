#include "async/await.h"
#include "fake_notification_server.h"
#include "platform/notifications.h"
#include "session_bus.h"

#include <QDBusMessage>
#include <QtTest>

using namespace corvane;

namespace {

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
        QTest::newRow("decimal point") << "4.2" << qint64(-1);
        QTest::newRow("hex") << "0x10" << qint64(-1);
        QTest::newRow("inner blank") << "4 2" << qint64(-1);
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
        QVERIFY(serverConn.registerObject("/org/freedesktop/Notifications", &server, QDBusConnection::ExportAllSlots));
        QVERIFY(serverConn.registerService("org.freedesktop.Notifications"));

        NotificationService service(bus.connect("client"));
        std::vector<qint64> opened;
        service.setOpenTicketHandler([&](qint64 id) { opened.push_back(id); });
        runUntilDone(service.init());
        runUntilDone(service.init());
        QCOMPARE(server.capabilityRequests, 1);

        QCOMPARE(runUntilDone(service.show("Nuovo commento · Stampante", "Anna: Fatto", QString("42"))), 1000);
        QCOMPARE(runUntilDone(service.show("Nuovo commento · Ticket", "Qualcuno", std::nullopt)), 1001);
        QCOMPARE(server.posted.size(), 2);
        QCOMPARE(server.posted[0].summary, QString("Nuovo commento · Stampante"));
        QCOMPARE(server.posted[0].body, QString("Anna: Fatto"));
        QVERIFY(server.posted[0].actions.contains("default"));

        // A click on the second one (no payload) does nothing; on the first opens ticket 42.
        emitSignal(serverConn, "ActionInvoked", {uint(42), QString("default")});
        emitSignal(serverConn, "ActionInvoked", {uint(41), QString("default")});
        QTRY_COMPARE(opened, (std::vector<qint64>{42}));

        // Only the owner of the notification service name is believed.
        QDBusConnection intruder = bus.connect("intruder");
        emitSignal(intruder, "ActionInvoked", {uint(41), QString("default")});
        emitSignal(serverConn, "ActionInvoked", {uint(41), QString("other-action")});
        QTest::qWait(100);
        QCOMPARE(opened, (std::vector<qint64>{42}));
    }

    void fallsBackWhenNoServerAnswers()
    {
        SessionBus bus;
        QVERIFY(bus.ok());
        NotificationService service(bus.connect("client"));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, runUntilDone(service.init()));
        QVERIFY(service.initialised());  // a failed init is not retried
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, runUntilDone(service.show("t", "b", std::nullopt)));
        QStringList balloons;
        service.setFallback([&](const QString& t, const QString& b) { balloons << t + "/" + b; });
        QCOMPARE(runUntilDone(service.show("t", "b", QString("1"))), 1001);  // ids are never reused
        QCOMPARE(balloons, QStringList{"t/b"});
    }
};

QTEST_GUILESS_MAIN(TestNotifications)
#include "test_notifications.moc"
