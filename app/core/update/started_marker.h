#pragma once

#include "async/task.h"

namespace corvane::update {

// A version started by the install script reports, once its window is up, that it runs: it writes
// its version and process id (one per line) to the file the script named in the environment, so
// the script can drop the backup. Started without that variable, it does nothing.
Task<> reportStartedIfAsked(QString executablePath, QString builtInVersion);

}  // namespace corvane::update
