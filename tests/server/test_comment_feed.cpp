// The live comment feed (server-sent events).
#include "server_process.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

using namespace testing_server;

namespace {

// Exercises the live comment stream by holding FeedClient connections open while comments are
// posted through ordinary requests. Delivery is asynchronous, so tests wait for a named event
// before they read the collected ones. The fixture signs in an administrator and two customers of
// different tenants and opens a ticket for each customer, which gives one ticket that a customer
// may see and one that they may not. A timestamp taken from a comment, ready or cursor event can
// be handed to a new client, which then resumes from that point.
class CommentFeed : public ::testing::Test {
protected:
    void SetUp() override
    {
        admin = server.signIn(kAdmin);
        anna = server.signIn(kAnna);
        sara = server.signIn(kSara);
        const Reply a = server.post("/api/tickets", anna, Json{{"title", "Anna's ticket"}});
        ASSERT_EQ(a.status, 201);
        annaTicket = "/api/tickets/" + std::to_string(a.body["id"].get<long long>());
        const Reply s = server.post("/api/tickets", sara, Json{{"title", "Sara's ticket"}});
        saraTicket = "/api/tickets/" + std::to_string(s.body["id"].get<long long>());
    }

    // Posts a comment and returns the reply, whose createdAt can be compared with the event. The
    // status check is an EXPECT because gtest's ASSERT macros cannot be used in a function that
    // returns a value.
    Reply comment(const std::string& ticket, const std::string& token, const std::string& body)
    {
        Reply r = server.post(ticket + "/comments", token, Json{{"body", body}});
        EXPECT_EQ(r.status, 201) << r.raw;
        return r;
    }

    // Keep-alives every second so that cursor events come quickly.
    ServerProcess server{{"--seed", "demo", "--feed-keepalive", "1"}};
    std::string admin, anna, sara;
    std::string annaTicket, saraTicket;
};

}  // namespace

TEST_F(CommentFeed, ReadyThenOthersCommentsOnVisibleTickets)
{
    FeedClient feed(server.port(), anna);
    // Nothing is posted until ready has arrived, so the comments below fall within the stream's
    // time.
    ASSERT_TRUE(feed.waitFor("ready"));
    EXPECT_EQ(feed.status(), 200);
    const auto ready = feed.events("ready");
    ASSERT_EQ(ready.size(), 1u);
    EXPECT_TRUE(ready[0].data["now"].is_string());

    comment(annaTicket, anna, "my own words");            // own: not sent
    comment(saraTicket, sara, "another tenant");         // invisible: not sent
    // The one comment that should arrive is posted last, so the two before it have had their
    // chance to show up wrongly. It is 323 bytes long and holds a line break: the snippet must
    // turn the break into a blank and stay under 200 bytes.
    const Reply c = comment(annaTicket, admin, std::string("We are on it.\nLine two ") + std::string(300, 'x'));
    ASSERT_TRUE(feed.waitFor("comment"));

    const auto events = feed.events("comment");
    ASSERT_EQ(events.size(), 1u) << feed.raw();
    const Json& e = events[0].data;
    EXPECT_EQ("/api/tickets/" + std::to_string(e["ticketId"].get<long long>()), annaTicket);
    EXPECT_EQ(e["ticketTitle"], "Anna's ticket");
    EXPECT_EQ(e["author"], "Giulia Rinaldi");
    EXPECT_EQ(e["createdAt"], c.body["createdAt"]);
    const std::string snippet = e["snippet"];
    // Searching backwards from position 0 can match at the start only, so this is a prefix test.
    EXPECT_EQ(snippet.rfind("We are on it. Line two", 0), 0u) << snippet;
    EXPECT_LT(snippet.size(), 200u);
}

TEST_F(CommentFeed, SnippetNeverCutsACharacterInHalf)
{
    FeedClient feed(server.port(), anna);
    ASSERT_TRUE(feed.waitFor("ready"));
    std::string body;
    for (int i = 0; i < 200; ++i)
        body += "è";  // two bytes each
    // The text is 400 bytes, well past the 200 that the test above allows a snippet. A cut after
    // an odd number of bytes would split a letter.
    comment(annaTicket, admin, body);
    ASSERT_TRUE(feed.waitFor("comment"));
    const std::string snippet = feed.events("comment")[0].data["snippet"];  // parsing would throw on bad UTF-8
    EXPECT_GT(snippet.size(), 0u);
}

TEST_F(CommentFeed, ResumesFromSinceWithoutRepeats)
{
    // The inner block ends the first stream before "two" and "three" are posted. The cursor is the
    // createdAt of "one", and resuming excludes that moment itself, so "one" must not come again.
    std::string cursor;
    {
        FeedClient feed(server.port(), anna);
        ASSERT_TRUE(feed.waitFor("ready"));
        comment(annaTicket, admin, "one");
        ASSERT_TRUE(feed.waitFor("comment"));
        cursor = feed.events("comment").back().data["createdAt"];
    }
    // While nobody listens, two more comments arrive.
    comment(annaTicket, admin, "two");
    comment(annaTicket, admin, "three");

    FeedClient resumed(server.port(), anna, cursor);
    // The second argument is the number of events to wait for.
    ASSERT_TRUE(resumed.waitFor("comment", 2));
    ASSERT_TRUE(resumed.waitFor("cursor"));  // give any stray repeat time to show up
    const auto events = resumed.events("comment");
    ASSERT_EQ(events.size(), 2u) << resumed.raw();
    EXPECT_EQ(events[0].data["snippet"], "two");
    EXPECT_EQ(events[1].data["snippet"], "three");
    // The ready event names the resume point, so storing it loses nothing.
    EXPECT_EQ(resumed.events("ready")[0].data["now"], cursor);
}

TEST_F(CommentFeed, CursorEventsAndKeepAlivesFollowTheFeedClock)
{
    FeedClient feed(server.port(), anna);
    ASSERT_TRUE(feed.waitFor("cursor", 2));
    // A line that starts with a colon is a comment in the event-stream format and makes no event,
    // so it has to be looked for in the raw text.
    EXPECT_NE(feed.raw().find("\n: keep-alive\n"), std::string::npos);
    const auto cursors = feed.events("cursor");
    // Timestamps in this fixed-width form sort as text in the order of time, so comparing strings
    // is enough.
    EXPECT_LE(feed.events("ready")[0].data["now"].get<std::string>(), cursors[0].data["now"].get<std::string>());
    EXPECT_LE(cursors[0].data["now"].get<std::string>(), cursors[1].data["now"].get<std::string>());

    // A comment made after a cursor comes back when resuming from that cursor.
    const std::string cursor = cursors.back().data["now"];
    comment(annaTicket, admin, "after the cursor");
    FeedClient resumed(server.port(), anna, cursor);
    ASSERT_TRUE(resumed.waitFor("comment"));
    EXPECT_EQ(resumed.events("comment")[0].data["snippet"], "after the cursor");
}

TEST_F(CommentFeed, ManyClientsAllGetTheEvent)
{
    std::vector<std::unique_ptr<FeedClient>> feeds;
    // Even places belong to the customer and odd ones to the administrator, 12 streams each. The
    // loop at the end relies on the same parity.
    for (int i = 0; i < 24; ++i)
        feeds.push_back(std::make_unique<FeedClient>(server.port(), i % 2 ? admin : anna));
    // All streams must be ready before the comment is posted, or a late one would start after it.
    for (auto& f : feeds)
        ASSERT_TRUE(f->waitFor("ready"));
    // Other requests still get through while the streams are open.
    EXPECT_EQ(server.get("/api/tickets?scope=all", admin).status, 200);
    comment(annaTicket, admin, "for everyone");
    for (std::size_t i = 0; i < feeds.size(); ++i) {
        if (i % 2)
            continue;  // the admin wrote it and does not hear their own comment
        ASSERT_TRUE(feeds[i]->waitFor("comment")) << i;
    }
}

TEST_F(CommentFeed, BadTokenAndBadCursor)
{
    FeedClient unauthorized(server.port(), "bogus");
    // The status stays 0 until the reply's head is in, so this polls for up to 100 times 50 ms,
    // five seconds in all.
    for (int i = 0; i < 100 && unauthorized.status() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(unauthorized.status(), 401);
    EXPECT_NE(unauthorized.raw().find("Unauthorized"), std::string::npos);

    // An unreadable cursor starts from now instead of failing every reconnect.
    FeedClient feed(server.port(), anna, "yesterday-ish");
    ASSERT_TRUE(feed.waitFor("ready"));
    EXPECT_EQ(feed.status(), 200);
    // The replacement is a full timestamp: 10 characters of date, the T, 12 of time with
    // milliseconds, and the Z make 24.
    EXPECT_EQ(feed.events("ready")[0].data["now"].get<std::string>().size(), 24u);
}

TEST_F(CommentFeed, AStreamEndsWhenItsUsersRightsChange)
{
    // Both users are read before any change, so the tenant ids in the table are the original ones
    // even after the first case has run.
    const Json anna0 = server.userByEmail(admin, kAnna);
    const Json sara0 = server.userByEmail(admin, kSara);
    const std::string marco = server.signIn(kAdmin2);
    const struct {
        std::string name;
        std::string token;
        std::string email;
        Json change;                   // PATCH /api/users
        std::string ticket, author;    // a comment the user may no longer read
    } cases[] = {
        {"demoted administrator", marco, kAdmin2, Json{{"role", "CUSTOMER"}, {"tenantId", anna0["tenantId"]}},
         saraTicket, sara},
        {"customer moved to another tenant", anna, kAnna, Json{{"tenantId", sara0["tenantId"]}}, annaTicket, admin},
    };
    for (const auto& c : cases) {
        // The stream opens with the old rights, and the change comes while it is running. Only
        // then is the comment posted, on a ticket that the user has just lost sight of.
        FeedClient feed(server.port(), c.token);
        ASSERT_TRUE(feed.waitFor("ready")) << c.name;
        const long long id = server.userByEmail(admin, c.email)["id"];
        ASSERT_EQ(server.patch("/api/users?id=" + std::to_string(id), admin, c.change).status, 200) << c.name;
        comment(c.ticket, c.author, "not for you any more");
        // Waiting for the end first makes the next check cover the whole stream, not just what had
        // arrived so far.
        EXPECT_TRUE(feed.waitForEnd()) << c.name;
        EXPECT_TRUE(feed.events("comment").empty()) << c.name << ": " << feed.raw();
    }
}
