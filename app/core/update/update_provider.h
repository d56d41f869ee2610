#pragma once

#include "state/provider.h"
#include "update_info.h"

#include <optional>

namespace corvane {

// updateAvailableProvider: the outcome of UpdateService::checkForUpdate, computed when the update
// banner first shows and kept for the run; invalidating it ("Controlla aggiornamenti") checks again.
Provider<std::optional<UpdateInfo>>& updateAvailableProvider();

}  // namespace corvane
