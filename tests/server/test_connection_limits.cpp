// What one client can make the server hold: bodies, heads, streams, workers.
#include "raw_connection.h"
#include "server_process.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace testing_server;

namespace {

std::string head(const std::string& requestLine, const std::string& headers)
{
    return requestLine + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n" + headers + "\r\n";
}

}  // namespace

TEST(ConnectionLimits, BodiesWithoutALengthOrPastTheLimitAreRefusedBeforeTheyAreRead)
{
    ServerProcess server;
    const struct {
        std::string name, head;
        int status;
    } cases[] = {
        {"chunked", head("POST /api/tickets", "Transfer-Encoding: chunked\r\n"), 411},
        {"no length", head("POST /api/login", ""), 411},
        {"past 1 MiB", head("POST /api/tickets", "Content-Length: 2097152\r\n"), 413},
        {"past 1 MiB, asking to continue",
         head("PATCH /api/tickets/1", "Content-Length: 2097152\r\nExpect: 100-continue\r\n"), 413},
        {"past the upload route's 4 MiB", head("POST /api/activity/events", "Content-Length: 4194305\r\n"), 413},
        {"length not a number", head("POST /api/tickets", "Content-Length: 12abc\r\n"), 400},
        {"two lengths", head("POST /api/tickets", "Content-Length: 2\r\nContent-Length: 3\r\n"), 400},
    };
    for (const auto& c : cases) {
        RawConnection conn(server.port());
        ASSERT_TRUE(conn.send(c.head)) << c.name;
        // No body is sent: the answer must come from the head alone.
        const RawReply r = conn.readReply();
        EXPECT_EQ(r.status, c.status) << c.name << ": " << r.head;
        EXPECT_TRUE(r.body.is_object() && r.body["error"].is_string()) << c.name;
        EXPECT_TRUE(r.closed) << c.name;
    }
}

TEST(ConnectionLimits, A50MegabyteChunkedBodyWithoutATokenDoesNotGrowTheServer)
{
    ServerProcess server;
    const long before = server.residentKb();
    RawConnection conn(server.port());
    ASSERT_TRUE(conn.send(head("POST /api/tickets", "Transfer-Encoding: chunked\r\n")));
    const RawReply r = conn.readReply();
    EXPECT_EQ(r.status, 411);
    const std::size_t mib = 1024 * 1024;
    const std::string chunk = "100000\r\n" + std::string(mib, 'x') + "\r\n";
    for (int i = 0; i < 50 && conn.send(chunk); ++i) {
    }
    EXPECT_LT(server.residentKb() - before, 20 * 1024);
    EXPECT_EQ(server.get("/api/health", {}).status, 200);
}

TEST(ConnectionLimits, AFloodOfHeaderLinesIsRefused)
{
    ServerProcess server;
    std::string flood;
    for (int i = 0; flood.size() < 300 * 1024; ++i)
        flood += "X-Filler-" + std::to_string(i) + ": v\r\n";
    RawConnection conn(server.port());
    ASSERT_TRUE(conn.send("GET /api/health HTTP/1.1\r\nHost: 127.0.0.1\r\n" + flood + "\r\n"));
    const RawReply r = conn.readReply();
    EXPECT_EQ(r.status, 431) << r.head;
    EXPECT_EQ(r.body, Json({{"error", "Request headers too large"}}));
    EXPECT_EQ(server.get("/api/health", {}).status, 200);
}

TEST(ConnectionLimits, AHeadThatTricklesInIsCutAtItsDeadline)
{
    ServerProcess server({"--seed", "demo", "--header-timeout", "1"});
    RawConnection conn(server.port());
    ASSERT_TRUE(conn.send("GET /api/health HTTP/1.1\r\nHost: 127.0.0.1\r\n"));
    // One header line every half second keeps each read well inside the read
    // time-out; only a deadline for the whole head ends it.
    bool cut = false;
    for (int i = 0; i < 40 && !cut; ++i)
        cut = !conn.send("X-Slow-" + std::to_string(i) + ": v\r\n") || conn.waitClosed(500);
    EXPECT_TRUE(cut);
    EXPECT_EQ(server.get("/api/health", {}).status, 200);
}

TEST(ConnectionLimits, EachUserHasACapOnOpenFeedStreams)
{
    ServerProcess server({"--seed", "demo", "--feed-streams-per-user", "3", "--feed-keepalive", "1"});
    const std::string anna = server.signIn(kAnna);
    const std::string admin = server.signIn(kAdmin);
    std::vector<std::unique_ptr<FeedClient>> feeds;
    for (int i = 0; i < 3; ++i) {
        feeds.push_back(std::make_unique<FeedClient>(server.port(), anna));
        ASSERT_TRUE(feeds.back()->waitFor("ready")) << i;
    }
    FeedClient fourth(server.port(), anna);
    EXPECT_EQ(fourth.waitForStatus(), 429);
    EXPECT_TRUE(fourth.waitForEnd());
    EXPECT_EQ(Json::parse(fourth.raw()), Json({{"error", "Too many open comment feeds for this user"}}));
    // Another user is not affected.
    FeedClient other(server.port(), admin);
    EXPECT_TRUE(other.waitFor("ready"));

    // A closed stream frees its place once the server notices (at its next keep-alive).
    feeds.pop_back();
    EXPECT_TRUE(eventually([&] {
        FeedClient again(server.port(), anna);
        return again.waitForStatus() == 200;
    }));
}

TEST(ConnectionLimits, WhenWorkersAndQueueAreFullNewConnectionsGetA503)
{
    ServerProcess server({"--seed", "demo", "--max-connections", "8", "--feed-keepalive", "1"});
    const std::string anna = server.signIn(kAnna);
    std::vector<std::unique_ptr<FeedClient>> feeds;  // each holds a worker
    for (int i = 0; i < 8; ++i) {
        feeds.push_back(std::make_unique<FeedClient>(server.port(), anna));
        ASSERT_TRUE(feeds.back()->waitFor("ready")) << i;
    }
    std::vector<std::unique_ptr<RawConnection>> waiting;  // the queue holds as many
    for (int i = 0; i < 8; ++i)
        waiting.push_back(std::make_unique<RawConnection>(server.port()));
    RawConnection turnedAway(server.port());
    const RawReply r = turnedAway.readReply();
    EXPECT_EQ(r.status, 503) << r.head;
    EXPECT_TRUE(r.body["error"].is_string());
    EXPECT_TRUE(r.closed);

    // Once the streams end, the server serves again.
    waiting.clear();
    feeds.clear();
    EXPECT_TRUE(eventually([&] { return server.get("/api/health", {}).status == 200; }));
}

TEST(ConnectionLimits, IdleWorkersLeave)
{
    ServerProcess server({"--seed", "demo", "--worker-idle", "1", "--feed-keepalive", "1"});
    const std::string anna = server.signIn(kAnna);
    {
        std::vector<std::unique_ptr<FeedClient>> feeds;
        for (int i = 0; i < 12; ++i)
            feeds.push_back(std::make_unique<FeedClient>(server.port(), anna));
        for (auto& f : feeds)
            ASSERT_TRUE(f->waitFor("ready"));
        EXPECT_GE(server.threads(), 12);
    }
    // Main, signal and mail threads stay; the workers go once idle.
    EXPECT_TRUE(eventually([&] { return server.threads() <= 4; })) << server.threads() << " threads";
}

TEST(ConnectionLimits, ACallerNotSignedInMaySendOnlyASmallBody)
{
    ServerProcess server;
    const std::string anna = server.signIn(kAnna);
    const auto bearer = [](const std::string& token) { return "Authorization: Bearer " + token + "\r\n"; };
    const std::size_t mib = 1024 * 1024;
    // Refused from the head alone: no body is sent.
    const struct {
        std::string name, head;
    } refused[] = {
        {"no token", head("POST /api/tickets", "Content-Length: 16385\r\n")},
        {"unknown token", head("POST /api/activity/events", bearer("nope") + "Content-Length: 1048576\r\n")},
        {"unknown token, asking to continue",
         head("PATCH /api/tickets/1", bearer("nope") + "Content-Length: 65536\r\nExpect: 100-continue\r\n")},
        {"public route", head("POST /api/login", "Content-Length: 16385\r\n")},
    };
    for (const auto& c : refused) {
        RawConnection conn(server.port());
        ASSERT_TRUE(conn.send(c.head)) << c.name;
        const RawReply r = conn.readReply();
        EXPECT_EQ(r.status, 401) << c.name << ": " << r.head;
        EXPECT_EQ(r.body, Json({{"error", "Unauthorized"}})) << c.name;
        EXPECT_TRUE(r.closed) << c.name;
    }
    // {"hostname": "h", "events": []} padded with blanks to SIZE bytes.
    const auto padded = [](std::size_t size) {
        const std::string json = R"({"hostname": "h", "events": []})";
        return json.substr(0, json.size() - 1) + std::string(size - json.size(), ' ') + "}";
    };
    // Up to the small limit a signed-out caller is read, and answered by the route.
    const Reply login = server.call("POST", "/api/login", {}, padded(16 * 1024));
    EXPECT_EQ(login.status, 400);
    EXPECT_EQ(login.body, Json({{"error", "Email is required"}}));
    // A signed-in caller is read up to the route's own limit.
    const Reply upload = server.call("POST", "/api/activity/events", anna, padded(mib));
    EXPECT_EQ(upload.status, 200) << upload.raw;
    EXPECT_EQ(upload.body["accepted"], 0);
}

TEST(ConnectionLimits, OneAddressHoldsAtMost32ConnectionsAtOnce)
{
    // Feed streams stay open for as long as the test needs, whatever the time-outs.
    ServerProcess server({"--seed", "demo", "--feed-streams-per-user", "100", "--feed-keepalive", "1"});
    const std::string anna = server.signIn(kAnna);
    std::vector<std::unique_ptr<FeedClient>> held;
    for (int i = 0; i < 32; ++i) {
        // The sign-in's connections count until the server has seen them close.
        ASSERT_TRUE(eventually([&] {
            auto feed = std::make_unique<FeedClient>(server.port(), anna);
            if (feed->waitForStatus() != 200 || !feed->waitFor("ready"))
                return false;
            held.push_back(std::move(feed));
            return true;
        })) << i;
    }
    RawConnection extra(server.port());
    const RawReply r = extra.readReply();  // refused before it sends anything
    EXPECT_EQ(r.status, 429) << r.head;
    EXPECT_EQ(r.body, Json({{"error", "Too many connections from this address"}}));
    EXPECT_TRUE(r.closed);

    // A connection that ends gives its place back, once the server notices.
    held.pop_back();
    EXPECT_TRUE(eventually([&] { return server.get("/api/health", {}).status == 200; }));
}
