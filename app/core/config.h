#pragma once

#include <QString>

namespace corvane::config {

// Compiled-in addresses; in development and tests the CORVANE_* environment variable of the same
// name overrides each one.
QString apiBaseUrl();  // CORVANE_API_BASE_URL, no trailing slash
QString updateManifestUrl();  // CORVANE_UPDATE_MANIFEST_URL
QString activityWatchUrl();  // CORVANE_ACTIVITYWATCH_URL
QString reviewUrl();
QString configDir();  // CORVANE_CONFIG_DIR, else the XDG config folder's "corvane"
QString appVersion();

}  // namespace corvane::config
