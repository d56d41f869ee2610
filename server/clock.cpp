/*
 * Supplies the time in milliseconds since 1970 and converts between such counts and ISO-8601 text,
 * doing the calendar arithmetic itself. Formatting runs through isoTime() and civilFromDays(),
 * parsing through parseIsoMicros() and daysFromCivil(). Splitting a count rounds down, so times
 * before 1970 still get a fraction that is not negative. CommentClock builds on nowMs() to hand
 * out times that do not run backwards.
 */
#include "clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <utility>

namespace corvane {

namespace {

// One string shared by the setter and every nowMs() call. No lock guards it, which is why it has
// to be set before other threads start.
std::string& clockOffsetFile()
{
    static std::string path;
    return path;
}

std::int64_t clockOffset()
{
    const std::string& path = clockOffsetFile();
    if (path.empty())
        return 0;
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (!file)
        return 0;
    long long offset = 0;
    // An empty file or one that does not start with a number counts as no offset.
    if (std::fscanf(file, "%lld", &offset) != 1)
        offset = 0;
    std::fclose(file);
    return offset;
}

}  // namespace

void setClockOffsetFile(std::string path)
{
    clockOffsetFile() = std::move(path);
}

std::int64_t nowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() + clockOffset();
}

namespace {

// Days since 1970-01-01 for a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    // Years run from March here, so that a leap day comes last: 2024-02-29 belongs to year 2023,
    // and 2024-03-01 starts year 2024.
    y -= m <= 2;
    // Division truncates towards zero, so negative years are shifted first: -1 gives era -1 and
    // yoe 399, never a negative yoe.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // Months count from March as 0 to February as 11. (153 * n + 2) / 5 is the number of days
    // before month n: for April, 155 / 5 = 31.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01, era 4 gives 584388 and doe is 135080; their sum is 719468, so the result is
    // 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// The date of a day counted from 1970-01-01 (the inverse of daysFromCivil).
void civilFromDays(std::int64_t days, std::int64_t& year, unsigned& month, unsigned& day)
{
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out before dividing by 365. The last term matters on an era's last day:
    // doe 146096 gives 145999 / 365 = 399, not 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = doy - (153 * mp + 2) / 5 + 1;
    month = mp < 10 ? mp + 3 : mp - 9;
    // January and February were counted with the March-based year before, so they move up to the
    // next one.
    year = static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2 ? 1 : 0);
}

bool digits(const std::string& s, std::size_t pos, std::size_t count, int& out)
{
    // A text that is too short fails here instead of being read past its end. Signs and spaces
    // fail below, and out may then hold a partial number.
    if (pos + count > s.size())
        return false;
    out = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        if (s[i] < '0' || s[i] > '9')
            return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}

}  // namespace

std::string formatIsoMicros(std::int64_t us)
{
    std::int64_t ms = us / 1000;
    int extra = static_cast<int>(us % 1000);
    // The remainder keeps the sign of us: -1 gives ms 0 and extra -1, corrected to ms -1 and extra
    // 999, which prints as 23:59:59.999999 on 1969-12-31.
    if (extra < 0) {
        extra += 1000;
        ms -= 1;
    }
    std::string text = formatIso(ms);
    if (extra != 0) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "%03d", extra);
        // Goes in just before the final Z: "…00.123Z" with extra 456 becomes "…00.123456Z".
        text.insert(text.size() - 1, buf);
    }
    return text;
}

std::string formatIso(std::int64_t ms)
{
    return std::string(isoTime(ms).view());
}

IsoTime isoTime(std::int64_t ms)
{
    std::int64_t secs = ms / 1000;
    int millis = static_cast<int>(ms % 1000);
    if (millis < 0) {
        millis += 1000;
        secs -= 1;
    }
    std::int64_t days = secs / 86400;
    int second = static_cast<int>(secs % 86400);
    if (second < 0) {
        second += 86400;
        days -= 1;
    }
    std::int64_t year = 0;
    unsigned month = 0;
    unsigned day = 0;
    civilFromDays(days, year, month, day);
    IsoTime out{};
    if (year < 0 || year > 9999) {
        // Years of other widths, as printf pads them.
        out.size = static_cast<std::size_t>(std::snprintf(
            out.text, sizeof out.text, "%04lld-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<long long>(year), month,
            day, second / 3600, second / 60 % 60, second % 60, millis));
        return out;
    }
    // The usual case, without printf: "YYYY-MM-DDTHH:MM:SS.mmmZ".
    const auto put = [&](std::size_t at, unsigned value, int width) {
        for (int i = width - 1; i >= 0; --i, value /= 10)
            out.text[at + static_cast<std::size_t>(i)] = static_cast<char>('0' + value % 10);
    };
    put(0, static_cast<unsigned>(year), 4);
    out.text[4] = '-';
    put(5, month, 2);
    out.text[7] = '-';
    put(8, day, 2);
    out.text[10] = 'T';
    put(11, static_cast<unsigned>(second / 3600), 2);
    out.text[13] = ':';
    put(14, static_cast<unsigned>(second / 60 % 60), 2);
    out.text[16] = ':';
    put(17, static_cast<unsigned>(second % 60), 2);
    out.text[19] = '.';
    put(20, static_cast<unsigned>(millis), 3);
    out.text[23] = 'Z';
    out.size = 24;
    return out;
}

std::optional<std::int64_t> parseIso(const std::string& s)
{
    const auto micros = parseIsoMicros(s);
    if (!micros)
        return std::nullopt;
    // Floor, so that times before 1970 round the same way as those after.
    return *micros / 1000 - (*micros % 1000 < 0 ? 1 : 0);
}

std::optional<std::int64_t> parseIsoMicros(const std::string& s)
{
    int year, month, day, hour, minute, second;
    // The length test comes first, as it makes the fixed positions up to 18 valid to read.
    if (s.size() < 19 || !digits(s, 0, 4, year) || s[4] != '-' || !digits(s, 5, 2, month) || s[7] != '-'
        || !digits(s, 8, 2, day) || (s[10] != 'T' && s[10] != ' ') || !digits(s, 11, 2, hour) || s[13] != ':'
        || !digits(s, 14, 2, minute) || s[16] != ':' || !digits(s, 17, 2, second))
        return std::nullopt;
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60)
        return std::nullopt;
    std::size_t pos = 19;
    std::int64_t micros = 0;
    if (pos < s.size() && s[pos] == '.') {
        ++pos;
        int scale = 100000;
        const std::size_t start = pos;
        while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
            // After six digits scale is 0, so further ones add nothing: ".5" gives 500000 and
            // ".1234567" gives 123456.
            micros += (s[pos] - '0') * scale;
            scale /= 10;
            ++pos;
        }
        if (pos == start)
            return std::nullopt;
    }
    std::int64_t offsetMinutes = 0;
    if (pos < s.size()) {
        if (s[pos] == 'Z' && pos + 1 == s.size()) {
            // UTC
        } else if ((s[pos] == '+' || s[pos] == '-') && s.size() == pos + 6 && s[pos + 3] == ':') {
            int oh, om;
            if (!digits(s, pos + 1, 2, oh) || !digits(s, pos + 4, 2, om))
                return std::nullopt;
            offsetMinutes = (oh * 60 + om) * (s[pos] == '-' ? -1 : 1);
        } else {
            return std::nullopt;
        }
    }
    const std::int64_t days = daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    // The offset is subtracted to reach UTC: 10:00+02:00 has offsetMinutes 120 and becomes 08:00.
    const std::int64_t secs = days * 86400 + hour * 3600 + minute * 60 + second - offsetMinutes * 60;
    return secs * 1000000 + micros;
}

std::int64_t CommentClock::stamp()
{
    const std::int64_t wall = nowMs();
    // When the wall clock stands still or steps back, the time moves on by one: with last_ at
    // 1000, a wall time of 1000 gives 1001 and one of 1005 gives 1005.
    last_ = wall > last_ ? wall : last_ + 1;
    return last_;
}

std::int64_t CommentClock::now()
{
    // Takes the lock itself, so a thread already holding lock() must not call this. It waits for a
    // comment being inserted to commit.
    std::lock_guard guard(mutex_);
    const std::int64_t wall = nowMs();
    // Raising last_ makes the answer binding: after now() returns 1000, a stamp in that same
    // millisecond is 1001.
    if (wall > last_)
        last_ = wall;
    return last_;
}

}  // namespace corvane
