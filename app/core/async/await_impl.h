/*
 * Blocks the caller in a local event loop until the task completes, then returns the value or
 * rethrows the error its callbacks stored.
 */
#pragma once

#include <QEventLoop>

namespace corvane {

template <typename T>
T runUntilDone(Task<T> task)
{
    QEventLoop loop;
    bool finished = false;
    std::exception_ptr error;
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> result;
    auto done = [&] {
        finished = true;
        loop.quit();
    };
    if constexpr (std::is_void_v<T>) {
        std::move(task).start(
            nullptr, [&] { result.emplace(true), done(); }, [&](std::exception_ptr e) { error = e, done(); });
    } else {
        std::move(task).start(
            nullptr, [&](T v) { result.emplace(std::move(v)), done(); }, [&](std::exception_ptr e) { error = e, done(); });
    }
    // A task that finishes inside start() has already called quit(), which does nothing before
    // exec(); entering the loop then would block.
    if (!finished)
        loop.exec();
    if (error)
        std::rethrow_exception(error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*result);
}

}  // namespace corvane
