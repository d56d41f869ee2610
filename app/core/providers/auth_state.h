#pragma once

#include "models/user.h"

#include <optional>

namespace corvane {

// Who is signed in: a user, or nobody.
struct AuthState {
    std::optional<User> user;

    bool signedIn() const { return user.has_value(); }
    bool isAdmin() const { return user && user->isAdmin(); }

    friend bool operator==(const AuthState&, const AuthState&) = default;
};

}  // namespace corvane
