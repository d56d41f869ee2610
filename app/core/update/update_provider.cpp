/*
 * Creates the shared provider on first use and never destroys it, so references stay valid.
 */
#include "update_provider.h"

#include "update_service.h"

namespace corvane {

Provider<std::optional<UpdateInfo>>& updateAvailableProvider()
{
    static auto* provider =
        new Provider<std::optional<UpdateInfo>>([] { return UpdateService::instance().checkForUpdate(); });
    return *provider;
}

}  // namespace corvane
