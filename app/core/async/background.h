#pragma once

#include "await.h"

#include <QCoreApplication>
#include <QThreadPool>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

namespace corvane {

namespace detail {

template <typename T>
struct BackgroundResult {
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
    std::exception_ptr error;
};

}  // namespace detail

// Runs `job` on a pool thread and resumes the awaiting coroutine on the event loop with its
// result (or its exception). For work that would stall the window: hashing, extracting, writing
// large files. The job gets everything it needs by value and touches no object of the UI thread;
// a coroutine cancelled meanwhile unwinds at once and the job's result is dropped.
template <typename T>
struct BackgroundAwaiter : detail::GuardedAwaiter<BackgroundAwaiter<T>> {
    std::function<T()> job;
    QThreadPool* pool = QThreadPool::globalInstance();
    std::shared_ptr<detail::BackgroundResult<T>> result = std::make_shared<detail::BackgroundResult<T>>();

    bool await_ready() const { return false; }
    void arm(const std::shared_ptr<detail::Resumption>& s)
    {
        std::weak_ptr<detail::Resumption> weak = s;
        pool->start([weak, job = std::move(job), result = result] {
            try {
                if constexpr (std::is_void_v<T>) {
                    job();
                    result->value.emplace(true);
                } else {
                    result->value.emplace(job());
                }
            } catch (...) {
                result->error = std::current_exception();
            }
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [weak] {
                    if (auto st = weak.lock())
                        st->resume();
                },
                Qt::QueuedConnection);
        });
    }
    T await_resume()
    {
        this->checkCancelled();
        if (result->error)
            std::rethrow_exception(result->error);
        if constexpr (!std::is_void_v<T>)
            return std::move(*result->value);
    }
};

// Name the job before awaiting it (`auto job = [...] {...}; co_await inBackground(std::move(job));`):
// g++ 12 destroys a lambda made inside a co_await expression twice, and its captures with it (a
// QString or shared_ptr capture then loses a reference it never had).
template <typename F>
auto inBackground(F&& job) -> BackgroundAwaiter<std::invoke_result_t<std::decay_t<F>>>
{
    BackgroundAwaiter<std::invoke_result_t<std::decay_t<F>>> awaiter;
    awaiter.job = std::forward<F>(job);
    return awaiter;
}

// The same on `pool`: a pool of one thread runs its jobs one after the other, in the order given,
// for work on one file that must never overlap or overtake itself.
template <typename F>
auto inBackground(QThreadPool& pool, F&& job) -> BackgroundAwaiter<std::invoke_result_t<std::decay_t<F>>>
{
    BackgroundAwaiter<std::invoke_result_t<std::decay_t<F>>> awaiter;
    awaiter.job = std::forward<F>(job);
    awaiter.pool = &pool;
    return awaiter;
}

}  // namespace corvane
