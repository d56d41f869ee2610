#pragma once

// A time on the wire as the C library writes it (gmtime_r and printf): what the server's own
// formatting is held to.

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>

namespace testing_server {

inline std::string libraryIso(std::int64_t ms)
{
    std::int64_t secs = ms / 1000;
    int millis = static_cast<int>(ms % 1000);
    if (millis < 0) {
        millis += 1000;
        secs -= 1;
    }
    const std::time_t t = static_cast<std::time_t>(secs);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, millis);
    return buf;
}

}  // namespace testing_server
