/*
 * Builds the process-wide user providers on first use, with each search text's list loaded through
 * their shared repository.
 */
#include "user_providers.h"

namespace corvane {

UserProviders::UserProviders(ApiClient& api)
    : repository(api)
    , users([this](const QString& search) { return repository.getUsers(search); })
{
}

UserProviders& UserProviders::instance()
{
    static UserProviders* providers = new UserProviders(ApiClient::instance());
    return *providers;
}

}  // namespace corvane
