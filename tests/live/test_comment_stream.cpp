/*
 * Drives the comment stream controller against a scripted loopback server and checks what it
 * requests, stores, shows and waits for. A test queues its server replies first, saves a token,
 * then calls start(); without a token the loop only polls for one. QTRY_ macros run the event loop
 * until sockets and coroutines catch up, while the controller's delays end when a test advances
 * the manual clock. Events go from the server through the controller to the rig's notifier, and
 * the feed position ends up in the store, which is where the tests read it. The parsing tests at
 * the top need none of this and call the event reader directly.
 */
#include "services/comment_stream.h"
#include "manual_clock.h"
#include "session/secret_store.h"
#include "session/storage.h"
#include "stream_server.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace corvane;
using End = StreamServer::End;
// Lets the enum travel in a QVariant, which is how addColumn<End> and QFETCH carry a row's value.
// The macro specialises a Qt template, so it has to stay outside the anonymous namespace below.
Q_DECLARE_METATYPE(StreamServer::End)

namespace {

// One notification that got through. A refused one leaves no entry, so the size of the list counts
// successes only.
struct Shown {
    QString title, body;
    std::optional<QString> payload;
};

// A controller wired to a real loopback server, a real store in a temporary folder, a manual
// clock and a recording notifier.
struct Rig {
    // Members are built in this order and destroyed in reverse: storage needs the folder's path,
    // and the controller holds pointers to storage and clock, so it is declared after them and
    // goes first.
    QTemporaryDir dir;
    Storage storage{dir.path(), std::make_unique<FileSecretStore>(dir.filePath("token"))};
    ManualClock clock;
    StreamServer server;
    std::vector<Shown> shown;
    int failNotifications = 0;  // the next N notifications fail
    bool holdNotifications = false;  // notifications stay pending until released
    // Counted on entry, before any hold or failure, so a test can tell that a notification is
    // pending while shown is still empty.
    int notifyCalls = 0;
    int unauthorized = 0;
    std::vector<qint64> waits;  // every wait of the loop, in order
    std::unique_ptr<CommentStreamController> controller;

    // Read through the constructor's lambda at each call, so a test can set it after the rig is
    // built but has to do so before start().
    std::optional<QString> baseUrl;  // the loopback server unless set

    Rig()
    {
        // The callbacks capture this, so a Rig has to stay at the address where it was built.
        controller = std::make_unique<CommentStreamController>(CommentStreamController::Deps{
            &storage,
            [this] { return baseUrl.value_or(server.baseUrl()); },
            [this](QString t, QString b, std::optional<QString> p) { return notify(t, b, p); },
            [this] { ++unauthorized; },
            &clock,
        });
        // There is no context object, so the connection lasts as long as the controller. The list
        // is declared before the controller and therefore outlives it. Token polls are recorded
        // here as well as retry delays.
        QObject::connect(controller.get(), &CommentStreamController::waiting, [this](qint64 ms) { waits.push_back(ms); });
    }

    // The parameters are taken by value because this is a coroutine: references would point at the
    // calling lambda's own arguments, which are gone once it has returned the task.
    Task<int> notify(QString title, QString body, std::optional<QString> payload)
    {
        ++notifyCalls;
        // Each turn suspends instead of blocking, so the test body can go on, change the session
        // and then clear the flag.
        while (holdNotifications)
            co_await nextMicrotask();
        // Failing comes after the hold and before the entry is recorded. With a count of 1, the
        // first notification throws and the second is shown normally.
        if (failNotifications > 0) {
            --failNotifications;
            throw std::runtime_error("notification refused");
        }
        shown.push_back({title, body, payload});
        co_return int(shown.size());
    }

    // Blocks until the token is stored, so a start() on the next line finds it at once.
    void signIn() { runUntilDone(storage.saveToken("tok-1")); }
    // Reads the store afresh each time, so it shows what a later session would resume from. Empty
    // when no position has been saved.
    std::optional<QString> cursor() { return runUntilDone(storage.getString("comment_feed_since")); }
};

// The blank line at the end is what completes an event; without it the reader would keep waiting
// for more fields. The data must be a single line, since only its start gets the "data: " prefix.
// For "ready" and "{}" the result is "event: ready\ndata: {}\n\n".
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
        // The title takes the ticket's title after the dot, the body joins author and snippet with
        // a colon, and the payload is the ticket id as decimal text.
        QTest::newRow("full") << R"({"ticketId":12,"ticketTitle":"Stampante","author":"Anna","snippet":"Fatto","createdAt":"t"})"
                              << "Nuovo commento · Stampante" << "Anna: Fatto" << "12" << false;
        // Missing fields never reject an event: the title falls back to "Ticket", the author to
        // "Qualcuno", and without a snippet the colon goes too.
        QTest::newRow("defaults") << R"({})" << "Nuovo commento · Ticket" << "Qualcuno" << "-" << false;
        QTest::newRow("nulls") << R"({"ticketTitle":null,"author":null,"snippet":null,"ticketId":null})"
                               << "Nuovo commento · Ticket" << "Qualcuno" << "-" << false;
        QTest::newRow("empty snippet") << R"({"author":"Bo","snippet":""})" << "Nuovo commento · Ticket" << "Bo" << "-" << false;
        QTest::newRow("long snippet kept") << R"({"snippet":"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"})"
                                           << "Nuovo commento · Ticket"
                                           << "Qualcuno: xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx" << "-" << false;
        // A decimal ticket id loses its fraction, 12.9 giving 12, whereas an id sent as text
        // rejects the whole event.
        QTest::newRow("decimal id cut") << R"({"ticketId":12.9})" << "Nuovo commento · Ticket" << "Qualcuno" << "12" << false;
        QTest::newRow("numeric title as text") << R"({"ticketTitle":404})" << "Nuovo commento · 404" << "Qualcuno" << "-" << false;
        QTest::newRow("text id") << R"({"ticketId":"12"})" << "" << "" << "" << true;
        QTest::newRow("numeric createdAt") << R"({"createdAt":5})" << "" << "" << "" << true;
        QTest::newRow("not an object") << R"([1,2])" << "" << "" << "" << true;
        // Both huge ids lie beyond 9223372036854775807, the largest qint64, so they must be
        // refused before any conversion. 18446744073709551615 is a valid unsigned 64-bit value,
        // which makes it the case a careless integer read would let through.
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
            // Reached only if parsing succeeded, so a row that should have been rejected fails
            // here instead of passing unnoticed. Rejected rows can leave their expected texts
            // empty for the same reason.
            QVERIFY(!rejected);
            QCOMPARE(n.title, title);
            QCOMPARE(n.body, body);
            // The dash keeps a missing payload distinct from an empty one.
            QCOMPARE(n.payload.value_or("-"), payload);
        } catch (const std::exception&) {
            QVERIFY(rejected);
        }
    }

    // The ticket and the comment an event names, for the pages: an odd comment id is dropped,
    // never the notice.
    void eventsNameTheirTicketAndComment_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<qint64>("ticketId");  // 0: none
        QTest::addColumn<qint64>("commentId");  // 0: none
        QTest::newRow("both") << R"({"ticketId":12,"commentId":40})" << qint64(12) << qint64(40);
        QTest::newRow("no comment id") << R"({"ticketId":12})" << qint64(12) << qint64(0);
        // The same mistake in ticketId would reject the event; in commentId it costs only the
        // comment id.
        QTest::newRow("comment id as text") << R"({"ticketId":12,"commentId":"40"})" << qint64(12) << qint64(0);
        QTest::newRow("comment id not positive") << R"({"ticketId":12,"commentId":-3})" << qint64(12) << qint64(0);
        // Unlike a decimal ticket id, this is dropped and not cut to 4, because a cut id would
        // point at a different comment.
        QTest::newRow("comment id decimal") << R"({"ticketId":12,"commentId":4.5})" << qint64(12) << qint64(0);
        QTest::newRow("no ticket") << R"({"commentId":40})" << qint64(0) << qint64(40);
    }
    void eventsNameTheirTicketAndComment()
    {
        QFETCH(QString, data);
        QFETCH(qint64, ticketId);
        QFETCH(qint64, commentId);
        const CommentNotice n = commentNoticeFromEvent(data);
        QCOMPARE(n.ticketId.value_or(0), ticketId);
        QCOMPARE(n.commentId.value_or(0), commentId);
    }

    // Each comment of the feed is announced to the pages before its notification is asked for,
    // so a notification that fails still updates the window.
    void commentsAreAnnouncedToThePages()
    {
        Rig rig;
        rig.signIn();
        // This refusal hits ticket 7, whose announcement must still be among those recorded.
        rig.failNotifications = 1;
        QSignalSpy arrived(rig.controller.get(), &CommentStreamController::commentArrived);
        rig.server.script({200, sseEvent("ready", "{\"now\":\"t0\"}"), End::KeepOpen});
        rig.controller->start();
        // Seeing t0 stored proves that the stream is open and "ready" has been handled, so the
        // events sent next have a connection to travel on.
        QTRY_COMPARE(rig.cursor(), std::optional<QString>("t0"));
        rig.server.send(sseEvent("comment", R"({"ticketId":7,"commentId":70,"createdAt":"t1"})"));
        rig.server.send(sseEvent("comment", R"({"createdAt":"t2"})"));  // no ticket: nothing to update
        rig.server.send(sseEvent("comment", R"({"ticketId":9,"createdAt":"t3"})"));
        // Events are handled in order, so once t3 is stored the two before it are finished and the
        // checks below need no polling.
        QTRY_COMPARE(rig.cursor(), std::optional<QString>("t3"));
        QCOMPARE(arrived.size(), 2);
        QCOMPARE(arrived[0], (QVariantList{qint64(7), qint64(70)}));
        // A comment id missing from the event reaches the pages as 0.
        QCOMPARE(arrived[1], (QVariantList{qint64(9), qint64(0)}));
        QCOMPARE(rig.shown.size(), std::size_t(2));  // the first notification failed
        rig.controller->stop();
    }

    void requestCarriesTokenHeadersAndCursor()
    {
        Rig rig;
        rig.signIn();
        // The plus sign matters: left bare in a query it is commonly read as a space, so the
        // cursor must be percent-encoded to come back unchanged.
        const QByteArray now = "2024-03-07T10:00:00.123+01:00";
        rig.server.script({200, sseEvent("ready", "{\"now\":\"" + now + "\"}"), End::Finish});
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
        // The clock moves only after the attempt is over, so the 300 ms count against the
        // reconnect wait.
        rig.clock.advance(300);
        QTRY_COMPARE(rig.server.requests().size(), 2);
        // The recorded target holds only path and query, so a dummy host is put in front to let
        // QUrl parse it. Full decoding turns %2B back into a plus.
        const QUrl url("http://x" + QString::fromLatin1(rig.server.requests()[1].target));
        QCOMPARE(QUrlQuery(url).queryItemValue("since", QUrl::FullyDecoded), QString::fromLatin1(now));
        QCOMPARE(rig.waits.front(), qint64(300));
        rig.controller->stop();
    }

    void retryDelaysGrowThenResetAfterHealthyStream()
    {
        Rig rig;
        rig.signIn();
        for (int i = 0; i < 6; ++i)
            rig.server.script({500, "{}", End::Finish});
        rig.server.script({200, sseEvent("ready", "{}"), End::Finish});
        rig.server.script({500, "{}", End::Finish});
        QSignalSpy ended(rig.controller.get(), &CommentStreamController::attemptEnded);
        rig.controller->start();
        // Each turn lets one attempt end, then moves the clock by exactly the delay announced
        // last, which releases the next attempt.
        for (int i = 1; i <= 8; ++i) {
            QTRY_COMPARE(ended.count(), i);
            rig.clock.advance(rig.waits.back());
        }
        // The delay doubles from 2000 and is capped: 32000 would follow 16000 but becomes 30000,
        // and stays there. The seventh attempt is healthy and waits 300, after which the eighth, a
        // failure, starts from 2000 again.
        QCOMPARE(rig.waits, (std::vector<qint64>{2000, 4000, 8000, 16000, 30000, 30000, 300, 2000}));
        rig.controller->stop();
    }

    void brokenFeedAfterReadyIsAFailedAttempt_data()
    {
        QTest::addColumn<End>("end");
        QTest::newRow("missing last chunk") << End::Cut;
        QTest::newRow("reset") << End::Reset;
    }
    void brokenFeedAfterReadyIsAFailedAttempt()
    {
        QFETCH(End, end);
        Rig rig;
        rig.signIn();
        // Every reply begins with a good "ready", so the rows differ from a healthy stream only in
        // how the connection ends.
        for (int i = 0; i < 4; ++i)
            rig.server.script({200, sseEvent("ready", "{}"), end});
        rig.server.script({200, sseEvent("ready", "{}"), End::Finish});
        QSignalSpy ended(rig.controller.get(), &CommentStreamController::attemptEnded);
        rig.controller->start();
        for (int i = 1; i <= 5; ++i) {
            QTRY_COMPARE(ended.count(), i);
            // The signal's first argument says whether the attempt was healthy, which holds for
            // the fifth one alone.
            QCOMPARE(ended.last()[0].toBool(), i == 5);
            if (i == 1)
                QVERIFY2(rig.controller->lastError().contains("cut"), qPrintable(rig.controller->lastError()));
            rig.clock.advance(rig.waits.back());
        }
        // Only the clean end after "ready" counts as healthy.
        QCOMPARE(rig.waits, (std::vector<qint64>{2000, 4000, 8000, 16000, 300}));
        rig.controller->stop();
    }

    void stopThenStartBeginsWithTheFirstDelay()
    {
        Rig rig;
        rig.signIn();
        QSignalSpy ended(rig.controller.get(), &CommentStreamController::attemptEnded);
        // Nothing is scripted here; the server's answer to an unscripted request counts as a
        // failed attempt, which is all this test needs.
        rig.controller->start();
        QTRY_COMPARE(ended.count(), 1);
        rig.clock.advance(2000);
        QTRY_COMPARE(ended.count(), 2);
        QCOMPARE(rig.waits, (std::vector<qint64>{2000, 4000}));
        rig.controller->stop();  // during the 4-second wait
        rig.controller->start();
        QTRY_COMPARE(ended.count(), 3);
        // The third delay would have been 8000 had the loop simply continued; start() begins the
        // series anew.
        QTRY_COMPARE(rig.waits, (std::vector<qint64>{2000, 4000, 2000}));
        rig.controller->stop();
    }

    void oversizedFeedFailsTheAttempt_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<End>("end");
        QTest::addColumn<QString>("error");
        // About 400,000 bytes spread over lines of some 1000 each: no single line is too long, so
        // only the limit on a whole event can stop it.
        QByteArray hugeEvent = "event: comment\n";
        for (int i = 0; i < 400; ++i)
            hugeEvent += "data: " + QByteArray(1000, 'y') + "\n";
        QTest::newRow("endless line") << sseEvent("ready", "{}") << End::Endless << "line longer than";
        QTest::newRow("huge event") << sseEvent("ready", "{}") + hugeEvent + "\n" << End::Finish << "event larger than";
    }
    void oversizedFeedFailsTheAttempt()
    {
        QFETCH(QByteArray, body);
        QFETCH(End, end);
        QFETCH(QString, error);
        Rig rig;
        rig.signIn();
        rig.server.script({200, body, end});
        QSignalSpy ended(rig.controller.get(), &CommentStreamController::attemptEnded);
        rig.controller->start();
        QTRY_COMPARE(ended.count(), 1);
        QCOMPARE(ended[0][0].toBool(), false);
        QVERIFY2(rig.controller->lastError().contains(error), qPrintable(rig.controller->lastError()));
        QCOMPARE(rig.waits, (std::vector<qint64>{2000}));
        // The oversized event is named "comment", so this also shows that nothing of it was passed
        // on as a notification.
        QVERIFY(rig.shown.empty());
        // The client hung up instead of reading on: the server's filler stopped far below its bound.
        QTRY_COMPARE(rig.server.openStreams(), 0);
        QVERIFY2(rig.server.fillerSent() < 32 * 1024 * 1024, qPrintable(QString::number(rig.server.fillerSent())));
        rig.controller->stop();
    }

    void silentFeedIsDeadLongAfterTheKeepAlive()
    {
        Rig rig;
        rig.signIn();
        rig.server.script({200, sseEvent("ready", R"({"now":"t0"})"), End::KeepOpen});
        QSignalSpy ended(rig.controller.get(), &CommentStreamController::attemptEnded);
        rig.controller->start();
        QTRY_COMPARE(rig.cursor(), std::optional<QString>("t0"));
        const qint64 limit = CommentStreamController::kSilenceLimitMs;
        // With L as the limit, the two long advances add up to 2L - 31000 ms since "ready", but
        // only L - 1000 ms since the "cursor" event. The stream survives only if each event
        // restarts the count.
        rig.clock.advance(limit - 30000);
        rig.server.send(sseEvent("cursor", R"({"now":"t1"})"));
        QTRY_COMPARE(rig.cursor(), std::optional<QString>("t1"));  // heard: the silence starts again
        rig.clock.advance(limit - 1000);
        // Gives an early timeout the chance to be delivered; without it the zero below would prove
        // nothing.
        QCoreApplication::processEvents();
        QCOMPARE(ended.count(), 0);
        QCOMPARE(rig.server.openStreams(), 1);
        // This brings the silence to exactly the limit, which already counts as dead.
        rig.clock.advance(1000);
        QTRY_COMPARE(ended.count(), 1);
        QCOMPARE(ended[0][0].toBool(), false);
        QVERIFY2(rig.controller->lastError().contains("sent nothing"), qPrintable(rig.controller->lastError()));
        QCOMPARE(rig.waits, (std::vector<qint64>{2000}));
        QTRY_COMPARE(rig.server.openStreams(), 0);
        rig.controller->stop();
    }

    void eventOfAStoppedFeedLeavesTheNextSessionsCursorAlone()
    {
        Rig rig;
        rig.signIn();
        // Neither "ready" carries a "now", so any cursor found at the end could only come from the
        // old session's comment.
        rig.server.script({200, sseEvent("ready", "{}"), End::KeepOpen});
        rig.server.script({200, sseEvent("ready", "{}"), End::KeepOpen});
        rig.controller->start();
        QTRY_COMPARE(rig.server.openStreams(), 1);
        rig.holdNotifications = true;
        rig.server.send(sseEvent("comment", R"({"ticketId":7,"createdAt":"old-session"})"));
        // The event's handler is now suspended inside notify(), after asking for the notification
        // and before it could store "old-session".
        QTRY_COMPARE(rig.notifyCalls, 1);
        // Sign-out (the store is cleared) and a quick sign-in while that notification is pending.
        rig.controller->stop();
        runUntilDone(rig.storage.clear());
        rig.signIn();
        rig.controller->start();
        // Released only after the second start(), so the old handler resumes while a new session
        // is running. Its notification still appears, but its position must not reach the store,
        // or the new session would resume from another session's place.
        rig.holdNotifications = false;
        QTRY_COMPARE(rig.shown.size(), std::size_t(1));
        QTRY_COMPARE(rig.server.requests().size(), 2);
        QCOMPARE(rig.cursor(), std::nullopt);
        QVERIFY(!QUrl("http://x" + QString::fromLatin1(rig.server.requests()[1].target)).hasQuery());
        rig.controller->stop();
    }

    void pollsForTokenWithoutContactingServer()
    {
        Rig rig;
        rig.controller->start();
        QTRY_COMPARE(rig.waits.size(), std::size_t(1));
        rig.clock.advance(3000);
        // With no token, each 3000 ms advance ends one poll and leads to another wait, with no
        // request in between.
        QTRY_COMPARE(rig.waits.size(), std::size_t(2));
        QCOMPARE(rig.server.requests().size(), 0);
        // The token is saved in the middle of a wait and is picked up when that poll ends.
        rig.signIn();
        rig.server.script({500, "{}", End::Finish});
        rig.clock.advance(3000);
        QTRY_COMPARE(rig.server.requests().size(), 1);
        QTRY_COMPARE(rig.waits.size(), std::size_t(3));
        QCOMPARE(rig.waits.back(), qint64(2000));  // polls left the retry delay alone
        rig.controller->stop();
    }

    void stopDuringWaitEndsTheLoop()
    {
        Rig rig;
        rig.signIn();
        rig.controller->start();
        QTRY_COMPARE(rig.waits.size(), std::size_t(1));  // waiting after the failure
        rig.controller->stop();
        QTRY_VERIFY(!rig.controller->loopActive());
        // Longer than the largest retry delay of 30000, so any timer that survived stop() would
        // fire now and show up as a second request.
        rig.clock.advance(60000);
        QTest::qWait(20);
        QCOMPARE(rig.server.requests().size(), 1);
    }

    void stopClosesAnOpenStreamAtOnce()
    {
        Rig rig;
        rig.signIn();
        rig.server.script({200, sseEvent("ready", "{}"), End::KeepOpen});
        rig.controller->start();
        QTRY_COMPARE(rig.server.openStreams(), 1);
        QTRY_VERIFY(rig.cursor() == std::nullopt);  // "ready" without "now" stores nothing
        rig.controller->stop();
        QTRY_COMPARE(rig.server.openStreams(), 0);
        QTRY_VERIFY(!rig.controller->loopActive());
        // Stopping must also cancel the timer that watches for silence, not only close the socket.
        QCOMPARE(rig.clock.pending(), std::size_t(0));
    }

    void signOutAndInDuringWaitKeepsOneLoop()
    {
        Rig rig;
        rig.signIn();
        rig.server.script({500, "{}", End::Finish});
        rig.server.script({200, sseEvent("ready", "{}"), End::KeepOpen});
        rig.controller->start();
        QTRY_COMPARE(rig.waits.size(), std::size_t(1));
        // No advance() is made in this test, so the second request can come only from stop() and
        // start() cutting the wait short.
        rig.controller->stop();
        rig.controller->start();
        rig.controller->start();
        QTRY_COMPARE(rig.server.requests().size(), 2);  // the wait ended early, one new attempt
        QTRY_COMPARE(rig.server.openStreams(), 1);
        // A second loop would need real time to connect; checking at once could miss it.
        QTest::qWait(50);
        QCOMPARE(rig.server.requests().size(), 2);
        rig.controller->stop();
    }

    void kickDuringWaitConnectsAtOnce()
    {
        Rig rig;
        rig.signIn();
        rig.server.script({500, "{}", End::Finish});
        rig.server.script({200, sseEvent("ready", "{}"), End::KeepOpen});
        rig.controller->start();
        QTRY_COMPARE(rig.waits.size(), std::size_t(1));
        // The clock stands still here too, so only the kick can end the wait. Two in a row must
        // still give one connection.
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
        // The refusal depends on the host, since the loopback server does receive the token in the
        // other tests.
        rig.baseUrl = QStringLiteral("http://desk.example.com");
        QSignalSpy ended(rig.controller.get(), &CommentStreamController::attemptEnded);
        rig.controller->start();
        QTRY_COMPARE(ended.count(), 1);
        QCOMPARE(ended[0][0].toBool(), false);  // a failed attempt, retried later
        QCOMPARE(rig.waits, (std::vector<qint64>{2000}));
        rig.controller->stop();
    }

    void unauthorizedCallsTheHookAndRetries()
    {
        Rig rig;
        rig.signIn();
        // The rig's hook only counts, so the token stays in place and the loop goes on with the
        // ordinary retry delay.
        rig.server.script({401, "{\"error\":\"Unauthorized\"}", End::Finish});
        rig.controller->start();
        QTRY_COMPARE(rig.unauthorized, 1);
        QTRY_COMPARE(rig.waits, (std::vector<qint64>{2000}));
        rig.controller->stop();
    }

    void cursorAdvancesOnlyAfterTheNotificationWasShown()
    {
        Rig rig;
        rig.signIn();
        rig.failNotifications = 1;
        rig.server.script({200, sseEvent("ready", "{\"now\":\"t0\"}"), End::KeepOpen});
        rig.controller->start();
        QTRY_COMPARE(rig.cursor(), std::optional<QString>("t0"));
        rig.server.send(sseEvent("comment", R"({"ticketId":7,"createdAt":"t1"})"));
        rig.server.send(sseEvent("comment", R"({"ticketId":"8","createdAt":"t2"})"));  // bad id: skipped
        rig.server.send(sseEvent("comment", R"({"ticketId":9,"ticketTitle":"Rete","author":"Bo","createdAt":"t3"})"));
        // Ticket 7 is refused and the bad id is skipped, yet neither ends the stream: ticket 9
        // arrives on the same connection and becomes the first entry.
        QTRY_COMPARE(rig.shown.size(), std::size_t(1));
        QCOMPARE(rig.shown[0].payload, std::optional<QString>("9"));
        QCOMPARE(rig.shown[0].title, QString("Nuovo commento · Rete"));
        // Polled because the position is written after notify() has returned, so the entry in
        // shown appears first.
        QTRY_COMPARE(rig.cursor(), std::optional<QString>("t3"));
        // A "cursor" event moves the position without showing anything.
        rig.server.send(sseEvent("cursor", R"({"now":"t4"})"));
        QTRY_COMPARE(rig.cursor(), std::optional<QString>("t4"));
        rig.controller->stop();
    }

    void malformedUtf8FailsTheAttempt()
    {
        Rig rig;
        rig.signIn();
        // The byte 0xFF never occurs in UTF-8. The reply has a good "ready" and a clean end, so
        // the bad byte alone turns a 300 ms reconnect into a 2000 ms retry.
        rig.server.script({200, sseEvent("ready", "{}") + "data: \xff\n\n", End::Finish});
        QSignalSpy ended(rig.controller.get(), &CommentStreamController::attemptEnded);
        rig.controller->start();
        QTRY_COMPARE(ended.count(), 1);
        QCOMPARE(ended[0][0].toBool(), false);
        QCOMPARE(rig.waits, (std::vector<qint64>{2000}));
        rig.controller->stop();
    }

    void destroyingTheControllerMidStreamIsClean()
    {
        Rig rig;
        rig.signIn();
        rig.server.script({200, sseEvent("ready", "{}"), End::KeepOpen});
        rig.controller->start();
        QTRY_COMPARE(rig.server.openStreams(), 1);
        // Destroyed without stop(), so the destructor itself has to end the loop and close the
        // connection.
        rig.controller.reset();
        QTRY_COMPARE(rig.server.openStreams(), 0);
        // Lets anything still queued for the destroyed controller run before the test ends.
        QTest::qWait(20);
    }
};

// Creates a QCoreApplication, so the event loop works without a display. The include below is
// needed because a Q_OBJECT class defined in a .cpp file has its moc output compiled there.
QTEST_GUILESS_MAIN(TestCommentStream)
#include "test_comment_stream.moc"
