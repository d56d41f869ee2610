// Request and reply helpers shared by every route: JSON replies, the error
// type that handlers throw, and strict readers for bodies, paths and queries.
#pragma once

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace corvane {

using Json = nlohmann::ordered_json;

// Thrown by handlers; the route wrapper turns it into {"error": message}.
class HttpError : public std::runtime_error {
public:
    HttpError(int status, const std::string& message) : std::runtime_error(message), status_(status) {}
    int status() const { return status_; }

private:
    int status_;
};

HttpError badRequest(const std::string& message);
HttpError notFound(const std::string& what);  // "<what> not found"
HttpError forbidden();
HttpError unauthorized();

void sendJson(httplib::Response& res, const Json& body, int status = 200);
// A reply already written as JSON text (json_writer.h).
void sendJsonText(httplib::Response& res, std::string body, int status = 200);
void sendError(httplib::Response& res, int status, const std::string& message);
std::string dumpJson(const Json& body);

// An empty object with room for KEYS keys. An ordered_json object is a vector
// of (const key, value) pairs, which cannot be moved: every time it grows it
// copies each value it holds, nested lists and objects included.
Json objectWithRoom(std::size_t keys);

// A page of a list: {"<KEY>": ROWS, "total", "page", "limit", "totalPages"}.
Json pageJson(const std::string& key, Json rows, std::int64_t total, std::int64_t page, std::int64_t limit);

// What one JSON body may hold: levels of nesting, and values (every object,
// array, text, number, true, false and null, keys not counted).
inline constexpr std::size_t kMaxJsonDepth = 64;
inline constexpr std::size_t kMaxJsonValues = 50000;

// The request body as a JSON object; 400 with a readable reason otherwise,
// 413 past kMaxJsonValues. Depth and count are judged before the tree is built.
Json parseBody(const httplib::Request& req);

// Path ids: anything that is not a positive 64-bit integer names no record.
std::int64_t pathId(const httplib::Request& req, std::size_t match, const std::string& what);
// Required positive integer query parameter.
std::int64_t queryId(const httplib::Request& req, const std::string& name);
// Optional integer query parameter; 400 when present but not an integer.
std::optional<std::int64_t> queryInt(const httplib::Request& req, const std::string& name);
std::optional<std::string> queryText(const httplib::Request& req, const std::string& name);

std::optional<std::int64_t> parseInt(const std::string& text);

// Body field readers: absent keys give nothing; a present key of the wrong
// type is a 400 naming the field.
std::optional<std::string> optString(const Json& body, const char* key);
std::optional<bool> optBool(const Json& body, const char* key);
// For keys where null means "clear": outer empty = absent, inner empty = null.
std::optional<std::optional<std::int64_t>> optNullableId(const Json& body, const char* key);
std::optional<std::optional<std::string>> optNullableString(const Json& body, const char* key);

std::string trim(const std::string& text);
std::string toLower(std::string text);
std::size_t utf8Length(const std::string& text);
// At most maxChars characters, never cutting a multi-byte sequence.
std::string utf8Prefix(const std::string& text, std::size_t maxChars);

}  // namespace corvane
