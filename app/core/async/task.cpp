/*
 * Gets an exception's text by rethrowing it; null gives an empty string, while an empty what() or
 * a non-standard exception gives "Unknown error".
 */
#include "task.h"

#include <stdexcept>

namespace corvane {

QString errorText(const std::exception_ptr& error)
{
    if (!error)
        return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        const QString text = QString::fromUtf8(e.what());
        return text.isEmpty() ? QStringLiteral("Unknown error") : text;
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

}  // namespace corvane
