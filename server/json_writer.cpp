#include "json_writer.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace corvane {

namespace {

// Bytes copied as they are: printable ASCII but the quote and the backslash.
constexpr std::array<bool, 256> kPlain = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x80; ++c)
        plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
    return plain;
}();

// Whether the eight bytes at P are all plain, tested at once: none has its
// high bit set, none is below 0x20, none is a quote or a backslash.
bool plainWord(const unsigned char* p)
{
    constexpr std::uint64_t ones = 0x0101010101010101ULL;
    constexpr std::uint64_t highs = 0x8080808080808080ULL;
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    const auto hasZero = [&](std::uint64_t v) { return (v - ones) & ~v & highs; };
    const std::uint64_t below20 = (word - ones * 0x20) & ~word & highs;
    return ((word & highs) | below20 | hasZero(word ^ (ones * '"')) | hasZero(word ^ (ones * '\\'))) == 0;
}

// The length of the well-formed UTF-8 sequence at P (its lead byte is not
// ASCII), or 0 when it is ill-formed; then SKIP is how many bytes the U+FFFD
// stands for. As in nlohmann's dump: a bad lead byte is one character, a
// sequence cut short by a bad byte ends before that byte (which is read
// again), and one cut short by the end of the text takes the rest.
std::size_t sequenceLength(const unsigned char* p, std::size_t left, std::size_t& skip)
{
    const unsigned char lead = p[0];
    std::size_t follow = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        follow = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        follow = 2;
        if (lead == 0xE0)
            low = 0xA0;  // shorter forms of the same characters
        else if (lead == 0xED)
            high = 0x9F;  // UTF-16 surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        follow = 3;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;  // past U+10FFFF
    } else {
        skip = 1;
        return 0;
    }
    for (std::size_t k = 1; k <= follow; ++k) {
        if (k >= left) {
            skip = left;
            return 0;
        }
        if (p[k] < low || p[k] > high) {
            skip = k;
            return 0;
        }
        low = 0x80;
        high = 0xBF;
    }
    return follow + 1;
}

void appendEscape(std::string& out, unsigned char c)
{
    switch (c) {
    case '"': out += "\\\""; return;
    case '\\': out += "\\\\"; return;
    case '\b': out += "\\b"; return;
    case '\t': out += "\\t"; return;
    case '\n': out += "\\n"; return;
    case '\f': out += "\\f"; return;
    case '\r': out += "\\r"; return;
    default: {
        constexpr const char* hex = "0123456789abcdef";
        const char code[] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 0xF]};
        out.append(code, sizeof code);
    }
    }
}

}  // namespace

void JsonWriter::appendString(std::string& out, std::string_view text)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    out += '"';
    std::size_t run = 0;  // start of the bytes not yet copied
    std::size_t i = 0;
    while (i < n) {
        if (n - i >= 8 && plainWord(p + i)) {
            i += 8;
            continue;
        }
        const unsigned char c = p[i];
        if (kPlain[c]) {
            ++i;
            continue;
        }
        if (c >= 0x80) {
            std::size_t skip = 0;
            if (const std::size_t length = sequenceLength(p + i, n - i, skip)) {
                i += length;
                continue;
            }
            out.append(text.data() + run, i - run);
            out += "\xEF\xBF\xBD";
            i += skip;
        } else {
            out.append(text.data() + run, i - run);
            appendEscape(out, c);
            ++i;
        }
        run = i;
    }
    out.append(text.data() + run, n - run);
    out += '"';
}

JsonWriter& JsonWriter::beginObject()
{
    separate();
    out_ += '{';
    needComma_ = false;
    return *this;
}

JsonWriter& JsonWriter::endObject()
{
    out_ += '}';
    needComma_ = true;
    return *this;
}

JsonWriter& JsonWriter::beginArray()
{
    separate();
    out_ += '[';
    needComma_ = false;
    return *this;
}

JsonWriter& JsonWriter::endArray()
{
    out_ += ']';
    needComma_ = true;
    return *this;
}

JsonWriter& JsonWriter::key(std::string_view name)
{
    separate();
    appendString(out_, name);
    out_ += ':';
    needComma_ = false;
    return *this;
}

JsonWriter& JsonWriter::string(std::string_view text)
{
    separate();
    appendString(out_, text);
    needComma_ = true;
    return *this;
}

JsonWriter& JsonWriter::stringOrNull(const std::optional<std::string>& text)
{
    return text ? string(*text) : null();
}

JsonWriter& JsonWriter::number(std::int64_t value)
{
    separate();
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out_.append(digits, end);
    needComma_ = true;
    return *this;
}

JsonWriter& JsonWriter::numberOrNull(const std::optional<std::int64_t>& value)
{
    return value ? number(*value) : null();
}

JsonWriter& JsonWriter::boolean(bool value)
{
    separate();
    out_ += value ? "true" : "false";
    needComma_ = true;
    return *this;
}

JsonWriter& JsonWriter::null()
{
    separate();
    out_ += "null";
    needComma_ = true;
    return *this;
}

JsonWriter& JsonWriter::raw(std::string_view json)
{
    separate();
    out_ += json;
    needComma_ = true;
    return *this;
}

}  // namespace corvane
