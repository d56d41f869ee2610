/*
 * Signing in with a mailed code fills a cache of token and user by address, and a successful
 * sign-in, cached or not, ends by handing that pair to the auth provider.
 */
#include "ticket_server.h"

#include "net/api_client.h"
#include "providers/auth_provider.h"
#include "async/await.h"

using namespace corvane;

TicketServer::TicketServer()
{
    qputenv("CORVANE_API_BASE_URL", m_server.baseUrl().toUtf8());
    qputenv("CORVANE_CONFIG_DIR", m_config.path().toUtf8());
}

bool TicketServer::signIn(const QString& email)
{
    try {
        if (!m_sessions.contains(email)) {
            runUntilDone(ApiClient::instance().requestLoginCode(email));
            const Json reply = runUntilDone(ApiClient::instance().verifyLoginCode(email, m_server.latestCode(email)));
            // Reached once both requests have succeeded, so a failed attempt caches nothing and
            // the next call asks for a code again.
            m_sessions.insert(email, {QString::fromStdString(reply.at("token").get<std::string>()), reply.at("user")});
        }
        const auto& [token, user] = m_sessions[email];
        runUntilDone(authProvider().login(token, user));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
