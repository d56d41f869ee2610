#pragma once

#include "state/provider.h"
#include "repositories/user_repository.h"

namespace corvane {

// The user directory's providers, over one API client. The process-wide set uses
// ApiClient::instance(); tests make their own.
class UserProviders {
public:
    explicit UserProviders(ApiClient& api);
    static UserProviders& instance();

    UserRepository repository;  // userRepositoryProvider
    // usersProvider: one cached list per search text; the empty text lists everybody.
    Family<QString, QList<User>> users;
};

inline UserRepository& userRepositoryProvider()
{
    return UserProviders::instance().repository;
}

inline Family<QString, QList<User>>& usersProvider()
{
    return UserProviders::instance().users;
}

}  // namespace corvane
