#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QPointer>

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <variant>

namespace corvane {

// Thrown into a coroutine whose owner was destroyed while it waited. It deliberately does not
// derive from std::exception, so `catch (const std::exception&)` in a coroutine does not stop
// the unwinding.
struct TaskCancelled {};

namespace detail {

// Who a coroutine works for. When the owner object is destroyed, every wait the coroutine is in
// ends with TaskCancelled.
struct TaskContext {
    QPointer<QObject> owner;
    bool hasOwner = false;

    bool ownerGone() const { return hasOwner && owner.isNull(); }
};

struct PromiseBase {
    std::coroutine_handle<> continuation;
    std::exception_ptr error;
    bool cancelled = false;
    std::shared_ptr<TaskContext> context = std::make_shared<TaskContext>();
    std::function<void()> onDone;  // detached tasks: what to do when finished
};

struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <typename P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept
    {
        auto& p = h.promise();
        if (p.continuation)
            return p.continuation;
        if (p.onDone) {
            auto done = std::move(p.onDone);
            done();  // destroys the frame of a detached task
        }
        return std::noop_coroutine();
    }
    void await_resume() const noexcept {}
};

template <typename P>
concept HasTaskContext = requires(P p) { p.context; };

// Finds the context of whichever coroutine is suspending, so awaitables can watch its owner.
template <typename P>
std::shared_ptr<TaskContext> contextOf(std::coroutine_handle<P> h)
{
    if constexpr (HasTaskContext<P>)
        return h.promise().context;
    else
        return std::make_shared<TaskContext>();
}

template <typename T>
struct PromiseResult {
    std::optional<T> value;
    template <typename U>
    void return_value(U&& v)
    {
        value.emplace(std::forward<U>(v));
    }
};

template <>
struct PromiseResult<void> {
    void return_void() {}
};

}  // namespace detail

// A lazily started coroutine producing T. `co_await task` runs it and resumes the caller when it
// finishes (rethrowing its exception); `start` runs it detached. Everything runs on the thread's
// Qt event loop.
template <typename T = void>
class [[nodiscard]] Task {
public:
    struct promise_type : detail::PromiseBase, detail::PromiseResult<T> {
        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        detail::FinalAwaiter final_suspend() noexcept { return {}; }
        void unhandled_exception()
        {
            try {
                throw;
            } catch (const TaskCancelled&) {
                cancelled = true;
            } catch (...) {
                error = std::current_exception();
            }
        }
    };

    Task() = default;
    Task(Task&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Task& operator=(Task&& other) noexcept
    {
        if (this != &other) {
            destroy();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { destroy(); }

    bool valid() const { return bool(m_handle); }

    // Ties the coroutine (and every task it awaits) to `owner`: once `owner` is destroyed, the
    // coroutine's current wait ends with TaskCancelled and it unwinds without resuming its body.
    Task&& withOwner(QObject* owner) &&
    {
        m_handle.promise().context->owner = owner;
        m_handle.promise().context->hasOwner = true;
        return std::move(*this);
    }

    // Runs detached. `onValue` (taking T, or nothing for Task<void>) or `onError` (taking the
    // std::exception_ptr) is called on completion unless `context` is gone by then; a cancelled
    // task calls neither.
    template <typename OnValue, typename OnError>
    void start(QObject* context, OnValue onValue, OnError onError) &&
    {
        auto handle = std::exchange(m_handle, {});
        QPointer<QObject> guard(context);
        const bool hasContext = context != nullptr;
        handle.promise().onDone = [handle, guard, hasContext, onValue = std::move(onValue),
                                   onError = std::move(onError)]() mutable {
            auto& p = handle.promise();
            const bool deliver = !p.cancelled && (!hasContext || guard);
            const std::exception_ptr error = p.error;
            if constexpr (std::is_void_v<T>) {
                handle.destroy();
                if (deliver && error)
                    onError(error);
                else if (deliver)
                    onValue();
            } else {
                std::optional<T> value = std::move(p.value);
                handle.destroy();
                if (deliver && error)
                    onError(error);
                else if (deliver)
                    onValue(std::move(*value));
            }
        };
        handle.resume();
    }

    // Runs detached, ignoring the outcome.
    void start() &&
    {
        if constexpr (std::is_void_v<T>)
            std::move(*this).start(nullptr, [] {}, [](std::exception_ptr) {});
        else
            std::move(*this).start(nullptr, [](T) {}, [](std::exception_ptr) {});
    }

    struct Awaiter {
        std::coroutine_handle<promise_type> handle;
        bool await_ready() const noexcept { return !handle || handle.done(); }
        template <typename P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> caller) noexcept
        {
            auto& p = handle.promise();
            p.continuation = caller;
            if (!p.context->hasOwner)
                p.context = detail::contextOf(caller);
            return handle;
        }
        T await_resume()
        {
            auto& p = handle.promise();
            if (p.cancelled)
                throw TaskCancelled{};
            if (p.error)
                std::rethrow_exception(p.error);
            if constexpr (!std::is_void_v<T>)
                return std::move(*p.value);
        }
    };

    Awaiter operator co_await() && noexcept { return Awaiter{m_handle}; }

private:
    explicit Task(std::coroutine_handle<promise_type> h) : m_handle(h) {}
    void destroy()
    {
        if (m_handle)
            m_handle.destroy();
        m_handle = {};
    }

    std::coroutine_handle<promise_type> m_handle;
};

// The text of an exception carried by a failed task ("ApiException(404): Not found" etc.).
QString errorText(const std::exception_ptr& error);

}  // namespace corvane
