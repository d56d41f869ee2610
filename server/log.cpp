#include "log.h"

#include "clock.h"

#include <iostream>
#include <mutex>

namespace corvane {

void logLine(const std::string& line)
{
    static std::mutex mutex;
    const std::string text = formatIso(nowMs()) + " " + line + "\n";
    std::lock_guard guard(mutex);
    std::cerr << text << std::flush;
}

}  // namespace corvane
