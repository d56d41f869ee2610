// Wall-clock helpers and the ISO-8601 form used on the wire.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

std::int64_t nowMs();

// For tests of what takes minutes or days (sign-in limits): from now on
// nowMs() runs ahead of the system clock by the milliseconds written in PATH,
// read again on every call (none while the file is missing or unreadable).
// Set once, before any other thread starts.
void setClockOffsetFile(std::string path);

// "2024-05-01T10:00:00.123Z"
std::string formatIso(std::int64_t ms);
// The same text held in place, for replies that write many of them.
struct IsoTime {
    char text[40];
    std::size_t size;
    std::string_view view() const { return {text, size}; }
};
IsoTime isoTime(std::int64_t ms);

// Reads "YYYY-MM-DDTHH:MM:SS[.fff][Z|+HH:MM|-HH:MM]"; a text without a zone is
// taken as UTC. Returns nothing for anything else.
std::optional<std::int64_t> parseIso(const std::string& text);
// The same in microseconds, for times that keep them (digits beyond the sixth
// are dropped).
std::optional<std::int64_t> parseIsoMicros(const std::string& text);
// "2024-05-01T10:00:00.123Z", or "…00.123456Z" when the microseconds are not zero.
std::string formatIsoMicros(std::int64_t us);

// Hands out strictly increasing comment times. A caller that writes a comment
// holds the lock from stamp() until its insert has committed, so that any time
// returned by now() is a point before which every comment is already visible.
// The comment feed's cursors rely on this to never skip or repeat a comment.
class CommentClock {
public:
    explicit CommentClock(std::int64_t lastIssued = 0) : last_(lastIssued) {}

    std::unique_lock<std::mutex> lock() { return std::unique_lock(mutex_); }
    // Needs the lock held. The returned time is unique and later than all before.
    std::int64_t stamp();
    // Current feed position: no comment will ever be stamped at or before it.
    std::int64_t now();

private:
    std::mutex mutex_;
    std::int64_t last_;
};

}  // namespace corvane
