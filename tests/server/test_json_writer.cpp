// The server's JSON writer must write exactly what nlohmann's dump writes for
// the same values, as the server's replies did before it wrote them itself.
#include "json_writer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

using corvane::JsonWriter;
using Json = nlohmann::ordered_json;

namespace {

std::string dumped(const Json& value)
{
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string written(const std::string& text)
{
    std::string out;
    JsonWriter(out).string(text);
    return out;
}

std::string hex(const std::string& bytes)
{
    std::string out;
    char part[4];
    for (const unsigned char c : bytes) {
        std::snprintf(part, sizeof part, "%02x ", c);
        out += part;
    }
    return out;
}

}  // namespace

// Every text up to four bytes long over the bytes where escaping and UTF-8
// checking change their mind: control characters, the quote and backslash,
// DEL, each edge of the continuation range, and every kind of lead byte
// (overlong, surrogate, past U+10FFFF, never valid).
TEST(JsonWriter, StringsMatchNlohmannOnEveryShortMixOfBorderBytes)
{
    const std::vector<unsigned char> alphabet = {0x00, 0x08, 0x0A, 0x1F, 0x20, '"',  '\\', 'a',  0x7F,
                                                 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC1, 0xC2,
                                                 0xDF, 0xE0, 0xE1, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFF};
    std::string text;
    std::size_t failures = 0;
    const auto visit = [&](auto&& self, std::size_t depth) -> void {
        const std::string expected = dumped(Json(text));
        if (written(text) != expected && ++failures <= 10)
            ADD_FAILURE() << "bytes " << hex(text) << "\n  nlohmann " << hex(expected) << "\n  writer   "
                          << hex(written(text));
        if (depth == 4)
            return;
        for (const unsigned char c : alphabet) {
            text.push_back(static_cast<char>(c));
            self(self, depth + 1);
            text.pop_back();
        }
    };
    visit(visit, 0);
    EXPECT_EQ(failures, 0u);
}

// Plain text is passed eight bytes at a time: the same border bytes, alone
// and in pairs, at every place within and across such words.
TEST(JsonWriter, StringsMatchNlohmannWhereverTheBorderBytesFall)
{
    const std::string alphabet("\x00\x1f\"\\\x7f\x80\xbf\xc2\xe0\xed\xf0\xf4\xff", 13);
    std::vector<std::string> odd;
    for (const char a : alphabet) {
        odd.emplace_back(1, a);
        for (const char b : alphabet)
            odd.push_back(std::string(1, a) + b);
    }
    odd.push_back("\xC3\xA8");          // a whole two-byte character
    odd.push_back("\xF0\x9F\x98\x80");  // and a four-byte one
    std::size_t failures = 0;
    for (std::size_t before = 0; before <= 17; ++before) {
        for (const std::string& bytes : odd) {
            const std::string text = std::string(before, 'p') + bytes + "plain tail";
            if (written(text) != dumped(Json(text)) && ++failures <= 10)
                ADD_FAILURE() << "bytes " << hex(text);
        }
    }
    EXPECT_EQ(failures, 0u);
}

TEST(JsonWriter, TextsAroundTheOddBytesAreKept)
{
    const std::string cases[] = {
        "",
        "plain words",
        "Caff\xC3\xA8 \xE2\x82\xAC 5 \xF0\x9F\x98\x80 done",  // two, three and four byte characters
        "tab\there \"quoted\" back\\slash\r\nnext line \x01\x7F",
        std::string("nul \0 inside", 12),
        "cut \xE2\x82 short, \xF0\x9F\x98",  // a character cut short, then one cut by the end
        "\xFF\xFE lead bytes that never start a character",
    };
    for (const std::string& text : cases)
        EXPECT_EQ(written(text), dumped(Json(text))) << hex(text);
}

TEST(JsonWriter, NestedValuesMatchTheTreeDump)
{
    std::string out;
    JsonWriter w(out);
    w.beginObject();
    w.key("id").number(std::numeric_limits<std::int64_t>::max());
    w.key("low").number(std::numeric_limits<std::int64_t>::min());
    w.key("zero").number(0);
    w.key("minus").number(-42);
    w.key("none").numberOrNull(std::nullopt);
    w.key("some").numberOrNull(7);
    w.key("text").stringOrNull(std::string("a\"b"));
    w.key("missing").stringOrNull(std::nullopt);
    w.key("yes").boolean(true);
    w.key("no").boolean(false);
    w.key("nothing").null();
    w.key("empty").beginArray().endArray();
    w.key("bare").beginObject().endObject();
    w.key("list").beginArray().number(1).beginObject().key("k\n").string("v").endObject().raw(R"({"r":[1,2]})").null();
    w.beginArray().endArray().endArray();
    w.key("last").string("x");
    w.endObject();

    const Json tree = {{"id", std::numeric_limits<std::int64_t>::max()},
                       {"low", std::numeric_limits<std::int64_t>::min()},
                       {"zero", 0},
                       {"minus", -42},
                       {"none", nullptr},
                       {"some", 7},
                       {"text", "a\"b"},
                       {"missing", nullptr},
                       {"yes", true},
                       {"no", false},
                       {"nothing", nullptr},
                       {"empty", Json::array()},
                       {"bare", Json::object()},
                       {"list", {1, {{"k\n", "v"}}, {{"r", {1, 2}}}, nullptr, Json::array()}},
                       {"last", "x"}};
    EXPECT_EQ(out, dumped(tree));
}
