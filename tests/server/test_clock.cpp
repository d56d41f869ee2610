// Times on the wire are formatted without the C library; they must read as
// gmtime_r and printf wrote them, for every millisecond a row may hold.
#include "clock.h"
#include "library_time.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <limits>
#include <random>
#include <string>

namespace {

using testing_server::libraryIso;

constexpr std::int64_t kDay = 86400000;

}  // namespace

TEST(IsoTime, MatchesTheCLibrary)
{
    std::vector<std::int64_t> times = {
        0, -1, 1, 999, 1000, -999, -1000, -1001,
        std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min(),
        951782400000,    // 2000-02-29, a leap day of a century year
        4107456000000,   // 2100-03-01, after a century that has none
        253402300799999, // 9999-12-31T23:59:59.999, the last four-digit year
        253402300800000, // 10000-01-01
        -62135596800000, // 0001-01-01
        -62135596800001, // the last moment of year 0
        -62167219200001, // year -1
    };
    // Every day boundary, and a moment either side, around 1970 and across 1600-2400.
    for (std::int64_t day = -3; day <= 3; ++day)
        for (const std::int64_t d : {day * kDay - 1, day * kDay, day * kDay + 1})
            times.push_back(d);
    for (std::int64_t at = -11676096000000; at < 13569465600000; at += 29 * kDay + 3600001)
        times.push_back(at);
    std::mt19937_64 random(20240501);
    for (int i = 0; i < 20000; ++i) {
        times.push_back(static_cast<std::int64_t>(random()));                // anywhere
        times.push_back(static_cast<std::int64_t>(random() % (1ULL << 45)) - (1LL << 44));  // within ±550 years
    }
    int failures = 0;
    for (const std::int64_t ms : times)
        if (corvane::formatIso(ms) != libraryIso(ms) && ++failures <= 10)
            ADD_FAILURE() << ms << ": " << corvane::formatIso(ms) << " instead of " << libraryIso(ms);
    EXPECT_EQ(failures, 0);
}
