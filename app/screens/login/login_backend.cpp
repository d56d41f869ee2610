#include "login_backend.h"

#include "net/api_client.h"
#include "net/api_exception.h"
#include "providers/auth_provider.h"
#include "session/bearer_token.h"
#include "session/storage.h"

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
    if (!isValidBearerToken(token))
        throw LoginRejected(QStringLiteral("The server sent a sign-in token this app cannot use (it must be one line of "
                                           "letters, digits and - . _ ~ + / =). Nothing was saved; please try again "
                                           "or tell your administrator."));
    co_await m_auth.login(token, reply.at("user"));
}

Task<> SessionLoginBackend::logout()
{
    // Told before the token is cleared, and never awaited: a refusal, a slow or a dead server
    // must not hold up signing out. The call gives up by itself after a few seconds.
    std::optional<QString> token;
    try {
        token = co_await m_storage.getToken();
    } catch (const std::exception&) {
        // Unreadable: nothing to revoke; signing out goes on.
    }
    if (token && isValidBearerToken(*token)) {
        auto inFlight = m_revocations;
        ++*inFlight;
        m_api.logout(*token).start(
            nullptr, [inFlight](Json) { --*inFlight; }, [inFlight](std::exception_ptr) { --*inFlight; });
    }
    co_await m_auth.logout();
}

}  // namespace corvane
