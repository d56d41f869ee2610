#pragma once

#include "async/task.h"

#include <QString>

#include <functional>

namespace corvane {

// What a change tells the user: the message on success (none: silent) and what precedes the
// error's text on failure (the empty text: the error's text alone).
struct ChangeTexts {
    QString done;
    QString failurePrefix;
};

// Where a change's messages go: (text, isError).
using MessageSink = std::function<void(const QString& text, bool error)>;

// Runs `change`; on success reloads (when given) and then reports `texts.done`; on failure
// reports the prefix and the error's text and reloads nothing. Yields whether it succeeded.
// Callers pass named texts, sink and reload: g++ 12 destroys braced temporaries and lambdas
// inside a co_await expression twice.
Task<bool> applyChange(Task<> change, ChangeTexts texts, MessageSink message, std::function<void()> reload = {});

// A change whose value nobody needs, as a Task<>.
template <typename T>
Task<> discardValue(Task<T> change)
{
    co_await std::move(change);
}

}  // namespace corvane
