#pragma once

#include "async/task.h"

#include <QString>

#include <optional>

namespace corvane {

// The questions the detail page asks the user. The screen answers them with its QML dialogs;
// tests script the answers.
class DetailDialogs {
public:
    virtual ~DetailDialogs() = default;
    // The text as typed, or none when cancelled or dismissed. maxLength 0: no limit.
    virtual Task<std::optional<QString>> promptText(QString title, QString initialText, int maxLines, int maxLength) = 0;
    // True only for "Delete".
    virtual Task<bool> confirm(QString title, QString message) = 0;
    // "post", "reopen", or none for "Cancel".
    virtual Task<std::optional<QString>> reopenPrompt() = 0;
    virtual void showReview() = 0;
};

}  // namespace corvane
