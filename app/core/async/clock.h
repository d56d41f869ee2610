#pragma once

#include <QtGlobal>

#include <functional>

namespace corvane {

// Time for code that waits: the system clock in the application, a manual clock in tests so that
// retry delays are stepped instead of slept through.
class Clock {
public:
    using TimerId = quint64;

    virtual ~Clock() = default;
    virtual qint64 nowMs() const = 0;
    // Calls `fire` once after `ms` milliseconds on the event loop, unless cancelled first.
    virtual TimerId schedule(qint64 ms, std::function<void()> fire) = 0;
    virtual void cancel(TimerId id) = 0;

    static Clock& system();
};

}  // namespace corvane
