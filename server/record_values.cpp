/*
 * Converts JSON body values and query text into SQL arguments by a Field's description, and stored
 * columns back into JSON. readField looks up the key and settles absence and null; readValue then
 * picks one reader by field type, which returns the value to bind or throws a bad-request error.
 * Some readers turn blank text into null, so the required test has to follow the reading.
 * fieldJson is the way back and must mirror each storage form: whole units for exact decimals, an
 * integer for an instant, 1 or 0 for a boolean. No state is kept between calls.
 */
#include "record_values.h"

#include "clock.h"
#include "db.h"

#include <charconv>
#include <cmath>

namespace corvane {

namespace {

// More digits than a double carries exactly would not round-trip.
constexpr std::size_t kMaxExactDigits = 15;

// The message itself adds "or null", so EXPECTED is worded to run into it: the boolean reader
// passes "true, false" to get "must be true, false or null".
HttpError wrongType(const Field& field, const std::string& expected)
{
    return badRequest("\"" + field.json + "\" must be " + expected + " or null");
}

std::string numberText(double value)
{
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return std::to_string(static_cast<std::int64_t>(value));
    return Json(value).dump();
}

// A bound that is not set is not tested. Only the lower one can be exclusive: with min 0 and
// minExclusive, 0 is refused as not "greater than 0", while a value equal to max passes.
void checkRange(const Field& field, double value)
{
    if (field.min && (field.minExclusive ? value <= *field.min : value < *field.min))
        throw badRequest(field.label + " must be " + (field.minExclusive ? "greater than " : "at least ")
                         + numberText(*field.min));
    if (field.max && value > *field.max)
        throw badRequest(field.label + " must be at most " + numberText(*field.max));
}

SqlArgs::Value readText(const Field& field, const Json& value)
{
    if (!value.is_string())
        throw wrongType(field, "a string");
    // Trimming comes first, so the length limit and the field's check see the text that gets
    // stored. Blank text becomes null and skips both.
    std::string text = trim(value.get<std::string>());
    if (text.empty())
        return nullptr;
    if (utf8Length(text) > field.maxChars)
        throw badRequest(field.label + " is too long (at most " + std::to_string(field.maxChars) + " characters)");
    // The check's result is not used, so a check refuses a text by throwing.
    if (field.check)
        field.check(text);
    return text;
}

SqlArgs::Value readInteger(const Field& field, const Json& value, const char* expected)
{
    std::int64_t n = 0;
    // The JSON library counts unsigned numbers as integers too, hence the two separate branches.
    // An unsigned value above INT64_MAX matches neither and is refused instead of wrapping to a
    // negative; so is 3.0, which is a float.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT64_MAX))
        n = static_cast<std::int64_t>(value.get<std::uint64_t>());
    else if (value.is_number_integer() && !value.is_number_unsigned())
        n = value.get<std::int64_t>();
    else
        throw wrongType(field, expected);
    // Reference ids share this reader but not the range test; min and max apply to Integer fields.
    if (field.type == FieldType::Integer)
        checkRange(field, static_cast<double>(n));
    return n;
}

// Numeric text as typed: with a decimal comma ("1,5") where the field takes one.
std::string numericText(const Field& field, const Json& value)
{
    // VALUE must be a string here. Text without a comma is handed back unchecked, so the callers
    // still have to parse it.
    std::string text = trim(value.get<std::string>());
    const auto comma = text.find(',');
    if (comma == std::string::npos)
        return text;
    // "1.000,5" and "1,000,5" could mean several numbers: none is guessed.
    if (!field.decimalComma || text.find(',', comma + 1) != std::string::npos || text.find('.') != std::string::npos)
        throw wrongType(field, "a number");
    text[comma] = '.';
    return text;
}

// A number from a JSON number or from numeric text ("12.5", " 3 ").
SqlArgs::Value readDecimal(const Field& field, const Json& value)
{
    double number = 0;
    if (value.is_number()) {
        number = value.get<double>();
    } else if (value.is_string()) {
        const std::string text = numericText(field, value);
        // Blank text clears the field, as it does for Text.
        if (text.empty())
            return nullptr;
        const char* end = text.data() + text.size();
        // from_chars ignores the locale and reports where it stopped: "12abc" parses as 12 but
        // leaves ptr short of the end, so it is refused.
        const auto [ptr, ec] = std::from_chars(text.data(), end, number);
        if (ec != std::errc() || ptr != end)
            throw wrongType(field, "a number");
    } else {
        throw wrongType(field, "a number");
    }
    // from_chars accepts "inf" and "nan" as numbers, so the finite test is needed for text as
    // well; nan would also slip through the range comparisons.
    if (!std::isfinite(number))
        throw wrongType(field, "a number");
    checkRange(field, number);
    return number;
}

// Fits 64 bits up to n = 18. In readExact the digit limit has already held the scale to 15 or less
// before this is called.
std::int64_t power10(int n)
{
    std::int64_t p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// Exact decimals never pass through a binary fraction: the digits are read as
// written (a JSON number by its shortest text, which is what the sender wrote).
SqlArgs::Value readExact(const Field& field, const Json& value)
{
    std::string text;
    if (value.is_number_integer())
        text = value.dump();
    else if (value.is_number_float() && std::isfinite(value.get<double>()))
        text = value.dump();
    else if (value.is_string())
        text = numericText(field, value);
    else
        throw wrongType(field, "a number");
    if (text.empty())
        return nullptr;

    // Accepted form: an optional minus, at least one digit, then optionally a point with at least
    // one digit. "+5", ".5" and "5." are all refused.
    std::size_t pos = text[0] == '-' ? 1 : 0;
    const std::size_t intStart = pos;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9')
        ++pos;
    const std::string whole = text.substr(intStart, pos - intStart);
    std::string fraction;
    if (pos < text.size() && text[pos] == '.') {
        const std::size_t fracStart = ++pos;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9')
            ++pos;
        fraction = text.substr(fracStart, pos - fracStart);
        if (fraction.empty())
            throw wrongType(field, "a number");
    }
    // A JSON 1e20 is printed with an exponent, so the scan stops at the "e" and the size of the
    // value picks the message. The same notation sent as a string is simply not a number.
    if (pos != text.size() || whole.empty()) {
        // An exponent: what a JSON number prints for very large or very small values.
        if (value.is_number_float())
            throw badRequest(field.label + (std::fabs(value.get<double>()) >= 1 ? " is too large"
                                                                                 : " has too many decimals"));
        throw wrongType(field, "a number");
    }
    // Trailing zeros carry no value: "12.500" fits scale 2, and a JSON 5.0, printed as "5.0", fits
    // scale 0.
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    if (fraction.size() > static_cast<std::size_t>(field.scale))
        throw badRequest(field.label + " may have at most " + std::to_string(field.scale) + " decimals");
    // Leading zeros are not counted, but the full scale is, even when fewer decimals were written.
    // At scale 2 that leaves 13 integer digits. Units therefore stay below 10^15, which both the
    // 64-bit sum below and a double hold exactly.
    const std::size_t first = whole.find_first_not_of('0');
    const std::size_t intDigits = first == std::string::npos ? 0 : whole.size() - first;
    if (intDigits + static_cast<std::size_t>(field.scale) > kMaxExactDigits)
        throw badRequest(field.label + " is too large");

    std::int64_t units = 0;
    for (const char c : whole)
        units = units * 10 + (c - '0');
    // Padding the fraction to the scale puts it in units: "12.5" at scale 2 gives 12, then the
    // digits "50", so 1250. The sign is applied last, from the text.
    std::string digits = fraction;
    digits.resize(static_cast<std::size_t>(field.scale), '0');
    for (const char c : digits)
        units = units * 10 + (c - '0');
    if (text[0] == '-')
        units = -units;
    // Bounds are given in the field's own terms, not in units, so 1250 at scale 2 is compared as
    // 12.5.
    checkRange(field, static_cast<double>(units) / static_cast<double>(power10(field.scale)));
    return units;
}

// Call only on text that a date parser has accepted: it slices by position and indexes kDays by
// month - 1, so the month must be 1 to 12. 2024-02-29 passes (28 + 1), 2023-02-29 does not, and
// 1900 is no leap year while 2000 is.
bool validCalendarDate(const std::string& text)
{
    const int year = std::stoi(text.substr(0, 4));
    const int month = std::stoi(text.substr(5, 2));
    const int day = std::stoi(text.substr(8, 2));
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

// Kept byte for byte: a calendar date picked as local midnight must come
// back as local midnight, not as the UTC instant of some machine's zone.
SqlArgs::Value readDateText(const Field& field, const Json& value)
{
    if (!value.is_string())
        throw wrongType(field, "an ISO-8601 date-time");
    const std::string text = value.get<std::string>();
    // The order of the tests matters: the calendar check runs only once the parse has succeeded.
    // The parsed instant is dropped; the text itself is stored, and its limit counts bytes.
    if (text.size() > field.maxChars || !parseIsoMicros(text) || !validCalendarDate(text))
        throw wrongType(field, "an ISO-8601 date-time");
    return text;
}

SqlArgs::Value readEnum(const Field& field, const Json& value)
{
    // Matching is exact, with no trimming or change of case. A value that is not a string gets the
    // same message, which lists the choices.
    if (value.is_string()) {
        for (const auto& allowed : field.values) {
            if (value.get<std::string>() == allowed)
                return allowed;
        }
    }
    std::string list;
    for (const auto& allowed : field.values)
        list += (list.empty() ? "" : ", ") + allowed;
    throw badRequest("\"" + field.json + "\" must be one of " + list);
}

SqlArgs::Value readDocument(const Field& field, const Json& value)
{
    // For this type maxChars limits the bytes of the serialized text, not characters.
    std::string text = dumpJson(value);
    if (text.size() > field.maxChars)
        throw badRequest(field.label + " is too large (at most " + std::to_string(field.maxChars) + " bytes)");
    return text;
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
        return readDecimal(field, value);
    case FieldType::Exact:
        return readExact(field, value);
    case FieldType::Boolean:
        // Only JSON true and false count; 1 and "true" are refused in a body.
        if (!value.is_boolean())
            throw wrongType(field, "true, false");
        return static_cast<std::int64_t>(value.get<bool>() ? 1 : 0);
    case FieldType::Timestamp:
        if (value.is_string()) {
            if (const auto ms = parseIso(value.get<std::string>()))
                return *ms;
        }
        throw wrongType(field, "an ISO-8601 date-time");
    case FieldType::DateText:
        return readDateText(field, value);
    case FieldType::Enum:
        return readEnum(field, value);
    case FieldType::Document:
        return readDocument(field, value);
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
    // Three results are kept apart: nothing for an absent key, SQL null for an explicit null,
    // otherwise the value. An absent required key is left to the caller to judge. The test below
    // runs on the result, so "   " in a required text field is refused too.
    SqlArgs::Value value = it->is_null() ? SqlArgs::Value(nullptr) : readValue(field, *it);
    if (field.required && std::holds_alternative<std::nullptr_t>(value))
        throw missingField(field);
    return value;
}

SqlArgs::Value readQueryValue(const Field& field, const std::string& text)
{
    switch (field.type) {
    case FieldType::Integer:
    case FieldType::Reference:
    case FieldType::Timestamp:
        // The body reader refuses strings for integers, so query text is parsed here. A Timestamp
        // is given as its stored integer, not as ISO text, and no range is applied.
        if (const auto n = parseInt(trim(text)))
            return *n;
        throw badRequest("Query parameter \"" + field.json + "\" must be an integer");
    case FieldType::Boolean:
        if (text == "true" || text == "false")
            return static_cast<std::int64_t>(text == "true" ? 1 : 0);
        throw badRequest("Query parameter \"" + field.json + "\" must be true or false");
    default:
        // The rest read the text as a JSON string under the body's rules, so an Enum must match
        // and blank Text or Decimal gives null.
        return readValue(field, Json(text));
    }
}

Json fieldJson(const Field& field, const Statement& st, int col)
{
    // Tested before the type, so a stored null is not read as 0, false or an empty string.
    if (st.isNull(col))
        return nullptr;
    switch (field.type) {
    case FieldType::Text:
    case FieldType::DateText:
    case FieldType::Enum:
        return st.getText(col);
    case FieldType::Integer:
    case FieldType::Reference:
        return st.getInt(col);
    case FieldType::Decimal:
        return st.getDouble(col);
    // The scale must be the one the row was written with: 1250 units mean 12.5 at scale 2 but 1.25
    // at scale 3.
    case FieldType::Exact:
        // Integer units over a power of ten: the nearest double, which prints as the decimal.
        return static_cast<double>(st.getInt(col)) / static_cast<double>(power10(field.scale));
    case FieldType::Boolean:
        return st.getInt(col) != 0;
    case FieldType::Timestamp:
        return formatIso(st.getInt(col));
    case FieldType::Document:
        // A stored text that does not parse comes back as null, so one such row does not fail the
        // whole reply.
        try {
            return Json::parse(st.getText(col));
        } catch (const Json::exception&) {
            return nullptr;
        }
    }
    return nullptr;
}

}  // namespace corvane
