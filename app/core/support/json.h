#pragma once

#include <QString>
#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace corvane {

using Json = nlohmann::ordered_json;

class Timestamp;

// A reply that breaks a record's rules. The text names the field and what was expected,
// e.g. "ticket.id: expected an integer, got a string".
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "an integer", "a string", "null", ... as used in error texts.
std::string jsonKindName(const Json& value);

QString toQString(const std::string& utf8);
std::string toStd(const QString& text);

// Parses UTF-8 JSON text; malformed input raises JsonError with the parser's position.
Json parseJson(const QByteArray& bytes);
// Compact UTF-8 text of a JSON value.
QByteArray dumpJson(const Json& value);

// Strict, read-only view of one JSON object. Missing and null keys are "absent"; a present key of
// the wrong type is an error, never silently coerced.
class JsonObject {
public:
    // Fails unless `value` is an object; `path` names it in errors ("ticket", "tickets[3]").
    JsonObject(const Json& value, std::string path);

    const std::string& path() const { return m_path; }
    const Json& raw() const { return *m_value; }

    bool contains(const std::string& key) const;  // present and not null
    const Json* find(const std::string& key) const;  // nullptr when missing or null

    qint64 requireInt(const std::string& key) const;
    std::optional<qint64> optInt(const std::string& key) const;

    QString requireString(const std::string& key) const;
    std::optional<QString> optString(const std::string& key) const;
    QString stringOr(const std::string& key, const QString& fallback) const;

    bool requireBool(const std::string& key) const;
    bool boolOr(const std::string& key, bool fallback) const;

    // A JSON number, or a string holding a decimal number ("12.50"); any other text fails.
    double requireDecimal(const std::string& key) const;
    std::optional<double> optDecimal(const std::string& key) const;

    // ISO-8601 text; text that does not parse fails.
    Timestamp requireTimestamp(const std::string& key) const;
    std::optional<Timestamp> optTimestamp(const std::string& key) const;

    JsonObject requireObject(const std::string& key) const;
    std::optional<JsonObject> optObject(const std::string& key) const;

    // The elements of an array of objects, each read by `read`; absent yields an empty list.
    template <typename T>
    std::vector<T> listOf(const std::string& key, const std::function<T(const JsonObject&)>& read) const
    {
        std::vector<T> out;
        const Json* array = find(key);
        if (!array)
            return out;
        if (!array->is_array())
            fail(key, "a list", *array);
        out.reserve(array->size());
        for (std::size_t i = 0; i < array->size(); ++i)
            out.push_back(read(JsonObject((*array)[i], fieldPath(key) + "[" + std::to_string(i) + "]")));
        return out;
    }

    [[noreturn]] void fail(const std::string& key, const std::string& expected, const Json& got) const;
    [[noreturn]] void failMissing(const std::string& key, const std::string& expected) const;

private:
    std::string fieldPath(const std::string& key) const;

    const Json* m_value;
    std::string m_path;
};

// Reads every element of a JSON array as an object. Fails unless `value` is an array.
template <typename T>
std::vector<T> readList(const Json& value, const std::string& path, const std::function<T(const JsonObject&)>& read)
{
    if (!value.is_array())
        throw JsonError(path + ": expected a list, got " + jsonKindName(value));
    std::vector<T> out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i)
        out.push_back(read(JsonObject(value[i], path + "[" + std::to_string(i) + "]")));
    return out;
}

// Parses decimal number text ("12.5", " -3 ", "1e3"); nullopt for anything else, including
// "nan", "inf" and the empty text.
std::optional<double> parseDecimalText(const QString& text);

}  // namespace corvane
