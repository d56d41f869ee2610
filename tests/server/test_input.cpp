// Malformed and hostile input: clear errors, nothing lost, nothing crashes.
#include "server_process.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace testing_server;

TEST(Input, MalformedRequestsGetJsonErrors)
{
    ServerProcess server;
    const std::string admin = server.signIn(kAdmin);
    // Taken before the cases because some of them pair a valid title with one bad field; a ticket
    // stored in spite of the refusal would raise this total.
    const std::size_t ticketsBefore = server.get("/api/tickets?scope=all&limit=100", admin).body["total"];
    // A bad id in the path is a 404, since nothing exists there, while a bad id in the query or
    // the body is a 400. The numbers sit at type borders: 18446744073709551615 is the largest
    // unsigned 64-bit value and too big for a signed one, whereas 9223372036854775807 still fits
    // and simply names no ticket.
    const struct {
        std::string method, path, body;
        int status;
    } cases[] = {
        {"POST", "/api/tickets", "{not json", 400},
        {"POST", "/api/tickets", "", 400},
        {"POST", "/api/tickets", "[1, 2]", 400},
        {"POST", "/api/tickets", "\"text\"", 400},
        {"POST", "/api/tickets", R"({"title": ["a"]})", 400},
        {"POST", "/api/tickets", R"({"title": "x", "assigneeId": 1e30})", 400},
        {"POST", "/api/tickets", R"({"title": "x", "assigneeId": -3})", 400},
        {"POST", "/api/tickets", R"({"title": "x", "tenantId": 18446744073709551615})", 400},
        {"POST", "/api/tickets/1/comments", R"({"body": null})", 400},
        {"POST", "/api/tickets/1/cc", R"({"userId": "4"})", 400},
        {"POST", "/api/tickets/1/cc", R"({})", 400},
        {"PATCH", "/api/tickets/1", R"({"status": null})", 400},
        {"GET", "/api/tickets/99999999999999999999999999", "", 404},
        {"GET", "/api/tickets/-1", "", 404},
        {"GET", "/api/tickets/0", "", 404},
        {"GET", "/api/tickets/1abc", "", 404},
        {"PATCH", "/api/tickets/9223372036854775807", R"({"title": "x"})", 404},
        {"DELETE", "/api/tickets/1/comments/99999999999999999999", "", 404},
        {"DELETE", "/api/tickets/1/cc?userId=-1", "", 400},
        {"DELETE", "/api/users?id=abc", "", 400},
        {"GET", "/api/gdpr?userId=1.5", "", 400},
        {"GET", "/api/no-such-thing", "", 404},
        {"DELETE", "/api/tickets", "", 404},
    };
    for (const auto& c : cases) {
        const Reply r = server.call(c.method, c.path, admin, c.body);
        EXPECT_EQ(r.status, c.status) << c.method << " " << c.path << " " << c.body << " -> " << r.raw;
        // Stops before the error field is read from a reply that was not JSON.
        ASSERT_TRUE(r.isJson) << c.method << " " << c.path << ": " << r.raw;
        EXPECT_TRUE(r.body["error"].is_string()) << c.method << " " << c.path;
    }
    EXPECT_EQ(server.get("/api/tickets?scope=all&limit=100", admin).body["total"], ticketsBefore);
    EXPECT_EQ(server.get("/api/health", {}).status, 200);
}

// The whole reply is compared, so every cause gives the same sentence and no detail from the
// parser, such as a position, can slip into it.
TEST(Input, MalformedJsonIsA400WithAPlainMessage)
{
    ServerProcess server;
    const std::string admin = server.signIn(kAdmin);
    // The two exponent cases follow the JSON grammar and are refused for their size alone: the
    // largest double is about 1.8e308.
    const std::string cases[] = {
        "{not json",
        R"({"userId": 1e400})",  // a number past the range of a double
        R"({"userId": -1e400})",
        R"({"userId": 4, )",
        R"({"text": "\ud800"})",            // a lone surrogate
        "{\"text\": \"\xff\xfe\"}",  // not UTF-8
    };
    for (const auto& body : cases) {
        const Reply r = server.call("POST", "/api/tickets/1/cc", admin, body);
        EXPECT_EQ(r.status, 400) << body << " -> " << r.raw;
        EXPECT_EQ(r.body, Json({{"error", "Request body is not valid JSON"}})) << body;
    }
}

// Tries each limit at its exact value and one past it. Too much depth is a 400, too many values a
// 413.
TEST(Input, DepthAndValueCountAreBoundedBeforeTheTreeIsBuilt)
{
    ServerProcess server;
    const std::string admin = server.signIn(kAdmin);
    // {"userId": [[...]]}: the object is the first level.
    const auto nested = [](std::size_t levels) {
        // The object takes one level, so nested(64) writes 63 pairs of brackets. levels must be at
        // least 1, because 0 would wrap around to a huge length.
        return R"({"userId": )" + std::string(levels - 1, '[') + std::string(levels - 1, ']') + "}";
    };
    // {"userId": [0, 0, ...]}: the object and the array are two values.
    const auto values = [](std::size_t count) {
        std::string zeros;
        // Starts at 2 for the object and the array: values(50000) writes 49998 zeros, and
        // values(2) leaves the array empty. The first zero goes without a comma.
        for (std::size_t i = 2; i < count; ++i)
            zeros += i == 2 ? "0" : ",0";
        return R"({"userId": [)" + zeros + "]}";
    };
    const std::string fits = "\"userId\" must be an integer id or null";  // read, and refused by the route
    const std::string tooDeep = "Request body is nested too deeply (at most 64 levels)";
    const std::string tooMany = "Request body holds too many values (at most 50000)";
    // The bodies of 64 and 65 levels both get a 400, so only the message shows whether the parser
    // or the route refused them. The one of 400000 levels is about 800 KB, smaller than the body
    // the size test below sends.
    const struct {
        std::string name, body;
        int status;
        std::string error;
    } cases[] = {
        {"64 levels", nested(64), 400, fits},
        {"65 levels", nested(65), 400, tooDeep},
        {"400000 levels", nested(400000), 400, tooDeep},
        {"50000 values", values(50000), 400, fits},
        {"50001 values", values(50001), 413, tooMany},
    };
    for (const auto& c : cases) {
        const Reply r = server.call("POST", "/api/tickets/1/cc", admin, c.body);
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_EQ(r.body, Json({{"error", c.error}})) << c.name << ": " << r.raw.substr(0, 200);
    }
    // Public routes parse the same way.
    const Reply login = server.call("POST", "/api/login", {}, nested(1000));
    EXPECT_EQ(login.status, 400);
    EXPECT_EQ(login.body["error"], tooDeep);
    EXPECT_EQ(server.get("/api/health", {}).status, 200);
}

TEST(Input, ControlCharactersAreEscapedInTheLog)
{
    ServerProcess server;
    // Has the shape of a log entry, so a raw line break before it would make it stand as a line of
    // its own.
    const std::string forged = "2020-01-01T00:00:00.000Z GET /api/admin 200 0ms";
    const std::string paths[] = {
        "/api/x%0A" + urlEncode(forged),
        "/api/x%0D%0A" + urlEncode(forged),
        "/api/x%1B%5B2J%1B%5BH",  // a terminal's clear-screen
        "/api/x%C2%9B2J",         // the same through a C1 control
        "/api/x%00%7F%08",
    };
    for (const auto& path : paths)
        EXPECT_EQ(server.get(path, {}).status, 404) << path;
    const std::string log = server.log();
    std::istringstream lines(log);
    std::string line;
    while (std::getline(lines, line)) {
        // rfind with position 0 tests only the start of the line, which is where the forged entry
        // would land after a raw line break.
        EXPECT_EQ(line.rfind("2020-01-01", 0), std::string::npos) << line;
        // char may be signed, and without the cast every byte from 0x80 up would count as less
        // than 0x20. getline has already taken the line feed away, but a raw carriage return stays
        // in the line and is caught.
        for (const char c : line)
            EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 || c == 0x7F) << line;
        // In UTF-8 this control character is the two bytes C2 9B, and the byte test above lets
        // both through.
        EXPECT_EQ(line.find("\xC2\x9B"), std::string::npos) << line;
    }
    // The checks above would also pass on an empty log. This one demands the entry itself, with
    // the line feed written as a backslash and x0A.
    EXPECT_NE(log.find("GET /api/x\\x0A" + forged + " 404"), std::string::npos) << log;
}

TEST(Input, OversizedBodyIs413AndServerCarriesOn)
{
    ServerProcess server;
    const std::string admin = server.signIn(kAdmin);
    // The body is valid JSON of a little over 1,126,400 bytes, so its size is the only reason to
    // refuse it.
    const std::string huge = R"({"title": ")" + std::string(1100 * 1024, 'x') + R"("})";
    const Reply r = server.call("POST", "/api/tickets", admin, huge);
    EXPECT_EQ(r.status, 413);
    ASSERT_TRUE(r.isJson) << r.raw.substr(0, 200);
    EXPECT_TRUE(r.body["error"].is_string());
    EXPECT_EQ(server.get("/api/tickets?scope=all", admin).status, 200);
}

TEST(Input, LongTextsAreRefusedNotTruncated)
{
    ServerProcess server;
    const std::string admin = server.signIn(kAdmin);
    const Reply longComment =
        server.post("/api/tickets/1/comments", admin, Json{{"body", std::string(20001, 'y')}});
    EXPECT_EQ(longComment.status, 400);
    // Two hundred multi-byte characters make a valid title.
    std::string title;
    // Each character takes two bytes in UTF-8, so the title is 400 bytes long. A limit of 200
    // counted in bytes would refuse it.
    for (int i = 0; i < 200; ++i)
        title += "ü";
    const Reply ok = server.post("/api/tickets", admin, Json{{"title", title}});
    ASSERT_EQ(ok.status, 201) << ok.raw;
    EXPECT_EQ(ok.body["title"], title);
}

TEST(Input, CleanShutdownOnTerm)
{
    ServerProcess server;
    const std::string anna = server.signIn(kAnna);
    FeedClient feed(server.port(), anna);  // an open stream must not hold the shutdown up
    // Stopping before this event could end the server while the stream was not yet open, and the
    // test would prove nothing.
    ASSERT_TRUE(feed.waitFor("ready"));
    EXPECT_EQ(server.stop(), 0) << server.log();
}
