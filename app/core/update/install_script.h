#pragma once

#include <QString>

namespace corvane::update {

// Writes the bash script that swaps the bundles after the application has ended (install.sh,
// shipped inside the App library) to `path`, readable and executable by the owner only.
// Arguments when run: the process id, the installed bundle, the new bundle.
void writeInstallScript(const QString& path);

// The variable through which the script tells the version it starts where to report that its
// window is up.
inline constexpr char kStartedMarkerVariable[] = "CORVANE_UPDATE_STARTED_MARKER";

}  // namespace corvane::update
