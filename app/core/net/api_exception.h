#pragma once

#include <QString>

#include <stdexcept>

namespace corvane {

// A reply with status 400 or higher. what() is the text form screens show after "Error: ".
class ApiException : public std::runtime_error {
public:
    ApiException(int statusCode, QString message);

    int statusCode() const { return m_statusCode; }
    const QString& message() const { return m_message; }
    // "ApiException(404): Ticket not found"
    QString text() const { return QString::fromUtf8(what()); }

private:
    int m_statusCode;
    QString m_message;
};

// The request never got an HTTP answer (refused, reset, TLS failure, refused redirect), or the
// client refused to send it. The text is the network layer's or our own reason.
class NetworkError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace corvane
