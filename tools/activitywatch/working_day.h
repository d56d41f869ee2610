// A plausible working day at a small IT company, as ActivityWatch's window and AFK watchers
// would have recorded it.
#pragma once

#include "aw_store.h"

#include <cstdint>
#include <string>

namespace awstandin {

struct DayOptions {
    std::string hostname;
    Micros from;  // the day's start
    Micros to;  // nothing is recorded after this
    std::uint32_t seed = 1;
};

// The file form of Store::load: "aw-watcher-window_<host>" (currentwindow) and
// "aw-watcher-afk_<host>" (afkstatus), with events from `from` to `to`: desk work in spells of a
// few minutes per window, short breaks away from the keyboard, and a lunch hour at 13:00.
Json workingDay(const DayOptions& options);

}  // namespace awstandin
