/*
 * Formats status and message into what() before the message is moved into its member.
 */
#include "api_exception.h"

namespace corvane {

ApiException::ApiException(int statusCode, QString message)
    : std::runtime_error(QStringLiteral("ApiException(%1): %2").arg(statusCode).arg(message).toStdString())
    , m_statusCode(statusCode)
    , m_message(std::move(message))
{
}

}  // namespace corvane
