/*
 * Makes the application's registry on the first call and never deletes it, so its providers are
 * not torn down during static destruction.
 */
#include "state/provider_registry.h"

#include "net/api_client.h"

namespace corvane {

ProviderRegistry& ProviderRegistry::instance()
{
    static auto* registry = new ProviderRegistry(ApiClient::instance());
    return *registry;
}

}  // namespace corvane
