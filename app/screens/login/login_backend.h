#pragma once

#include "async/task.h"

#include <QString>

#include <memory>
#include <stdexcept>

namespace corvane {

// The server refused the request; its message is shown to the user as it stands.
class LoginRejected : public std::runtime_error {
public:
    explicit LoginRejected(const QString& message)
        : std::runtime_error(message.toStdString())
    {
    }
    QString message() const { return QString::fromStdString(what()); }
};

// What the sign-in screen and the sign-out controls need from the session layer. Failures
// raise LoginRejected for an error reply of the server and any other exception otherwise.
class LoginBackend {
public:
    virtual ~LoginBackend() = default;
    // Asks the server to mail a code to `email`.
    virtual Task<> requestCode(QString email) = 0;
    // Exchanges the code for a session and signs the user in.
    virtual Task<> verify(QString email, QString code) = 0;
    // Clears the stored session and signs the user out.
    virtual Task<> logout() = 0;
};

class ApiClient;
class AuthNotifier;
class Storage;

// Signs in through the ticket server and keeps the session in the app-wide notifier.
class SessionLoginBackend final : public LoginBackend {
public:
    SessionLoginBackend(ApiClient& api, AuthNotifier& auth, Storage& storage)
        : m_api(api)
        , m_auth(auth)
        , m_storage(storage)
    {
    }
    Task<> requestCode(QString email) override;
    // Returns once the notifier holds the signed-in user. A token that is not a valid bearer
    // token is refused (LoginRejected) and never stored.
    Task<> verify(QString email, QString code) override;
    // Asks the server to revoke the token without waiting for its answer, then signs out.
    Task<> logout() override;

    // Revocation calls still waiting for the server.
    int revocationsInFlight() const { return *m_revocations; }

private:
    ApiClient& m_api;
    AuthNotifier& m_auth;
    Storage& m_storage;
    std::shared_ptr<int> m_revocations = std::make_shared<int>(0);
};

}  // namespace corvane
