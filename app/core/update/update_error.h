#pragma once

#include <QString>

#include <exception>
#include <stdexcept>

namespace corvane::update {

// A failed step of an installation; what() is the message listed for that step.
class UpdateError : public std::runtime_error {
public:
    explicit UpdateError(const QString& message);
    QString message() const { return QString::fromUtf8(what()); }
};

// What a failed installation shows: "Aggiornamento fallito: " + the error's text, which for the
// updater's own failures reads "Exception: " + message.
QString installFailureText(const std::exception_ptr& error);

}  // namespace corvane::update
