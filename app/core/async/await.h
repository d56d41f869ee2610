#pragma once

#include "clock.h"
#include "task.h"

#include <QByteArray>
#include <QMetaObject>
#include <QProcess>
#include <QStringList>

#include <chrono>
#include <coroutine>
#include <memory>
#include <optional>

class QNetworkReply;

namespace corvane {

namespace detail {

// One suspension of one coroutine: resumed once, by the awaited event or by cancellation when
// the coroutine's owner is destroyed.
class Resumption : public std::enable_shared_from_this<Resumption> {
public:
    Resumption(std::coroutine_handle<> handle, std::shared_ptr<TaskContext> context);
    ~Resumption();
    Resumption(const Resumption&) = delete;
    Resumption& operator=(const Resumption&) = delete;

    bool done() const { return m_done; }
    bool cancelled() const { return m_cancelled; }
    void resume();  // now, on this stack
    void resumeLater();  // from the event loop
    void addConnection(QMetaObject::Connection c) { m_connections.push_back(c); }
    // Arms owner watching; call after the event source has been connected.
    static void watchOwner(const std::shared_ptr<Resumption>& self);

private:
    void disconnectAll();
    void cancelNow();

    std::coroutine_handle<> m_handle;
    std::shared_ptr<TaskContext> m_context;
    std::vector<QMetaObject::Connection> m_connections;
    bool m_done = false;
    bool m_cancelled = false;
};

// Base of the awaitables: handles ownership and cancellation, derived classes connect the event.
template <typename Derived>
struct GuardedAwaiter {
    std::shared_ptr<Resumption> state;

    template <typename P>
    void await_suspend(std::coroutine_handle<P> h)
    {
        state = std::make_shared<Resumption>(h, contextOf(h));
        static_cast<Derived*>(this)->arm(state);
        Resumption::watchOwner(state);
    }
    void checkCancelled() const
    {
        if (state && state->cancelled())
            throw TaskCancelled{};
    }
};

}  // namespace detail

// Resumes when `reply` has finished. With a time-out the reply is aborted when it runs out and the
// result is false; otherwise true. The reply is not deleted.
struct ReplyAwaiter : detail::GuardedAwaiter<ReplyAwaiter> {
    QNetworkReply* reply;
    std::optional<std::chrono::milliseconds> timeout;
    Clock* clock;
    std::shared_ptr<bool> timedOut = std::make_shared<bool>(false);

    bool await_ready() const;
    void arm(const std::shared_ptr<detail::Resumption>& s);
    bool await_resume()
    {
        checkCancelled();
        return !*timedOut;
    }
};
ReplyAwaiter waitForReply(QNetworkReply* reply, std::optional<std::chrono::milliseconds> timeout = std::nullopt,
                          Clock& clock = Clock::system());

// A pause that another call can end early: `co_await sleeper.sleep(ms)` yields true when `wake`
// ended it, false when the time ran out. One sleep at a time per Sleeper.
class Sleeper {
public:
    explicit Sleeper(Clock& clock = Clock::system()) : m_clock(clock) {}
    ~Sleeper();
    Sleeper(const Sleeper&) = delete;
    Sleeper& operator=(const Sleeper&) = delete;

    struct Awaiter : detail::GuardedAwaiter<Awaiter> {
        Sleeper* sleeper;
        qint64 ms;
        bool await_ready() const { return false; }
        void arm(const std::shared_ptr<detail::Resumption>& s);
        bool await_resume();
    };

    Awaiter sleep(qint64 ms) { return Awaiter{{}, this, ms}; }
    // Ends the current sleep now (the sleeping coroutine continues from the event loop); a wake
    // while nobody sleeps is forgotten.
    void wake();
    bool sleeping() const { return m_current && !m_current->done(); }

private:
    friend struct Awaiter;
    Clock::Handle m_clock;
    std::shared_ptr<detail::Resumption> m_current;
    Clock::TimerId m_timer = 0;
    bool m_woken = false;
};

// A plain delay.
Task<> delay(qint64 ms, Clock& clock = Clock::system());

// Resumes from the event loop after everything already queued: the next "microtask".
struct MicrotaskAwaiter : detail::GuardedAwaiter<MicrotaskAwaiter> {
    bool await_ready() const { return false; }
    void arm(const std::shared_ptr<detail::Resumption>& s) { s->resumeLater(); }
    void await_resume() const { checkCancelled(); }
};
inline MicrotaskAwaiter nextMicrotask()
{
    return {};
}

struct ProcessResult {
    bool started = false;  // false: the program could not be started
    bool crashed = false;
    int exitCode = -1;
    QByteArray standardOutput;
    QByteArray standardError;
    QString errorString;  // why it did not start, or crashed
};

// Runs a program to its end (no shell involved: arguments are passed as they are).
Task<ProcessResult> runProcess(QString program, QStringList arguments, QString workingDirectory = {});

// Resumes when `process` has finished or failed to start.
struct ProcessAwaiter : detail::GuardedAwaiter<ProcessAwaiter> {
    QProcess* process;
    bool await_ready() const;
    void arm(const std::shared_ptr<detail::Resumption>& s);
    void await_resume() const { checkCancelled(); }
};
inline ProcessAwaiter waitForProcess(QProcess* process)
{
    return ProcessAwaiter{{}, process};
}

// Runs the event loop until `task` has finished and returns its value (rethrowing its error).
// For tests and the few places that must block, never inside a coroutine.
template <typename T>
T runUntilDone(Task<T> task);

}  // namespace corvane

#include "await_impl.h"

namespace corvane {

// Resumes when `sender` emits `signal` (its arguments are dropped).
template <typename Sender, typename Signal>
struct SignalAwaiter : detail::GuardedAwaiter<SignalAwaiter<Sender, Signal>> {
    Sender* sender;
    Signal signal;
    bool await_ready() const { return false; }
    void arm(const std::shared_ptr<detail::Resumption>& s)
    {
        s->addConnection(QObject::connect(sender, signal, [weak = std::weak_ptr<detail::Resumption>(s)] {
            if (auto st = weak.lock())
                st->resumeLater();  // never inside the sender's own signal
        }));
    }
    void await_resume() const { this->checkCancelled(); }
};

template <typename Sender, typename Signal>
SignalAwaiter<Sender, Signal> waitForSignal(Sender* sender, Signal signal)
{
    return SignalAwaiter<Sender, Signal>{{}, sender, signal};
}

}  // namespace corvane
