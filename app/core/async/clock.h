#pragma once

#include <QtGlobal>

#include <functional>
#include <memory>

namespace corvane {

// Time for code that waits: the system clock in the application, a manual clock in tests so that
// retry delays are stepped instead of slept through.
//
// Lifetime: a coroutine's cancellation arrives on a later turn of the event loop, so a wait may
// unwind after the clock it waited on has gone (a test's clock goes out of scope with its owner).
// Waits therefore keep a Handle, never a bare Clock*, for everything after scheduling: cancelling
// a timer through the handle of a clock that has gone does nothing.
class Clock {
public:
    using TimerId = quint64;

    class Handle {
    public:
        Handle() = default;
        explicit Handle(Clock& clock) : m_clock(&clock), m_alive(clock.m_alive) {}
        // The clock, or nullptr once it has gone.
        Clock* get() const { return m_alive.expired() ? nullptr : m_clock; }
        void cancel(TimerId id) const
        {
            if (Clock* c = get())
                c->cancel(id);
        }

    private:
        Clock* m_clock = nullptr;
        std::weak_ptr<const int> m_alive;
    };

    Clock() = default;
    Clock(const Clock&) = delete;
    Clock& operator=(const Clock&) = delete;
    virtual ~Clock() = default;
    virtual qint64 nowMs() const = 0;
    // Calls `fire` once after `ms` milliseconds on the event loop, unless cancelled first.
    virtual TimerId schedule(qint64 ms, std::function<void()> fire) = 0;
    virtual void cancel(TimerId id) = 0;

    static Clock& system();

private:
    std::shared_ptr<const int> m_alive = std::make_shared<const int>(0);
};

}  // namespace corvane
