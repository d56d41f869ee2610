/*
 * Keeps updater messages as UTF-8 inside a std::runtime_error and builds the failure line from a
 * caught exception.
 */
#include "update_error.h"

#include "async/task.h"

namespace corvane::update {

UpdateError::UpdateError(const QString& message)
    : std::runtime_error(message.toStdString())
{
}

QString installFailureText(const std::exception_ptr& error)
{
    QString text;
    try {
        // Rethrowing is how the type is told apart; `error` must not be null.
        std::rethrow_exception(error);
    } catch (const UpdateError& e) {
        text = QStringLiteral("Exception: ") + e.message();
    } catch (...) {
        text = errorText(error);
    }
    return QStringLiteral("Aggiornamento fallito: ") + text;
}

}  // namespace corvane::update
