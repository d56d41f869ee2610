/*
 * Turns each call into one time-stamped line, with control characters and backslashes replaced by
 * hex escapes, and writes it to standard error under a lock.
 */
#include "log.h"

#include "clock.h"

#include <cstdio>
#include <iostream>
#include <mutex>

namespace corvane {

namespace {

void appendHex(std::string& out, unsigned value, int digits)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, digits == 2 ? "\\x%02X" : "\\u%04X", value);
    out += buf;
}

}  // namespace

std::string escapeForLog(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The backslash is escaped too (as \x5C), so text that already contains the four
        // characters \x0A cannot pass for an escape written here.
        if (c < 0x20 || c == 0x7F || c == '\\') {
            appendHex(out, c, 2);
        } else if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80
                   && static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            // U+0080..U+009F: the C1 controls, which some terminals obey too.
            appendHex(out, static_cast<unsigned char>(text[++i]), 4);
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

void logLine(const std::string& line)
{
    static std::mutex mutex;
    const std::string text = formatIso(nowMs()) + " " + escapeForLog(line) + "\n";
    // The line is complete before the lock is taken, so the lock covers just the write and the
    // flush.
    std::lock_guard guard(mutex);
    std::cerr << text << std::flush;
}

}  // namespace corvane
