#include "login_backend.h"

#include "net/api_client.h"
#include "net/api_exception.h"
#include "providers/auth_provider.h"

namespace corvane {

Task<> SessionLoginBackend::requestCode(QString email)
{
    try {
        co_await m_api.requestLoginCode(std::move(email));
    } catch (const ApiException& e) {
        throw LoginRejected(e.message());
    }
}

Task<> SessionLoginBackend::verify(QString email, QString code)
{
    Json reply;
    try {
        reply = co_await m_api.verifyLoginCode(std::move(email), std::move(code));
    } catch (const ApiException& e) {
        throw LoginRejected(e.message());
    }
    const QString token = toQString(reply.at("token").get<std::string>());
    co_await m_auth.login(token, reply.at("user"));
}

Task<> SessionLoginBackend::logout()
{
    co_await m_auth.logout();
}

}  // namespace corvane
