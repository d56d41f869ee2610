// One line per event on standard error, safe to call from any thread.
#pragma once

#include <string>

namespace corvane {

// Control characters (a "%0A" in a request path, say) are written as \xNN, so
// whatever a line quotes cannot start a line of its own or steer a terminal.
void logLine(const std::string& line);

// The text as logLine writes it.
std::string escapeForLog(const std::string& text);

}  // namespace corvane
