/*
 * Reads and checks what a request carries, and writes JSON replies. Input that does not fit is
 * reported by throwing an HttpError with the status and message for the caller. Query values pass
 * from queryText() through queryInt() to queryId(), each stricter than the one before. Bodies go
 * through parseBody(), which measures the text with JsonShape before building a tree, and the opt
 * functions then pick typed fields out of the object. Replies and errors end in sendJsonText().
 */
#include "http_util.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace corvane {

// Builds the error without throwing it; the caller writes the throw, as do users of the three
// functions below.
HttpError badRequest(const std::string& message)
{
    return HttpError(400, message);
}

HttpError notFound(const std::string& what)
{
    return HttpError(404, what + " not found");
}

HttpError forbidden()
{
    return HttpError(403, "Forbidden");
}

HttpError unauthorized()
{
    return HttpError(401, "Unauthorized");
}

std::string dumpJson(const Json& body)
{
    // Stored texts came in as valid JSON, but never let a stray byte turn a
    // reply into an exception.
    return body.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void sendJson(httplib::Response& res, const Json& body, int status)
{
    sendJsonText(res, dumpJson(body), status);
}

void sendJsonText(httplib::Response& res, std::string body, int status)
{
    res.status = status;
    // The text moves into the reply (set_content would copy it).
    res.body = std::move(body);
    // Headers may repeat, and set_header() adds rather than replaces, so an earlier type would
    // otherwise be sent as well.
    res.headers.erase("Content-Type");
    res.set_header("Content-Type", "application/json; charset=utf-8");
}

void sendError(httplib::Response& res, int status, const std::string& message)
{
    sendJson(res, Json{{"error", message}}, status);
}

// The object starts empty; keys is only a hint that spares regrowth, not a limit.
Json objectWithRoom(std::size_t keys)
{
    Json object = Json::object();
    object.get_ref<Json::object_t&>().reserve(keys);
    return object;
}

Json pageJson(const std::string& key, Json rows, std::int64_t total, std::int64_t page, std::int64_t limit)
{
    Json reply = objectWithRoom(5);
    reply[key] = std::move(rows);
    reply["total"] = total;
    reply["page"] = page;
    reply["limit"] = limit;
    // Rounds up: 41 rows at 20 a page give (41 + 19) / 20 = 3 pages, and no rows give 0. limit
    // must not be zero.
    reply["totalPages"] = (total + limit - 1) / limit;
    return reply;
}

namespace {

// Walks a document without building it, stopping at the first value past
// the depth or count allowed. A few bytes of "{}," become some fifty bytes
// of tree each, and the tree's reader and writer recurse once per level, so
// both are settled before any of the tree exists.
class JsonShape final : public nlohmann::json_sax<Json> {
public:
    enum class Verdict { Fits, Invalid, TooDeep, TooMany };

    static Verdict of(const std::string& text)
    {
        JsonShape shape;
        // False both for bad syntax and when a handler below stopped the walk; verdict_ tells
        // which.
        const bool whole = Json::sax_parse(text, &shape);
        return whole ? Verdict::Fits : shape.verdict_;
    }

    bool null() override { return value(); }
    bool boolean(bool) override { return value(); }
    bool number_integer(number_integer_t) override { return value(); }
    bool number_unsigned(number_unsigned_t) override { return value(); }
    bool number_float(number_float_t, const string_t&) override { return value(); }
    bool string(string_t&) override { return value(); }
    bool binary(binary_t&) override { return value(); }
    bool start_object(std::size_t) override { return open(); }
    // Keys are not counted, only their values: {"a":[1,2]} holds four values (object, array, 1, 2)
    // at depth two.
    bool key(string_t&) override { return true; }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override
    {
        // Syntax errors and numbers out of range alike.
        verdict_ = Verdict::Invalid;
        return false;
    }

private:
    bool value()
    {
        // Counted before comparing, so exactly kMaxJsonValues values still pass.
        if (++values_ > kMaxJsonValues) {
            verdict_ = Verdict::TooMany;
            return false;
        }
        return true;
    }
    bool open()
    {
        // Depth is judged before the container is counted as a value, so one that breaks both
        // limits is reported as too deep.
        if (++depth_ > kMaxJsonDepth) {
            verdict_ = Verdict::TooDeep;
            return false;
        }
        return value();
    }
    bool close()
    {
        // Only open containers count towards depth, so siblings do not add up: [[],[]] reaches
        // two. values_ never goes down.
        --depth_;
        return true;
    }

    std::size_t depth_ = 0;
    std::size_t values_ = 0;
    // Starts as Invalid, so a walk that ends early without a stated reason is treated as bad JSON.
    Verdict verdict_ = Verdict::Invalid;
};

}  // namespace

Json parseBody(const httplib::Request& req)
{
    if (req.body.empty())
        throw badRequest("Request body must be a JSON object");
    switch (JsonShape::of(req.body)) {
    case JsonShape::Verdict::Fits:
        break;
    case JsonShape::Verdict::Invalid:
        // The parser's own message names its internals, not the caller's mistake.
        throw badRequest("Request body is not valid JSON");
    case JsonShape::Verdict::TooDeep:
        throw badRequest("Request body is nested too deeply (at most " + std::to_string(kMaxJsonDepth) + " levels)");
    case JsonShape::Verdict::TooMany:
        throw HttpError(413, "Request body holds too many values (at most " + std::to_string(kMaxJsonValues) + ")");
    }
    Json body;
    try {
        // The second pass over the text, reached only once its depth and count are known to fit.
        body = Json::parse(req.body);
    } catch (const Json::exception&) {
        throw badRequest("Request body is not valid JSON");
    }
    // An array or a bare value is valid JSON and gets this far; the opt functions look fields up
    // by key.
    if (!body.is_object())
        throw badRequest("Request body must be a JSON object");
    return body;
}

std::optional<std::int64_t> parseInt(const std::string& text)
{
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be the number: "12a" stops before the end, and overflow sets ec. Blanks
    // and a leading "+" are refused too, while "-5" is accepted.
    if (ec != std::errc() || ptr != end || text.empty())
        return std::nullopt;
    return value;
}

std::int64_t pathId(const httplib::Request& req, std::size_t match, const std::string& what)
{
    const auto value = match < req.matches.size() ? parseInt(req.matches[match].str()) : std::nullopt;
    // A malformed, zero or negative id in a path is answered 404, like an id that does not exist;
    // queryId() answers 400 instead.
    if (!value || *value <= 0)
        throw notFound(what);
    return *value;
}

std::optional<std::string> queryText(const httplib::Request& req, const std::string& name)
{
    // Present but empty is not absent: "?page=" yields "", which queryInt() then rejects.
    if (!req.has_param(name))
        return std::nullopt;
    return req.get_param_value(name);
}

std::optional<std::int64_t> queryInt(const httplib::Request& req, const std::string& name)
{
    const auto text = queryText(req, name);
    if (!text)
        return std::nullopt;
    const auto value = parseInt(trim(*text));
    if (!value)
        throw badRequest("Query parameter \"" + name + "\" must be an integer");
    return value;
}

std::int64_t queryId(const httplib::Request& req, const std::string& name)
{
    const auto value = queryInt(req, name);
    if (!value)
        throw badRequest("Query parameter \"" + name + "\" is required");
    if (*value <= 0)
        throw badRequest("Query parameter \"" + name + "\" must be a positive integer");
    return *value;
}

std::optional<std::string> optString(const Json& body, const char* key)
{
    // Absent and null mean the same here; an empty string is returned as a value.
    const auto it = body.find(key);
    if (it == body.end() || it->is_null())
        return std::nullopt;
    if (!it->is_string())
        throw badRequest(std::string("\"") + key + "\" must be a string");
    return it->get<std::string>();
}

std::optional<bool> optBool(const Json& body, const char* key)
{
    const auto it = body.find(key);
    if (it == body.end() || it->is_null())
        return std::nullopt;
    // No conversion: 0, 1 and "true" are refused.
    if (!it->is_boolean())
        throw badRequest(std::string("\"") + key + "\" must be true or false");
    return it->get<bool>();
}

// Keeps three cases apart: no key gives an empty outer optional, null gives an outer one holding
// an empty inner one, and 7 gives both filled. The sign is not checked, so 0 and negative numbers
// are returned too.
std::optional<std::optional<std::int64_t>> optNullableId(const Json& body, const char* key)
{
    const auto it = body.find(key);
    if (it == body.end())
        return std::nullopt;
    if (it->is_null())
        return std::optional<std::int64_t>{};
    // The parser stores non-negative integers as unsigned. One above INT64_MAX would turn negative
    // in the cast, so it falls through to the error.
    if (it->is_number_unsigned() && it->get<std::uint64_t>() <= static_cast<std::uint64_t>(INT64_MAX))
        return std::optional<std::int64_t>{static_cast<std::int64_t>(it->get<std::uint64_t>())};
    // is_number_integer() is also true of unsigned values, so those already refused above must be
    // excluded here.
    if (it->is_number_integer() && !it->is_number_unsigned())
        return std::optional<std::int64_t>{it->get<std::int64_t>()};
    throw badRequest(std::string("\"") + key + "\" must be an integer id or null");
}

// The same three cases as optNullableId(), for text.
std::optional<std::optional<std::string>> optNullableString(const Json& body, const char* key)
{
    const auto it = body.find(key);
    if (it == body.end())
        return std::nullopt;
    if (it->is_null())
        return std::optional<std::string>{};
    if (!it->is_string())
        throw badRequest(std::string("\"") + key + "\" must be a string or null");
    return std::optional<std::string>{it->get<std::string>()};
}

std::string trim(const std::string& text)
{
    const auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
    auto begin = std::find_if_not(text.begin(), text.end(), isSpace);
    // The backward search stops at begin, so an all-blank text gives an empty range instead of
    // crossing it.
    auto end = std::find_if_not(text.rbegin(), std::string::const_reverse_iterator(begin), isSpace).base();
    return std::string(begin, end);
}

std::string toLower(std::string text)
{
    // Works byte by byte; the unsigned char parameter matters because std::tolower() is undefined
    // for negative values.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::size_t utf8Length(const std::string& text)
{
    // Counts the bytes that start a character, skipping continuation bytes (10xxxxxx): "é" is C3
    // A9, of which only C3 counts.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string utf8Prefix(const std::string& text, std::size_t maxChars)
{
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            // Cuts where the first surplus character starts, so no character is split: "aéb" with
            // maxChars 2 stops at byte 3 and returns "aé".
            if (chars == maxChars)
                return text.substr(0, i);
            ++chars;
        }
    }
    return text;
}

}  // namespace corvane
