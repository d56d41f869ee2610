// JSON text written straight into a string, for the replies that are read most
// (ticket lists, a ticket, the dashboard): building a Json tree first and then
// dumping it costs more than the queries behind those replies.
//
// The text is byte for byte what dumpJson() makes of the same values: no
// spaces, UTF-8 passed through, quotes, backslashes and control characters
// escaped, and every invalid UTF-8 sequence replaced by U+FFFD the way
// nlohmann's replacing dump does it. Keys come out in the order written.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

class JsonWriter {
public:
    explicit JsonWriter(std::string& out) : out_(out) {}

    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    // Names the next value of the open object.
    JsonWriter& key(std::string_view name);

    JsonWriter& string(std::string_view text);
    JsonWriter& stringOrNull(const std::optional<std::string>& text);
    JsonWriter& number(std::int64_t value);
    JsonWriter& numberOrNull(const std::optional<std::int64_t>& value);
    JsonWriter& boolean(bool value);
    JsonWriter& null();
    // One value already written as JSON (by another writer), copied as it is.
    JsonWriter& raw(std::string_view json);

    // TEXT as a JSON string, quotes included, appended to OUT.
    static void appendString(std::string& out, std::string_view text);

private:
    void separate()
    {
        if (needComma_)
            out_ += ',';
    }

    std::string& out_;
    // A value was written last: the next value or key needs a comma first.
    bool needComma_ = false;
};

}  // namespace corvane
