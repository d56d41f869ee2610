#include "record_values.h"

#include "clock.h"
#include "db.h"

#include <cmath>

namespace corvane {

namespace {

HttpError wrongType(const Field& field, const char* expected)
{
    return badRequest("\"" + field.json + "\" must be " + expected + " or null");
}

SqlArgs::Value readText(const Field& field, const Json& value)
{
    if (!value.is_string())
        throw wrongType(field, "a string");
    std::string text = trim(value.get<std::string>());
    if (text.empty())
        return nullptr;
    if (utf8Length(text) > field.maxChars)
        throw badRequest(field.label + " is too long (at most " + std::to_string(field.maxChars) + " characters)");
    if (field.check)
        field.check(text);
    return text;
}

SqlArgs::Value readInteger(const Field& field, const Json& value, const char* expected)
{
    if (value.is_number_unsigned() && value.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT64_MAX))
        return static_cast<std::int64_t>(value.get<std::uint64_t>());
    if (value.is_number_integer() && !value.is_number_unsigned())
        return value.get<std::int64_t>();
    throw wrongType(field, expected);
}

SqlArgs::Value readValue(const Field& field, const Json& value)
{
    switch (field.type) {
    case FieldType::Text:
        return readText(field, value);
    case FieldType::Integer:
        return readInteger(field, value, "an integer");
    case FieldType::Reference:
        return readInteger(field, value, "an integer id");
    case FieldType::Decimal:
        if (!value.is_number() || !std::isfinite(value.get<double>()))
            throw wrongType(field, "a number");
        return value.get<double>();
    case FieldType::Boolean:
        if (!value.is_boolean())
            throw wrongType(field, "true, false");
        return static_cast<std::int64_t>(value.get<bool>() ? 1 : 0);
    case FieldType::Timestamp:
        if (value.is_string()) {
            if (const auto ms = parseIso(value.get<std::string>()))
                return *ms;
        }
        throw wrongType(field, "an ISO-8601 date-time");
    }
    throw std::logic_error("unknown field type");
}

}  // namespace

HttpError missingField(const Field& field)
{
    return badRequest(field.label + " is required");
}

std::optional<SqlArgs::Value> readField(const Field& field, const Json& body)
{
    const auto it = body.find(field.json);
    if (it == body.end())
        return std::nullopt;
    SqlArgs::Value value = it->is_null() ? SqlArgs::Value(nullptr) : readValue(field, *it);
    if (field.required && std::holds_alternative<std::nullptr_t>(value))
        throw missingField(field);
    return value;
}

Json fieldJson(const Field& field, const Statement& st, int col)
{
    if (st.isNull(col))
        return nullptr;
    switch (field.type) {
    case FieldType::Text:
        return st.getText(col);
    case FieldType::Integer:
    case FieldType::Reference:
        return st.getInt(col);
    case FieldType::Decimal:
        return st.getDouble(col);
    case FieldType::Boolean:
        return st.getInt(col) != 0;
    case FieldType::Timestamp:
        return formatIso(st.getInt(col));
    }
    return nullptr;
}

}  // namespace corvane
