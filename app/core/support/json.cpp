/*
 * Turns JSON text into values and reads typed fields out of them, failing with an error that names
 * the field. parseJson produces a Json value, a JsonObject is laid over it, and callers pull
 * fields through the opt and require methods. Lookups go through find, which treats a missing key
 * and a null alike, and the require methods turn that absence into an error. Nested views extend
 * the path, so a deep failure still names its full location. A view borrows the parsed value, so
 * that value must outlive it.
 */
#include "json.h"

#include "timestamp.h"

#include <cmath>
#include <limits>

namespace corvane {

// The result is worded to follow "got" in an error text, so articles are included where the
// grammar needs them. Binary and discarded values take the default branch.
std::string jsonKindName(const Json& value)
{
    switch (value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "an integer";
    case Json::value_t::number_float: return "a decimal";
    case Json::value_t::string: return "a string";
    case Json::value_t::array: return "a list";
    case Json::value_t::object: return "an object";
    default: return "an unknown value";
    }
}

QString toQString(const std::string& utf8)
{
    // The explicit length keeps embedded NUL characters, which a plain C string conversion would
    // cut at.
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

std::string toStd(const QString& text)
{
    return text.toStdString();
}

Json parseJson(const QByteArray& bytes)
{
    try {
        return Json::parse(bytes.constBegin(), bytes.constEnd());
    } catch (const Json::parse_error& e) {
        // Checked after parsing has failed, so good input never pays for the trim. A body of
        // nothing but whitespace counts as empty too.
        if (bytes.trimmed().isEmpty())
            throw JsonError("Invalid JSON: the reply is empty");
        throw JsonError(std::string("Invalid JSON: ") + e.what());
    }
}

QByteArray dumpJson(const Json& value)
{
    // An indent of -1 writes everything on one line, and false leaves non-ASCII characters as
    // UTF-8. The replace handler substitutes U+FFFD for invalid bytes, where the default handler
    // would throw.
    const std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    return QByteArray(text.data(), qsizetype(text.size()));
}

std::optional<double> parseDecimalText(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double value = trimmed.toDouble(&ok);  // C locale: "." only, no grouping
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Keeps the address of the value, not a copy, so a temporary must not be passed in.
JsonObject::JsonObject(const Json& value, std::string path)
    : m_value(&value)
    , m_path(std::move(path))
{
    if (!value.is_object())
        throw JsonError(m_path + ": expected an object, got " + jsonKindName(value));
}

// With the path "ticket", the key "id" becomes "ticket.id"; with an empty path it stays "id".
std::string JsonObject::fieldPath(const std::string& key) const
{
    return m_path.empty() ? key : m_path + "." + key;
}

void JsonObject::fail(const std::string& key, const std::string& expected, const Json& got) const
{
    throw JsonError(fieldPath(key) + ": expected " + expected + ", got " + jsonKindName(got));
}

void JsonObject::failMissing(const std::string& key, const std::string& expected) const
{
    // Asks the raw value rather than this class's contains, which hides nulls. Callers arrive here
    // after a lookup found nothing usable, so a key that does exist must hold null.
    const bool isNull = m_value->contains(key);
    throw JsonError(fieldPath(key) + ": expected " + expected + ", got " + (isNull ? "null" : "nothing"));
}

bool JsonObject::contains(const std::string& key) const
{
    return find(key) != nullptr;
}

const Json* JsonObject::find(const std::string& key) const
{
    const auto it = m_value->find(key);
    if (it == m_value->end() || it->is_null())
        return nullptr;
    // Points into the borrowed value, so it holds only while that value is alive and unmodified.
    return &*it;
}

std::optional<qint64> JsonObject::optInt(const std::string& key) const
{
    const Json* v = find(key);
    if (!v)
        return std::nullopt;
    // Must come before the signed test, because is_number_integer is also true for unsigned
    // numbers. Here 9223372036854775808 raises an error; through the signed branch it would wrap
    // to a negative.
    if (v->is_number_unsigned()) {
        const auto u = v->get<std::uint64_t>();
        if (u > std::uint64_t(std::numeric_limits<qint64>::max()))
            throw JsonError(fieldPath(key) + ": integer out of range");
        return qint64(u);
    }
    if (v->is_number_integer())
        return v->get<qint64>();
    // No return follows because fail is declared noreturn. A value such as 5.0 also ends here,
    // since it is stored as a float.
    fail(key, "an integer", *v);
}

qint64 JsonObject::requireInt(const std::string& key) const
{
    if (auto v = optInt(key))
        return *v;
    failMissing(key, "an integer");
}

std::optional<QString> JsonObject::optString(const std::string& key) const
{
    const Json* v = find(key);
    if (!v)
        return std::nullopt;
    if (!v->is_string())
        fail(key, "a string", *v);
    return toQString(v->get_ref<const std::string&>());
}

QString JsonObject::requireString(const std::string& key) const
{
    if (auto v = optString(key))
        return *v;
    failMissing(key, "a string");
}

// The fallback covers absence alone: a present value of another type still throws, and an empty
// string is returned as it is.
QString JsonObject::stringOr(const std::string& key, const QString& fallback) const
{
    return optString(key).value_or(fallback);
}

bool JsonObject::requireBool(const std::string& key) const
{
    const Json* v = find(key);
    if (!v)
        failMissing(key, "a boolean");
    if (!v->is_boolean())
        fail(key, "a boolean", *v);
    return v->get<bool>();
}

bool JsonObject::boolOr(const std::string& key, bool fallback) const
{
    return contains(key) ? requireBool(key) : fallback;
}

std::optional<double> JsonObject::optDecimal(const std::string& key) const
{
    const Json* v = find(key);
    if (!v)
        return std::nullopt;
    if (v->is_number())
        return v->get<double>();
    // Both 12.5 and "12.50" yield 12.5. An empty string is a present value, so it raises the error
    // below and does not count as absent.
    if (v->is_string()) {
        if (auto d = parseDecimalText(toQString(v->get_ref<const std::string&>())))
            return d;
        throw JsonError(fieldPath(key) + ": expected a number, got the text \"" + v->get<std::string>() + "\"");
    }
    fail(key, "a number", *v);
}

double JsonObject::requireDecimal(const std::string& key) const
{
    if (auto v = optDecimal(key))
        return *v;
    failMissing(key, "a number");
}

std::optional<Timestamp> JsonObject::optTimestamp(const std::string& key) const
{
    // Reading through optString means a number here fails as "expected a string"; the date-time
    // message is for text that does not parse.
    const auto text = optString(key);
    if (!text)
        return std::nullopt;
    if (auto t = Timestamp::parse(*text))
        return t;
    throw JsonError(fieldPath(key) + ": expected an ISO-8601 date-time, got \"" + toStd(*text) + "\"");
}

Timestamp JsonObject::requireTimestamp(const std::string& key) const
{
    if (auto v = optTimestamp(key))
        return *v;
    failMissing(key, "an ISO-8601 date-time");
}

std::optional<JsonObject> JsonObject::optObject(const std::string& key) const
{
    const Json* v = find(key);
    if (!v)
        return std::nullopt;
    if (!v->is_object())
        fail(key, "an object", *v);
    // The child view points into the same parsed value and carries the longer path, so its own
    // errors start from there.
    return JsonObject(*v, fieldPath(key));
}

JsonObject JsonObject::requireObject(const std::string& key) const
{
    if (auto v = optObject(key))
        return *v;
    failMissing(key, "an object");
}

}  // namespace corvane
