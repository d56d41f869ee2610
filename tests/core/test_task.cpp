/*
 * Runs lazy coroutine tasks and their awaiters against a Qt event loop and checks order, results,
 * errors and cancellation. Small coroutines record their progress with note(), which writes
 * through gLog into the fixture's log, and tests compare that log with an expected sequence. A
 * task is driven either by runUntilDone(), which returns its value or rethrows its exception, or
 * by start(), which reports through callbacks. The sleeper tests take time from a ManualClock, so
 * a sleep times out when the test calls advance() rather than as real time passes.
 */
#include "async/await.h"
#include "manual_clock.h"
#include "async/task.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

using namespace corvane;

namespace {

// Non-owning pointer to the fixture's log, null until init() sets it, so note() must not run
// before then.
std::vector<QString>* gLog = nullptr;
void note(const QString& s)
{
    gLog->push_back(s);
}

// Never suspends, so once started it finishes before control returns to the caller.
Task<int> answer(int v)
{
    note(QString("answer %1").arg(v));
    co_return v;
}

Task<int> sumOfTwo()
{
    note("sum start");
    const int a = co_await answer(1);
    co_await nextMicrotask();
    const int b = co_await answer(2);
    note("sum end");
    co_return a + b;
}

// Suspends before throwing, so the exception is raised on a later turn of the event loop and a
// caller of start() gets control back first.
Task<int> failing()
{
    co_await nextMicrotask();
    throw std::runtime_error("boom");
}

Task<QString> catches()
{
    try {
        co_await failing();
    } catch (const std::exception& e) {
        co_return QString("caught %1").arg(e.what());
    }
    co_return QString("not reached");
}

// Yields true when wake() ended the sleep and false when the time ran out. The coroutine frame
// holds a reference to the sleeper, which must therefore outlive it.
Task<bool> sleepFor(Sleeper& sleeper, qint64 ms)
{
    const bool woken = co_await sleeper.sleep(ms);
    note(woken ? "woken" : "slept");
    co_return woken;
}

// Lives as a local in a coroutine and reports through the flag when that coroutine's frame is
// unwound. The flag must outlive the frame.
struct Probe {
    bool* destroyed;
    ~Probe() { *destroyed = true; }
};

Task<> ownedWork(Sleeper& sleeper, bool* localsDestroyed, bool* bodyResumed)
{
    Probe probe{localsDestroyed};
    try {
        // The wait sits inside the try so that a cancellation derived from std::exception would be
        // caught here, leave a log entry and go on to set bodyResumed.
        co_await sleeper.sleep(1000);
    } catch (const std::exception&) {
        note("std::exception handler ran");  // cancellation must pass through these
    }
    *bodyResumed = true;
}

// Adds a second level to the chain: if the inner task were to end normally after a cancellation,
// the log would show it.
Task<> outer(Sleeper& sleeper, bool* localsDestroyed, bool* bodyResumed)
{
    co_await ownedWork(sleeper, localsDestroyed, bodyResumed);
    note("outer continued");
}

}  // namespace

class TestTask : public QObject {
    Q_OBJECT
    std::vector<QString> log;

private slots:
    void init()
    {
        // QtTest uses one fixture object for all its test functions, so entries from the previous
        // test would otherwise remain.
        log.clear();
        gLog = &log;
    }

    void lazyStartAndOrdering()
    {
        Task<int> t = sumOfTwo();
        QVERIFY(log.empty());  // nothing runs before it is started or awaited
        QCOMPARE(runUntilDone(std::move(t)), 3);
        QCOMPARE(log, (std::vector<QString>{"sum start", "answer 1", "answer 2", "sum end"}));
    }

    void microtaskRunsAfterQueuedWork()
    {
        std::vector<QString> order;
        // Posted before the coroutine starts, yet it can run only when the event loop turns. The
        // body therefore logs "start" first, then queues its continuation behind this call.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [&] { order.push_back("queued before"); }, Qt::QueuedConnection);
        // The captures live in the lambda object, not in the coroutine frame, so the lambda is a
        // named local that outlasts the task.
        auto body = [&]() -> Task<> {
            order.push_back("start");
            co_await nextMicrotask();
            order.push_back("after microtask");
        };
        runUntilDone(body());
        QCOMPARE(order, (std::vector<QString>{"start", "queued before", "after microtask"}));
    }

    void errorsPropagateThroughAwait()
    {
        QCOMPARE(runUntilDone(catches()), QString("caught boom"));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, runUntilDone(failing()));
    }

    void detachedStartReportsOnlyWhileContextLives()
    {
        int values = 0, errors = 0;
        {
            QObject context;
            answer(5).start(&context, [&](int v) { values += v; }, [&](std::exception_ptr) { ++errors; });
            QCOMPARE(values, 5);  // finished synchronously
        }
        auto* context = new QObject;
        failing().start(context, [&](int) { ++values; }, [&](std::exception_ptr) { ++errors; });
        // The task is suspended at its microtask here, so the context dies before the throw. The
        // wait that follows lets the throw happen, and neither callback may fire.
        delete context;
        QTest::qWait(20);
        QCOMPARE(values, 5);
        QCOMPARE(errors, 0);
    }

    void sleeperTimesOutOrWakesEarly()
    {
        ManualClock clock;
        Sleeper sleeper(clock);
        std::optional<bool> result;
        sleepFor(sleeper, 2000).start(nullptr, [&](bool w) { result = w; }, [](std::exception_ptr) {});
        QVERIFY(sleeper.sleeping());
        // One millisecond short of 2000 must leave the sleep pending. The next single millisecond
        // completes it inside advance(), since no event loop runs before the comparison.
        clock.advance(1999);
        QVERIFY(!result);
        clock.advance(1);
        QCOMPARE(result, std::optional<bool>(false));

        result.reset();
        sleepFor(sleeper, 30000).start(nullptr, [&](bool w) { result = w; }, [](std::exception_ptr) {});
        clock.advance(5000);
        sleeper.wake();
        QVERIFY(!result);  // continues from the event loop, not inside wake()
        QTRY_COMPARE(result, std::optional<bool>(true));
        QCOMPARE(clock.pending(), std::size_t(0));  // the timer was cancelled
        QCOMPARE(log, (std::vector<QString>{"slept", "woken"}));
    }

    void wakeWithoutSleepIsForgotten()
    {
        ManualClock clock;
        Sleeper sleeper(clock);
        sleeper.wake();
        std::optional<bool> result;
        sleepFor(sleeper, 100).start(nullptr, [&](bool w) { result = w; }, [](std::exception_ptr) {});
        // Lets the event loop run, so that a remembered wake would have the chance to end the
        // sleep early and set the result.
        QTest::qWait(10);
        QVERIFY(!result);
        clock.advance(100);
        QCOMPARE(result, std::optional<bool>(false));
    }

    void realDelayElapses()
    {
        QElapsedTimer timer;
        timer.start();
        runUntilDone(delay(30));
        // elapsed() counts whole milliseconds, so 29 tolerates one lost to rounding.
        QVERIFY(timer.elapsed() >= 29);
    }

    void destroyedOwnerCancelsWholeChain()
    {
        ManualClock clock;
        Sleeper sleeper(clock);
        bool localsDestroyed = false, bodyResumed = false;
        auto* owner = new QObject;
        // The owner is attached to the outermost task alone, yet its deletion must also unwind the
        // nested task that is actually waiting.
        outer(sleeper, &localsDestroyed, &bodyResumed).withOwner(owner).start();
        QVERIFY(sleeper.sleeping());
        delete owner;
        QTRY_VERIFY(localsDestroyed);
        QVERIFY(!bodyResumed);
        QVERIFY(log.empty());  // neither the std::exception handler nor the outer body ran
        clock.advance(5000);  // the cancelled timer does not resume anything
        QVERIFY(!bodyResumed);
    }

    void ownerDyingAsTheEventArrivesStillCancels()
    {
        ManualClock clock;
        Sleeper sleeper(clock);
        bool localsDestroyed = false, bodyResumed = false;
        auto* owner = new QObject;
        ownedWork(sleeper, &localsDestroyed, &bodyResumed).withOwner(owner).start();
        // No event loop turn separates this from advance(), so the timer resumes a task whose
        // owner is already gone. The body must still not continue.
        delete owner;
        clock.advance(1000);  // fires before the queued cancellation runs
        QTRY_VERIFY(localsDestroyed);
        QVERIFY(!bodyResumed);
    }

    void replyAwaiterAndTimeout()
    {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        // Answers the first connection at once and never answers the second.
        int connections = 0;
        connect(&server, &QTcpServer::newConnection, this, [&] {
            while (QTcpSocket* s = server.nextPendingConnection()) {
                if (++connections == 1) {
                    connect(s, &QTcpSocket::readyRead, s, [s] {
                        s->readAll();
                        // Closing the connection forces the second fetch to open a new one, which
                        // the counter leaves unanswered. A socket kept alive would reply again
                        // through this same handler.
                        s->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
                        s->disconnectFromHost();
                    });
                }
            }
        });
        QNetworkAccessManager nam;
        const QUrl url(QString("http://127.0.0.1:%1/").arg(server.serverPort()));

        auto fetch = [&](std::optional<std::chrono::milliseconds> timeout) -> Task<QString> {
            std::unique_ptr<QNetworkReply> reply(nam.get(QNetworkRequest(url)));
            const bool inTime = co_await waitForReply(reply.get(), timeout);
            // After a timeout the reply reports OperationCanceledError, so the wait also ends the
            // request and does not merely stop waiting.
            co_return inTime ? QString::fromUtf8(reply->readAll()) : QString("timed out: %1").arg(reply->error());
        };
        QCOMPARE(runUntilDone(fetch(std::chrono::seconds(10))), QString("ok"));
        QCOMPARE(runUntilDone(fetch(std::chrono::milliseconds(50))),
                 QString("timed out: %1").arg(QNetworkReply::OperationCanceledError));
    }

    void processExitCodeAndErrorOutput()
    {
        const ProcessResult ok = runUntilDone(runProcess("/bin/sh", {"-c", "echo out; echo err >&2; exit 3"}));
        QVERIFY(ok.started);
        QCOMPARE(ok.exitCode, 3);
        QCOMPARE(ok.standardOutput, QByteArray("out\n"));
        QCOMPARE(ok.standardError, QByteArray("err\n"));

        // A program that cannot be started is reported in the result, with started false and an
        // error text, and not as an exception.
        const ProcessResult missing = runUntilDone(runProcess("/nonexistent/program", {}));
        QVERIFY(!missing.started);
        QVERIFY(!missing.errorString.isEmpty());

        // Arguments are passed as they are: no shell sees them.
        const ProcessResult literal = runUntilDone(runProcess("/bin/echo", {"$(id)", "a;b"}));
        QCOMPARE(literal.standardOutput, QByteArray("$(id) a;b\n"));
    }

    void errorTextOfExceptions()
    {
        QCOMPARE(errorText(std::make_exception_ptr(std::runtime_error("x failed"))), QString("x failed"));
        // A thrown value that is not a std::exception has no message, so a fixed text stands in. A
        // null pointer means no error and gives an empty string.
        QCOMPARE(errorText(std::make_exception_ptr(42)), QString("Unknown error"));
        QCOMPARE(errorText(nullptr), QString());
    }
};

QTEST_GUILESS_MAIN(TestTask)
#include "test_task.moc"
