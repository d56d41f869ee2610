// Times as ActivityWatch writes them: microseconds since the epoch, UTC.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace awstandin {

using Micros = std::int64_t;

// "YYYY-MM-DDTHH:MM:SS[.f...][Z|+HH:MM|+HHMM|-HH:MM|-HHMM]" (a space may stand for the "T"); a
// text without a zone is UTC, as ActivityWatch stores everything in UTC. Fractions beyond
// microseconds are cut.
std::optional<Micros> parseTime(const std::string& text);

// "2024-03-07T09:15:30.250000+00:00", the form ActivityWatch answers with.
std::string formatTime(Micros t);

Micros nowMicros();

// Local midnight of the day holding `t`, and of a "YYYY-MM-DD" date.
Micros localMidnight(Micros t);
std::optional<Micros> localMidnightOf(const std::string& date);

}  // namespace awstandin
