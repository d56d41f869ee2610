#include "ui/change.h"

namespace corvane {

Task<bool> applyChange(Task<> change, ChangeTexts texts, MessageSink message, std::function<void()> reload)
{
    try {
        co_await std::move(change);
    } catch (const TaskCancelled&) {
        throw;
    } catch (...) {
        if (message)
            message(texts.failurePrefix + errorText(std::current_exception()), true);
        co_return false;
    }
    if (reload)
        reload();
    if (message && !texts.done.isEmpty())
        message(texts.done, false);
    co_return true;
}

}  // namespace corvane
