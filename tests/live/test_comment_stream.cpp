#include "services/comment_stream.h"
#include "manual_clock.h"
#include "session/secret_store.h"
#include "session/storage.h"
#include "stream_server.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace corvane;

namespace {

struct Shown {
    QString title, body;
    std::optional<QString> payload;
};

// A controller wired to a real loopback server, a real store in a temporary folder, a manual
// clock and a recording notifier.
struct Rig {
    QTemporaryDir dir;
    Storage storage{dir.path(), std::make_unique<FileSecretStore>(dir.filePath("token"))};
    ManualClock clock;
    StreamServer server;
    std::vector<Shown> shown;
    int failNotifications = 0;  // the next N notifications fail
    int unauthorized = 0;
    std::unique_ptr<CommentStreamController> controller;

    std::optional<QString> baseUrl;  // the loopback server unless set

    Rig()
    {
        controller = std::make_unique<CommentStreamController>(CommentStreamController::Deps{
            &storage,
            [this] { return baseUrl.value_or(server.baseUrl()); },
            [this](QString t, QString b, std::optional<QString> p) { return notify(t, b, p); },
            [this] { ++unauthorized; },
            &clock,
        });
    }

    Task<int> notify(QString title, QString body, std::optional<QString> payload)
    {
        if (failNotifications > 0) {
            --failNotifications;
            throw std::runtime_error("notification refused");
        }
        shown.push_back({title, body, payload});
        co_return int(shown.size());
    }

    void signIn() { runUntilDone(storage.saveToken("tok-1")); }
    std::optional<QString> cursor() { return runUntilDone(storage.getString("comment_feed_since")); }
};

QByteArray sseEvent(const char* name, const QByteArray& data)
{
    return QByteArray("event: ") + name + "\ndata: " + data + "\n\n";
}

}  // namespace

class TestCommentStream : public QObject {
    Q_OBJECT
private slots:
    void notices_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("payload");  // "-" for none
        QTest::addColumn<bool>("rejected");
        QTest::newRow("full") << R"({"ticketId":12,"ticketTitle":"Stampante","author":"Anna","snippet":"Fatto","createdAt":"t"})"
                              << "Nuovo commento · Stampante" << "Anna: Fatto" << "12" << false;
        QTest::newRow("defaults") << R"({})" << "Nuovo commento · Ticket" << "Qualcuno" << "-" << false;
        QTest::newRow("nulls") << R"({"ticketTitle":null,"author":null,"snippet":null,"ticketId":null})"
                               << "Nuovo commento · Ticket" << "Qualcuno" << "-" << false;
        QTest::newRow("empty snippet") << R"({"author":"Bo","snippet":""})" << "Nuovo commento · Ticket" << "Bo" << "-" << false;
        QTest::newRow("long snippet kept") << R"({"snippet":"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"})"
                                           << "Nuovo commento · Ticket"
                                           << "Qualcuno: xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx" << "-" << false;
        QTest::newRow("decimal id cut") << R"({"ticketId":12.9})" << "Nuovo commento · Ticket" << "Qualcuno" << "12" << false;
        QTest::newRow("numeric title as text") << R"({"ticketTitle":404})" << "Nuovo commento · 404" << "Qualcuno" << "-" << false;
        QTest::newRow("text id") << R"({"ticketId":"12"})" << "" << "" << "" << true;
        QTest::newRow("numeric createdAt") << R"({"createdAt":5})" << "" << "" << "" << true;
        QTest::newRow("not an object") << R"([1,2])" << "" << "" << "" << true;
        QTest::newRow("huge decimal id") << R"({"ticketId":1e300})" << "" << "" << "" << true;
        QTest::newRow("huge integer id") << R"({"ticketId":18446744073709551615})" << "" << "" << "" << true;
        QTest::newRow("not json") << R"(hello)" << "" << "" << "" << true;
    }
    void notices()
    {
        QFETCH(QString, data);
        QFETCH(QString, title);
        QFETCH(QString, body);
        QFETCH(QString, payload);
        QFETCH(bool, rejected);
        try {
            const CommentNotice n = commentNoticeFromEvent(data);
            QVERIFY(!rejected);
            QCOMPARE(n.title, title);
            QCOMPARE(n.body, body);
            QCOMPARE(n.payload.value_or("-"), payload);
        } catch (const std::exception&) {
            QVERIFY(rejected);
        }
    }

    void requestCarriesTokenHeadersAndCursor()
    {
        Rig rig;
        rig.signIn();
        const QByteArray now = "2024-03-07T10:00:00.123+01:00";
        rig.server.script({200, sseEvent("ready", "{\"now\":\"" + now + "\"}"), false});
        rig.controller->start();
        QTRY_COMPARE(rig.server.requests().size(), 1);
        const auto& first = rig.server.requests()[0];
        QCOMPARE(first.method, QByteArray("GET"));
        QCOMPARE(first.target, QByteArray("/api/comment-feed/stream"));  // no query without a cursor
        QCOMPARE(first.header("Authorization"), QByteArray("Bearer tok-1"));
        QCOMPARE(first.header("Accept"), QByteArray("text/event-stream"));
        QCOMPARE(first.header("Cache-Control"), QByteArray("no-cache"));
        QTRY_COMPARE(rig.cursor(), std::optional<QString>(QString::fromLatin1(now)));
        // Healthy stream ended: reconnect after 300 ms with exactly that text.
        QTRY_VERIFY(!rig.controller->connecting());
        rig.clock.advance(300);
        QTRY_COMPARE(rig.server.requests().size(), 2);
        const QUrl url("http://x" + QString::fromLatin1(rig.server.requests()[1].target));
        QCOMPARE(QUrlQuery(url).queryItemValue("since", QUrl::FullyDecoded), QString::fromLatin1(now));
        QCOMPARE(rig.clock.requested().front(), qint64(300));
        rig.controller->stop();
    }

    void retryDelaysGrowThenResetAfterHealthyStream()
    {
        Rig rig;
        rig.signIn();
        for (int i = 0; i < 6; ++i)
            rig.server.script({500, "{}", false});
        rig.server.script({200, sseEvent("ready", "{}"), false});
        rig.server.script({500, "{}", false});
        QSignalSpy ended(rig.controller.get(), &CommentStreamController::attemptEnded);
        rig.controller->start();
        for (int i = 1; i <= 8; ++i) {
            QTRY_COMPARE(ended.count(), i);
            rig.clock.advance(rig.clock.requested().back());
        }
        QCOMPARE(rig.clock.requested(), (std::vector<qint64>{2000, 4000, 8000, 16000, 30000, 30000, 300, 2000}));
        rig.controller->stop();
    }

    void pollsForTokenWithoutContactingServer()
    {
        Rig rig;
        rig.controller->start();
        QTRY_COMPARE(rig.clock.pending(), std::size_t(1));
        rig.clock.advance(3000);
        QTRY_COMPARE(rig.clock.requested().size(), std::size_t(2));
        QCOMPARE(rig.server.requests().size(), 0);
        rig.signIn();
        rig.server.script({500, "{}", false});
        rig.clock.advance(3000);
        QTRY_COMPARE(rig.server.requests().size(), 1);
        QTRY_COMPARE(rig.clock.requested().size(), std::size_t(3));
        QCOMPARE(rig.clock.requested().back(), qint64(2000));  // polls left the retry delay alone
        rig.controller->stop();
    }

    void stopDuringWaitEndsTheLoop()
    {
        Rig rig;
        rig.signIn();
        rig.controller->start();
        QTRY_COMPARE(rig.clock.pending(), std::size_t(1));  // waiting after the failure
        rig.controller->stop();
        QTRY_VERIFY(!rig.controller->loopActive());
        rig.clock.advance(60000);
        QTest::qWait(20);
        QCOMPARE(rig.server.requests().size(), 1);
    }

    void stopClosesAnOpenStreamAtOnce()
    {
        Rig rig;
        rig.signIn();
        rig.server.script({200, sseEvent("ready", "{}"), true});
        rig.controller->start();
        QTRY_COMPARE(rig.server.openStreams(), 1);
        QTRY_VERIFY(rig.cursor() == std::nullopt);  // "ready" without "now" stores nothing
        rig.controller->stop();
        QTRY_COMPARE(rig.server.openStreams(), 0);
        QTRY_VERIFY(!rig.controller->loopActive());
        QCOMPARE(rig.clock.pending(), std::size_t(0));
    }

    void signOutAndInDuringWaitKeepsOneLoop()
    {
        Rig rig;
        rig.signIn();
        rig.server.script({500, "{}", false});
        rig.server.script({200, sseEvent("ready", "{}"), true});
        rig.controller->start();
        QTRY_COMPARE(rig.clock.pending(), std::size_t(1));
        rig.controller->stop();
        rig.controller->start();
        rig.controller->start();
        QTRY_COMPARE(rig.server.requests().size(), 2);  // the wait ended early, one new attempt
        QTRY_COMPARE(rig.server.openStreams(), 1);
        QTest::qWait(50);
        QCOMPARE(rig.server.requests().size(), 2);
        rig.controller->stop();
    }

    void kickDuringWaitConnectsAtOnce()
    {
        Rig rig;
        rig.signIn();
        rig.server.script({500, "{}", false});
        rig.server.script({200, sseEvent("ready", "{}"), true});
        rig.controller->start();
        QTRY_COMPARE(rig.clock.pending(), std::size_t(1));
        rig.controller->kick();
        rig.controller->kick();
        QTRY_COMPARE(rig.server.requests().size(), 2);
        rig.controller->kick();  // while streaming: nothing
        QTest::qWait(50);
        QCOMPARE(rig.server.requests().size(), 2);
        QCOMPARE(rig.server.openStreams(), 1);
        rig.controller->stop();
    }

    void tokenNeverTravelsOverPlainHttpToAnotherHost()
    {
        Rig rig;
        rig.signIn();
        rig.baseUrl = QStringLiteral("http://desk.example.com");
        QSignalSpy ended(rig.controller.get(), &CommentStreamController::attemptEnded);
        rig.controller->start();
        QTRY_COMPARE(ended.count(), 1);
        QCOMPARE(ended[0][0].toBool(), false);  // a failed attempt, retried later
        QCOMPARE(rig.clock.requested(), (std::vector<qint64>{2000}));
        rig.controller->stop();
    }

    void unauthorizedCallsTheHookAndRetries()
    {
        Rig rig;
        rig.signIn();
        rig.server.script({401, "{\"error\":\"Unauthorized\"}", false});
        rig.controller->start();
        QTRY_COMPARE(rig.unauthorized, 1);
        QTRY_COMPARE(rig.clock.requested(), (std::vector<qint64>{2000}));
        rig.controller->stop();
    }

    void cursorAdvancesOnlyAfterTheNotificationWasShown()
    {
        Rig rig;
        rig.signIn();
        rig.failNotifications = 1;
        rig.server.script({200, sseEvent("ready", "{\"now\":\"t0\"}"), true});
        rig.controller->start();
        QTRY_COMPARE(rig.cursor(), std::optional<QString>("t0"));
        rig.server.send(sseEvent("comment", R"({"ticketId":7,"createdAt":"t1"})"));
        rig.server.send(sseEvent("comment", R"({"ticketId":"8","createdAt":"t2"})"));  // bad id: skipped
        rig.server.send(sseEvent("comment", R"({"ticketId":9,"ticketTitle":"Rete","author":"Bo","createdAt":"t3"})"));
        QTRY_COMPARE(rig.shown.size(), std::size_t(1));
        QCOMPARE(rig.shown[0].payload, std::optional<QString>("9"));
        QCOMPARE(rig.shown[0].title, QString("Nuovo commento · Rete"));
        QTRY_COMPARE(rig.cursor(), std::optional<QString>("t3"));
        rig.server.send(sseEvent("cursor", R"({"now":"t4"})"));
        QTRY_COMPARE(rig.cursor(), std::optional<QString>("t4"));
        rig.controller->stop();
    }

    void malformedUtf8FailsTheAttempt()
    {
        Rig rig;
        rig.signIn();
        rig.server.script({200, sseEvent("ready", "{}") + "data: \xff\n\n", false});
        QSignalSpy ended(rig.controller.get(), &CommentStreamController::attemptEnded);
        rig.controller->start();
        QTRY_COMPARE(ended.count(), 1);
        QCOMPARE(ended[0][0].toBool(), false);
        QCOMPARE(rig.clock.requested(), (std::vector<qint64>{2000}));
        rig.controller->stop();
    }

    void destroyingTheControllerMidStreamIsClean()
    {
        Rig rig;
        rig.signIn();
        rig.server.script({200, sseEvent("ready", "{}"), true});
        rig.controller->start();
        QTRY_COMPARE(rig.server.openStreams(), 1);
        rig.controller.reset();
        QTRY_COMPARE(rig.server.openStreams(), 0);
        QTest::qWait(20);
    }
};

QTEST_GUILESS_MAIN(TestCommentStream)
#include "test_comment_stream.moc"
