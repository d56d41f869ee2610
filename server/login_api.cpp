// POST /api/login: request a code with {"email"}, trade it for a token with {"email", "code"}.
// POST /api/logout: end the caller's session.
#include "auth.h"
#include "routes.h"
#include "validation.h"

namespace corvane {

void registerLoginRoutes(Routes& routes)
{
    AuthService& auth = routes.context().auth;
    routes.publicPost("/api/login", [&auth](const httplib::Request& req, httplib::Response& res) {
        const Json body = parseBody(req);
        const auto rawEmail = optString(body, "email");
        if (!rawEmail || trim(*rawEmail).empty())
            throw badRequest("Email is required");
        const std::string email = normalizeEmail(*rawEmail);
        if (body.contains("code") && !body["code"].is_null()) {
            const auto code = optString(body, "code");
            const SignIn signIn = auth.verifyCode(email, trim(*code), req.remote_addr);
            sendJson(res, Json{{"token", signIn.token}, {"user", userJson(signIn.user)}});
            return;
        }
        auth.requestCode(email, req.remote_addr);
        sendJson(res, Json{{"ok", true}, {"message", "If this address has an account, a sign-in code is on its way"}});
    });
    // Only this token ends; the user's other devices stay signed in.
    routes.post("/api/logout", [&auth](const httplib::Request& req, httplib::Response& res, const User&) {
        auth.revokeSession(bearerToken(req));
        sendJson(res, Json{{"ok", true}});
    });
}

}  // namespace corvane
