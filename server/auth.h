// Passwordless sign-in: one-time codes, bearer sessions, and the lookup of the
// user behind a request's token.
#pragma once

#include "crypto.h"
#include "user.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace httplib {
struct Request;
}

namespace corvane {

class Connection;
class ConnectionPool;
class Mailer;

struct AuthSettings {
    std::int64_t codeTtlMs = 10 * 60 * 1000;
    int maxCodeAttempts = 5;
    int maxCodesPerWindow = 5;
    std::int64_t codeRequestWindowMs = 15 * 60 * 1000;
    // A day's codes bound the guesses at one address (five each). Past
    // backOffAfter codes in a day, each next one waits backOffFirstMs after
    // the one before, twice as long each time.
    int maxCodesPerDay = 10;
    int backOffAfter = 5;
    std::int64_t backOffFirstMs = 15 * 60 * 1000;
    // Asking again this soon keeps the code on its way: nobody can cancel the
    // code someone is typing, or win its tries back, by asking for another.
    std::int64_t liveCodeKeptMs = 60 * 1000;
    std::int64_t tokenTtlMs = 30LL * 24 * 3600 * 1000;
    int maxCodesPerClient = 30;  // per window, whatever the addresses
    int maxAttemptsPerClient = 30;  // codes tried per window, whatever the addresses
};

struct SignIn {
    std::string token;
    User user;
};

class AuthService {
public:
    AuthService(ConnectionPool& pool, Mailer& mailer, std::vector<unsigned char> codeKey, AuthSettings settings);

    // Sends a code when the address has an account; answers alike either way.
    // CLIENT (the caller's network address) is limited as well as the address.
    void requestCode(const std::string& email, const std::string& client);
    // CLIENT is limited in how many codes it may try, whatever the addresses.
    SignIn verifyCode(const std::string& email, const std::string& code, const std::string& client);

    // The user behind a bearer token, or nothing when it is unknown or expired.
    std::optional<User> userForToken(const std::string& token);
    std::optional<User> authenticate(const httplib::Request& req);
    // Ends the session of TOKEN; every later use of it is unauthorized.
    void revokeSession(const std::string& token);

private:
    // Whether EMAIL has a code, sent within liveCodeKeptMs, that still works.
    bool liveCodeKept(Connection& conn, const std::string& email, std::int64_t now) const;

    ConnectionPool& pool_;
    Mailer& mailer_;
    std::vector<unsigned char> codeKey_;
    AuthSettings settings_;
};

std::string bearerToken(const httplib::Request& req);

}  // namespace corvane
