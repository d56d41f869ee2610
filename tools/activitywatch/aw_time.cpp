/*
 * Converts between ISO-8601 text and microseconds since 1970-01-01 UTC, and finds the local
 * midnight that begins a day. Parsing and formatting do their own calendar arithmetic and so do
 * not depend on the machine's time zone, while the two midnight functions go through the C library
 * and do. Text that does not fit the expected form yields an empty optional, not an exception.
 */
#include "aw_time.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace awstandin {

namespace {

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    // Years are counted from March, which puts the leap day at the very end; January and February
    // therefore belong to the year before. 1970-01-01 becomes year 1969, era 4, year 369 of the
    // era, day 306, which makes 719468 days, and subtracting the constant gives 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// The inverse of daysFromCivil(), with the same years from March; the last line moves January and
// February back into the next calendar year. Day 0 gives era 4, year 369, day 306 and month index
// 10, hence 1970-01-01.
void civilFromDays(std::int64_t z, int& y, unsigned& m, unsigned& d)
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}

// Reads exactly `n` decimal digits with no sign or space allowed. On failure `out` may hold a
// partial number, so use it only after a true result.
bool digits(const std::string& s, std::size_t at, std::size_t n, int& out)
{
    if (at + n > s.size())
        return false;
    out = 0;
    for (std::size_t i = at; i < at + n; ++i) {
        if (s[i] < '0' || s[i] > '9')
            return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}

constexpr std::int64_t kMicrosPerDay = 86'400'000'000LL;

}  // namespace

std::optional<Micros> parseTime(const std::string& s)
{
    int year, month, day, hour, minute, second;
    // The order matters: the length test has to pass before the separators are indexed directly.
    if (!digits(s, 0, 4, year) || s.size() < 19 || s[4] != '-' || !digits(s, 5, 2, month) || s[7] != '-'
        || !digits(s, 8, 2, day) || (s[10] != 'T' && s[10] != ' ') || !digits(s, 11, 2, hour) || s[13] != ':'
        || !digits(s, 14, 2, minute) || s[16] != ':' || !digits(s, 17, 2, second))
        return std::nullopt;
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60)
        return std::nullopt;
    std::size_t i = 19;
    std::int64_t micros = 0;
    if (i < s.size() && s[i] == '.') {
        ++i;
        int n = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            // Digits after the sixth are dropped, not rounded, but still consumed and counted.
            // Shorter fractions are padded below, so ".5" becomes 500000.
            if (n < 6)
                micros = micros * 10 + (s[i] - '0');
            ++n, ++i;
        }
        if (n == 0)
            return std::nullopt;
        for (; n < 6; ++n)
            micros *= 10;
    }
    std::int64_t offsetMinutes = 0;
    if (i < s.size()) {
        if (s[i] == 'Z' && i + 1 == s.size()) {
            ++i;
        } else if (s[i] == '+' || s[i] == '-') {
            const int sign = s[i] == '-' ? -1 : 1;
            int oh = 0, om = 0;
            const std::string rest = s.substr(i + 1);
            // The branches are empty because the conditions already fill `oh` and `om`. The
            // lengths differ, so at most one form, +02:00, +0200 or +02, is tried on a given text.
            if (rest.size() == 5 && rest[2] == ':' && digits(rest, 0, 2, oh) && digits(rest, 3, 2, om)) {
            } else if (rest.size() == 4 && digits(rest, 0, 2, oh) && digits(rest, 2, 2, om)) {
            } else if (rest.size() == 2 && digits(rest, 0, 2, oh)) {
            } else {
                return std::nullopt;
            }
            offsetMinutes = sign * (oh * 60 + om);
            i = s.size();
        } else {
            return std::nullopt;
        }
    }
    if (i != s.size())
        return std::nullopt;
    const std::int64_t days = daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    // The offset is subtracted to reach UTC: 12:00 at +02:00 is 10:00. Text without an offset is
    // taken as UTC.
    const std::int64_t seconds = days * 86400 + hour * 3600 + minute * 60 + second - offsetMinutes * 60;
    return seconds * 1'000'000 + micros;
}

std::string formatTime(Micros t)
{
    std::int64_t days = t / kMicrosPerDay;
    std::int64_t rest = t % kMicrosPerDay;
    // Division truncates towards zero, so times before 1970 need a borrowed day: -1 becomes day -1
    // with 86399999999 left, printed as 1969-12-31T23:59:59.999999+00:00.
    if (rest < 0)
        rest += kMicrosPerDay, --days;
    int y;
    unsigned m, d;
    civilFromDays(days, y, m, d);
    const std::int64_t secs = rest / 1'000'000;
    char out[64];
    std::snprintf(out, sizeof out, "%04d-%02u-%02uT%02d:%02d:%02d.%06d+00:00", y, m, d, int(secs / 3600),
                  int(secs / 60 % 60), int(secs % 60), int(rest % 1'000'000));
    return out;
}

Micros nowMicros()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

Micros localMidnight(Micros t)
{
    std::time_t seconds = static_cast<std::time_t>(t / 1'000'000);
    std::tm local{};
    localtime_r(&seconds, &local);
    local.tm_hour = local.tm_min = local.tm_sec = 0;
    // Lets mktime() work out whether daylight saving applies at midnight, which can differ from
    // the moment `t` on the day the clocks change.
    local.tm_isdst = -1;
    return static_cast<Micros>(std::mktime(&local)) * 1'000'000;
}

std::optional<Micros> localMidnightOf(const std::string& date)
{
    int y, m, d;
    if (date.size() != 10 || !digits(date, 0, 4, y) || date[4] != '-' || !digits(date, 5, 2, m) || date[7] != '-'
        || !digits(date, 8, 2, d) || m < 1 || m > 12 || d < 1 || d > 31)
        return std::nullopt;
    std::tm local{};
    // struct tm counts years from 1900 and months from 0, so 2024-05-01 is stored as 124, 4, 1.
    // The time fields stay zero from the initialisation, which means midnight.
    local.tm_year = y - 1900;
    local.tm_mon = m - 1;
    local.tm_mday = d;
    local.tm_isdst = -1;
    return static_cast<Micros>(std::mktime(&local)) * 1'000'000;
}

}  // namespace awstandin
