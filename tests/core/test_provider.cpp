/*
 * Checks when a Provider runs its load, how long it keeps the outcome and who is told. A load
 * starts with the first watch, and the Watch handle marks the provider as watched for as long as
 * it lives. Family keeps one provider per key, and AsyncState passes a provider's state on through
 * a Qt signal. Time comes from a manual clock on which each load takes 10, so a test decides
 * exactly when a load ends.
 */
#include "state/async_state.h"
#include "manual_clock.h"
#include "state/provider.h"

#include <QtTest>

using namespace corvane;

namespace {

// A data source that counts its calls and answers when the test releases it.
struct Source {
    ManualClock clock;
    int calls = 0;
    bool fail = false;

    // Takes the key by value: the coroutine goes on after the caller's argument may be gone, and a
    // reference would then dangle.
    Task<QString> load(QString key)
    {
        ++calls;
        // The call number and the failure flag are fixed before the wait, so a later call or a
        // changed flag cannot alter a load already running. The number ends up in the result:
        // "a#2" can only come from the second load.
        const int call = calls;
        const bool shouldFail = fail;
        co_await delay(10, clock);
        if (shouldFail)
            throw std::runtime_error("load failed");
        co_return QString("%1#%2").arg(key).arg(call);
    }
};

}  // namespace

// In each test the Source is declared before the provider, whose callback holds a reference to it,
// and so outlives it.
class TestProvider : public QObject {
    Q_OBJECT
private slots:
    void computedOnFirstWatchAndKept()
    {
        Source src;
        Provider<QString> p([&] { return src.load("a"); });
        QCOMPARE(src.calls, 0);  // lazy
        {
            Watch w = p.watch();
            QCOMPARE(src.calls, 1);
            QVERIFY(p.value().isFirstLoad());
            src.clock.advance(10);
            QCOMPARE(p.value().value(), QString("a#1"));
        }
        Watch again = p.watch();  // kept after the last watch ended
        QCOMPARE(src.calls, 1);
        QCOMPARE(p.value().value(), QString("a#1"));
    }

    void familySharesEqualKeys()
    {
        Source src;
        Family<QString, QString> family([&](const QString& key) { return src.load(key); });
        Watch a1 = family("x").watch();
        Watch a2 = family("x").watch();
        Watch b = family("y").watch();
        // Two watches on "x" share one load and "y" adds another. The counter belongs to the
        // Source, not to the key, which is why "y" later reads "y#2".
        QCOMPARE(src.calls, 2);
        QCOMPARE(&family("x"), &family("x"));
        src.clock.advance(10);
        Watch back = family("x").watch();  // returning to an earlier key makes no request
        QCOMPARE(src.calls, 2);
        QCOMPARE(family("x").value().value(), QString("x#1"));
        QCOMPARE(family("y").value().value(), QString("y#2"));
    }

    void invalidateRecomputesOnceWhenWatched()
    {
        Source src;
        Provider<QString> p([&] { return src.load("a"); });
        int changes = 0;
        Watch w = p.watch([&] { ++changes; });
        src.clock.advance(10);
        QCOMPARE(changes, 1);  // not for the value current at subscription time, once for the data
        p.invalidate();
        // The provider is being watched, so invalidate starts the new load before it returns.
        QCOMPARE(src.calls, 2);
        QVERIFY(p.value().isLoading());
        QCOMPARE(p.value().value(), QString("a#1"));  // last outcome readable while reloading
        src.clock.advance(10);
        QCOMPARE(p.value().value(), QString("a#2"));
        QVERIFY(!p.value().isLoading());
        QCOMPARE(src.calls, 2);
    }

    void invalidateWhileUnwatchedWaitsForNextWatch()
    {
        Source src;
        Provider<QString> p([&] { return src.load("a"); });
        { Watch w = p.watch(); src.clock.advance(10); }
        p.invalidate();
        p.invalidate();
        // Without a watch, invalidate only marks the value as outdated. Two calls therefore cost
        // one load, at the next watch.
        QCOMPARE(src.calls, 1);
        Watch w = p.watch();
        QCOMPARE(src.calls, 2);
    }

    void staleResultIsIgnored()
    {
        // The first load is due at 10. The invalidation at 5 starts a second one, due at 15. At 10
        // "a#1" arrives and is dropped, with the state still loading; at 15 "a#2" is accepted.
        Source src;
        Provider<QString> p([&] { return src.load("a"); });
        Watch w = p.watch();
        src.clock.advance(5);
        p.invalidate();  // the first load is still running
        src.clock.advance(5);  // first load finishes: stale, dropped
        QVERIFY(p.value().isLoading());
        src.clock.advance(5);
        QCOMPARE(p.value().value(), QString("a#2"));
    }

    void errorStaysCachedUntilInvalidated()
    {
        Source src;
        src.fail = true;
        Provider<QString> p([&] { return src.load("a"); });
        { Watch w = p.watch(); src.clock.advance(10); }
        QVERIFY(p.value().hasError());
        QCOMPARE(p.value().error(), QString("load failed"));
        src.fail = false;
        { Watch w = p.watch(); }
        // The source would succeed by now, but watching again does not retry: an error is kept
        // like a value until invalidate is called.
        QCOMPARE(src.calls, 1);
        QVERIFY(p.value().hasError());
        Watch w = p.watch();
        p.invalidate();
        src.clock.advance(10);
        QVERIFY(!p.value().hasError());
        QCOMPARE(p.value().value(), QString("a#2"));
    }

    void autoDisposeRecomputesAfterBeingDropped()
    {
        Source src;
        Provider<QString> p([&] { return src.load("a"); }, /*autoDispose=*/true);
        { Watch w = p.watch(); src.clock.advance(10); }
        // The value is dropped through the event loop, not at the moment the last watch ends, so
        // the test has to wait for it.
        QTRY_VERIFY(!p.value().hasValue());
        Watch w = p.watch();
        QCOMPARE(src.calls, 2);
        src.clock.advance(10);
        QCOMPARE(p.value().value(), QString("a#2"));
    }

    void autoDisposeKeepsValueWhenWatchedAgainInSameTurn()
    {
        Source src;
        Provider<QString> p([&] { return src.load("a"); }, true);
        // The optional lets the test end this watch at a chosen point instead of at the end of the
        // scope.
        std::optional<Watch> w(p.watch());
        src.clock.advance(10);
        w.reset();
        Watch again = p.watch();  // e.g. a screen rebuilt within one event
        // Gives a drop queued by the reset time to run; it must find the provider watched again
        // and leave the value alone.
        QTest::qWait(10);
        QCOMPARE(src.calls, 1);
        QCOMPARE(p.value().value(), QString("a#1"));
    }

    void futureAwaitsTheComputation()
    {
        Source src;
        Provider<QString> p([&] { return src.load("a"); });
        std::optional<QString> got;
        // There is no Watch here: asking for the future is enough to start the load. The error
        // callback does nothing, so a failed load would show as a timeout below.
        p.future().start(nullptr, [&](QString v) { got = v; }, [](std::exception_ptr) {});
        QVERIFY(!got);
        src.clock.advance(10);
        QTRY_COMPARE(got, std::optional<QString>("a#1"));
    }

    void destroyingAProviderMidComputeIsClean()
    {
        Source src;
        auto p = std::make_unique<Provider<QString>>([&] { return src.load("a"); });
        Watch w = p->watch();
        // The watch outlives its provider here, so it must turn inactive and later be destroyed
        // without touching the provider.
        p.reset();
        QTest::qWait(10);  // the queued cancellation runs
        // Reaches the time at which the load would have finished; it must not deliver into the
        // destroyed provider.
        src.clock.advance(10);
        QVERIFY(!w.active());
    }

    void asyncStateMirrorsTheProvider()
    {
        Source src;
        Provider<QString> p([&] { return src.load("a"); });
        AsyncState state;
        QSignalSpy spy(&state, &AsyncState::changed);
        state.bind(&p);
        QVERIFY(state.loading());
        QVERIFY(state.firstLoad());
        src.clock.advance(10);
        QVERIFY(!state.loading());
        QCOMPARE(state.value().toString(), QString("a#1"));
        src.fail = true;
        state.reload();
        QVERIFY(state.loading());
        // A reload is not a first load, because an earlier outcome exists; a screen can keep
        // showing it meanwhile.
        QVERIFY(!state.firstLoad());
        src.clock.advance(10);
        QVERIFY(state.hasError());
        QCOMPARE(state.error(), QString("load failed"));
        // Binding, the data, the reload and the error make four changes. The check is a lower
        // bound, so extra notifications are allowed.
        QVERIFY(spy.count() >= 4);
    }
};

QTEST_GUILESS_MAIN(TestProvider)
#include "test_provider.moc"
