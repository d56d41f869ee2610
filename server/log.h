// One line per event on standard error, safe to call from any thread.
#pragma once

#include <string>

namespace corvane {

void logLine(const std::string& line);

}  // namespace corvane
