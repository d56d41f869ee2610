// Ticket lists, records and their life cycle.
#include "db_file.h"
#include "server_process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

using namespace testing_server;

namespace {

// "open" and "closed" each cover two statuses and do not overlap. Other filters, here "all",
// accept any status.
bool statusIn(const Json& t, const std::string& filter)
{
    const std::string s = t["status"];
    if (filter == "open")
        return s == "OPEN" || s == "IN_PROGRESS";
    if (filter == "closed")
        return s == "RESOLVED" || s == "CLOSED";
    return true;
}

// The comment count a ticket shows in the full list and in its detail.
std::pair<long long, long long> commentCounts(const ServerProcess& server, const std::string& token, long long id)
{
    // Stays -1 if the ticket is not among the first 100 of the list, so a ticket that is not found
    // cannot pass for one with no comments.
    long long listed = -1;
    const Reply list = server.get("/api/tickets?scope=all&limit=100", token);
    for (const auto& t : list.body["tickets"])
        if (t["id"] == id)
            listed = t["_count"]["comments"];
    const Json detail = server.get("/api/tickets/" + std::to_string(id), token).body;
    // The kept count must equal the length of the thread itself. EXPECT is used because ASSERT
    // cannot return from a function that yields a value.
    EXPECT_EQ(detail["_count"]["comments"], detail["comments"].size());
    return {listed, detail["_count"]["comments"].get<long long>()};
}

// A set, so two replies can be compared without regard to their order. An id listed twice would be
// counted once.
std::set<long long> ids(const Json& tickets)
{
    std::set<long long> out;
    for (const auto& t : tickets)
        out.insert(t["id"].get<long long>());
    return out;
}

}  // namespace

TEST(Tickets, ScopeAndStatusFiltersSelectWhatTheySay)
{
    // The tests in this file start their own server, so what one writes does not reach the next.
    ServerProcess server;
    const std::string admin = server.signIn(kAdmin);
    const long long me = server.userByEmail(admin, kAdmin)["id"];
    std::set<long long> all;
    for (const std::string scope : {"mine", "assigned", "all"}) {
        // Collects the tickets of "open" and "closed" to compare with "all". This works only
        // because "all" is the last status in the loop below.
        std::set<long long> byStatus;
        for (const std::string status : {"open", "closed", "all"}) {
            const Reply r =
                server.get("/api/tickets?scope=" + scope + "&page=1&limit=100&status=" + status, admin);
            ASSERT_EQ(r.status, 200) << r.raw;
            const Json& tickets = r.body["tickets"];
            // The total counts all matches and the array only one page, so they agree only while
            // each selection fits in 100 tickets.
            EXPECT_EQ(r.body["total"], tickets.size()) << scope << "/" << status;
            // Sorts after the timestamps, which begin with a lower year, so the first ticket
            // passes. Comparing as text is enough because the times have a fixed width with the
            // largest unit first.
            std::string previous = "9999";
            for (const auto& t : tickets) {
                EXPECT_TRUE(statusIn(t, status)) << scope << "/" << status << " " << t["status"];
                if (scope == "mine") {
                    EXPECT_EQ(t["openedById"], me);
                }
                if (scope == "assigned") {
                    EXPECT_EQ(t["assigneeId"], me);
                }
                // Newest activity first.
                EXPECT_LE(t["updatedAt"].get<std::string>(), previous);
                previous = t["updatedAt"];
            }
            if (status != "all") {
                for (long long id : ids(tickets))
                    byStatus.insert(id);
            } else {
                // Equality shows both that no ticket is missing from the two halves and that "all"
                // adds none of its own.
                EXPECT_EQ(ids(tickets), byStatus) << scope << ": open and closed make up all";
            }
            if (scope == "all" && status == "all")
                all = ids(tickets);
        }
        // Empty lists would pass all the checks above, so each scope must have returned something.
        EXPECT_FALSE(byStatus.empty()) << scope;
    }
    EXPECT_GE(all.size(), 30u);
}

TEST(Tickets, PriorityTenantAndPaging)
{
    ServerProcess server;
    const std::string admin = server.signIn(kAdmin);
    const Reply high = server.get("/api/tickets?scope=all&page=1&limit=100&status=all&priority=HIGH", admin);
    ASSERT_EQ(high.status, 200);
    // Without a match the loop below would check nothing and the test would still pass.
    ASSERT_FALSE(high.body["tickets"].empty());
    for (const auto& t : high.body["tickets"])
        EXPECT_EQ(t["priority"], "HIGH");

    const Reply tenant = server.get("/api/tickets?scope=all&limit=100&tenantId=2", admin);
    ASSERT_FALSE(tenant.body["tickets"].empty());
    for (const auto& t : tenant.body["tickets"])
        EXPECT_EQ(t["tenantId"], 2);

    // Nothing is written between the two requests, so the pages come from the same order and must
    // not share a ticket. Full pages of 5 need at least 10 tickets on the desk.
    const Reply page1 = server.get("/api/tickets?scope=all&page=1&limit=5", admin);
    const Reply page2 = server.get("/api/tickets?scope=all&page=2&limit=5", admin);
    ASSERT_EQ(page1.body["tickets"].size(), 5u);
    ASSERT_EQ(page2.body["tickets"].size(), 5u);
    EXPECT_EQ(page1.body["total"], page2.body["total"]);
    for (long long id : ids(page2.body["tickets"]))
        EXPECT_EQ(ids(page1.body["tickets"]).count(id), 0u);
}

TEST(Tickets, BadListParametersAre400)
{
    ServerProcess server;
    const std::string admin = server.signIn(kAdmin);
    // Covers unknown words, text where a number belongs, zero and negative values, a limit above
    // the maximum, and a page number too long for 64 bits. All must be refused, not clamped or
    // replaced by a default.
    for (const std::string query : {"scope=everything", "status=pending", "priority=URGENT", "page=0", "page=x",
                                    "limit=0", "limit=-5", "limit=1000", "tenantId=abc",
                                    "page=99999999999999999999999"}) {
        const Reply r = server.get("/api/tickets?" + query, admin);
        EXPECT_EQ(r.status, 400) << query << " " << r.raw;
        // The refusal must be JSON with a readable error, not only a status.
        EXPECT_TRUE(r.body["error"].is_string()) << query;
    }
}

TEST(Tickets, DetailCarriesEveryField)
{
    ServerProcess server;
    const std::string admin = server.signIn(kAdmin);
    // Seeded ticket 1 has attachments, a CC user and agent notes.
    const Reply r = server.get("/api/tickets/1", admin);
    ASSERT_EQ(r.status, 200) << r.raw;
    const Json& t = r.body;
    // Checks that the keys are present, which a null value also satisfies: a ticket without an
    // assignee still has assignee and assigneeId.
    for (const char* key : {"id", "title", "description", "status", "priority", "tenantId", "openedById",
                            "assigneeId", "agentSkip", "createdAt", "updatedAt", "openedBy", "assignee", "_count",
                            "comments", "media", "ccUsers"})
        EXPECT_TRUE(t.contains(key)) << key;
    EXPECT_TRUE(t["agentSkip"].is_boolean());
    EXPECT_EQ(t["_count"]["comments"], t["comments"].size());
    const std::string created = t["createdAt"];
    // The length is 10 for the date, 1 for the T, 8 for the time, 4 for the point and milliseconds
    // and 1 for the Z, 24 in all. The point therefore stands at index 19.
    ASSERT_EQ(created.size(), 24u) << created;  // 2024-05-01T10:00:00.123Z
    EXPECT_EQ(created[19], '.');
    EXPECT_EQ(created.back(), 'Z');
    EXPECT_EQ(t["openedBy"]["id"], t["openedById"]);
    ASSERT_FALSE(t["ccUsers"].empty());
    EXPECT_EQ(t["ccUsers"][0]["userId"], t["ccUsers"][0]["user"]["id"]);
    ASSERT_FALSE(t["media"].empty());

    // Attachments are served by the server itself.
    for (const auto& m : t["media"]) {
        // The url in the reply is absolute. The prefix is checked and then cut off, because the
        // client already knows host and port and wants only the path.
        const std::string url = m["url"];
        const std::string prefix = "http://127.0.0.1:" + std::to_string(server.port());
        ASSERT_EQ(url.rfind(prefix, 0), 0u) << url;
        httplib::Client client("127.0.0.1", server.port());
        const auto file = client.Get(url.substr(prefix.size()));
        // The result is empty when the request itself failed, and reading the status of an empty
        // result would be an error.
        ASSERT_TRUE(file);
        EXPECT_EQ(file->status, 200);
        EXPECT_EQ(file->get_header_value("Content-Type"), m["type"]);
    }
    // An encoded slash that would climb to the parent directory and a name that begins with a dot
    // both answer 404, as a file that does not exist would.
    EXPECT_EQ(server.get("/files/..%2Fcorvane.db", {}).status, 404);
    EXPECT_EQ(server.get("/files/.hidden", {}).status, 404);

    // Agent notes have an address of their own and are not among the ticket's keys checked above.
    const Reply notes = server.get("/api/tickets/1/agent-notes", admin);
    ASSERT_EQ(notes.status, 200);
    ASSERT_TRUE(notes.body.is_array());
    ASSERT_FALSE(notes.body.empty());
    EXPECT_TRUE(notes.body[0]["kind"].is_string());
    EXPECT_TRUE(notes.body[0]["createdAt"].is_string());
}

TEST(Tickets, CustomerCreatesOwnTicketWhateverTheBodySays)
{
    ServerProcess server;
    const std::string admin = server.signIn(kAdmin);
    const std::string anna = server.signIn(kAnna);
    const Json annaUser = server.userByEmail(admin, kAnna);
    // The body claims another tenant, opener and assignee. The request must still succeed, with
    // those three overruled: tenant and opener come from the signed-in customer and the assignee
    // stays empty. The priority is the customer's to choose and is kept.
    const Reply r = server.post("/api/tickets", anna,
                                Json{{"title", "  Mouse broken  "},
                                     {"description", ""},
                                     {"priority", "HIGH"},
                                     {"tenantId", 2},
                                     {"openedById", 1},
                                     {"assigneeId", 2}});
    ASSERT_EQ(r.status, 201) << r.raw;
    // The title is trimmed, and an empty description is stored as null rather than as an empty
    // text.
    EXPECT_EQ(r.body["title"], "Mouse broken");
    EXPECT_TRUE(r.body["description"].is_null());
    EXPECT_EQ(r.body["status"], "OPEN");
    EXPECT_EQ(r.body["priority"], "HIGH");
    EXPECT_EQ(r.body["tenantId"], annaUser["tenantId"]);
    EXPECT_EQ(r.body["openedById"], annaUser["id"]);
    EXPECT_TRUE(r.body["assigneeId"].is_null());
    EXPECT_EQ(r.body["comments"], Json::array());

    const Reply mine = server.get("/api/tickets?scope=mine&status=open", anna);
    // The list puts the latest activity first, so the ticket just made must lead it.
    EXPECT_EQ(mine.body["tickets"][0]["id"], r.body["id"]);
}

TEST(Tickets, AdminOpensOnBehalfOfACustomer)
{
    ServerProcess server;
    const std::string admin = server.signIn(kAdmin);
    const Json sara = server.userByEmail(admin, kSara);
    const Json anna = server.userByEmail(admin, kAnna);
    // An administrator's choice of tenant, opener and assignee is taken, unlike a customer's.
    // Tenant and opener are both read from the same user, so they agree.
    const Reply r = server.post("/api/tickets", admin,
                                Json{{"title", "Phone line down"},
                                     {"priority", "MEDIUM"},
                                     {"assigneeId", 1},
                                     {"tenantId", sara["tenantId"]},
                                     {"openedById", sara["id"]}});
    ASSERT_EQ(r.status, 201) << r.raw;
    EXPECT_EQ(r.body["openedBy"]["email"], kSara);
    EXPECT_EQ(r.body["assignee"]["id"], 1);
    EXPECT_EQ(r.body["tenantId"], sara["tenantId"]);

    // The opener must belong to the chosen tenant; ids must name real records.
    const Json bad[] = {
        {{"title", "x"}, {"tenantId", sara["tenantId"]}, {"openedById", anna["id"]}},
        {{"title", "x"}, {"tenantId", 9999}},
        {{"title", "x"}, {"openedById", 9999}},
        {{"title", "x"}, {"tenantId", sara["tenantId"]}, {"assigneeId", anna["id"]}},
        {{"title", "   "}},
        {{"title", "x"}, {"priority", "URGENT"}},
        {{"title", std::string(201, 'x')}},
    };
    for (const auto& body : bad) {
        const Reply e = server.post("/api/tickets", admin, body);
        EXPECT_EQ(e.status, 400) << body << " " << e.raw;
        EXPECT_TRUE(e.body["error"].is_string());
    }
}

TEST(Tickets, AdminUpdatesAndDeletes)
{
    ServerProcess server;
    const std::string admin = server.signIn(kAdmin);
    const Reply created = server.post("/api/tickets", admin, Json{{"title", "Temp"}});
    const std::string t = "/api/tickets/" + std::to_string(created.body["id"].get<long long>());
    // Changes several fields in one request. The unknown key is ignored: the reply is still 200
    // and the known fields take effect.
    const Reply changed = server.patch(t, admin,
                                       Json{{"title", "Renamed"},
                                            {"status", "IN_PROGRESS"},
                                            {"priority", "HIGH"},
                                            {"assigneeId", 2},
                                            {"agentSkip", true},
                                            {"somethingElse", 1}});
    ASSERT_EQ(changed.status, 200) << changed.raw;
    EXPECT_EQ(changed.body["title"], "Renamed");
    EXPECT_EQ(changed.body["status"], "IN_PROGRESS");
    EXPECT_EQ(changed.body["priority"], "HIGH");
    EXPECT_EQ(changed.body["assigneeId"], 2);
    EXPECT_EQ(changed.body["agentSkip"], true);
    // Not strictly greater, since both writes may fall in the same millisecond.
    EXPECT_GE(changed.body["updatedAt"].get<std::string>(), created.body["updatedAt"].get<std::string>());

    // An explicit null clears the assignee, which is different from leaving the key out.
    const Reply unassigned = server.patch(t, admin, Json{{"assigneeId", nullptr}});
    EXPECT_TRUE(unassigned.body["assignee"].is_null());

    // Values are not coerced: the text "2" is no id, 2.5 is not cut to 2, "yes" is no boolean, and
    // "low " is not trimmed or raised to LOW. An id without a user and an empty title are refused
    // as well.
    for (const Json& bad : {Json{{"status", "DONE"}}, Json{{"status", 3}}, Json{{"priority", "low "}},
                            Json{{"agentSkip", "yes"}}, Json{{"assigneeId", "2"}}, Json{{"assigneeId", 2.5}},
                            Json{{"assigneeId", 9999}}, Json{{"title", ""}}}) {
        const Reply e = server.patch(t, admin, bad);
        EXPECT_EQ(e.status, 400) << bad << " " << e.raw;
    }
    const Reply deleted = server.del(t, admin);
    EXPECT_EQ(deleted.status, 200);
    EXPECT_TRUE(deleted.body.is_object());
    EXPECT_EQ(server.get(t, admin).status, 404);
    // A second delete finds nothing and answers 404 like the read before it, so a repeated request
    // can be told from the first.
    EXPECT_EQ(server.del(t, admin).status, 404);
}

TEST(Tickets, CommentWithReopenReopensOnlyClosedTickets)
{
    ServerProcess server;
    const std::string admin = server.signIn(kAdmin);
    const std::string anna = server.signIn(kAnna);
    const Reply created = server.post("/api/tickets", anna, Json{{"title", "Reopen me"}});
    const std::string t = "/api/tickets/" + std::to_string(created.body["id"].get<long long>());

    // On an open ticket "reopen" changes nothing.
    const Reply onOpen = server.post(t + "/comments", anna, Json{{"body", "still open"}, {"reopen", true}});
    ASSERT_EQ(onOpen.status, 201) << onOpen.raw;
    EXPECT_EQ(onOpen.body["reopened"], false);

    // Each pass ends with the ticket OPEN again, so the second status starts from the same state
    // as the first.
    for (const std::string closed : {"RESOLVED", "CLOSED"}) {
        ASSERT_EQ(server.patch(t, admin, Json{{"status", closed}}).status, 200);
        // A comment alone must leave the ticket closed; only the reopen flag changes the status.
        // The customer sets it here, although the administrator closed the ticket.
        const Reply plain = server.post(t + "/comments", anna, Json{{"body", "thanks"}});
        EXPECT_EQ(plain.body["reopened"], false);
        EXPECT_EQ(server.get(t, anna).body["status"], closed);

        const Reply reopened = server.post(t + "/comments", anna, Json{{"body", "it is back"}, {"reopen", true}});
        ASSERT_EQ(reopened.status, 201);
        EXPECT_EQ(reopened.body["reopened"], true);
        const Reply after = server.get(t, anna);
        EXPECT_EQ(after.body["status"], "OPEN");
        // The thread runs from oldest to newest, so the comment just posted is the last one.
        EXPECT_EQ(after.body["comments"].back()["body"], "it is back");
        EXPECT_EQ(after.body["comments"].back()["user"]["email"], kAnna);
    }
    // The flag must be a real boolean, and a body of blanks counts as empty.
    EXPECT_EQ(server.post(t + "/comments", anna, Json{{"body", "x"}, {"reopen", "yes"}}).status, 400);
    EXPECT_EQ(server.post(t + "/comments", anna, Json{{"body", "   "}}).status, 400);
}

TEST(Tickets, SqlMetacharactersInSearchAreHarmless)
{
    ServerProcess server;
    const std::string admin = server.signIn(kAdmin);
    // Taken before the searches, so that the last check can tell whether one of them changed the
    // table.
    const std::size_t before = server.get("/api/users", admin).body.size();
    const struct {
        std::string q;
        std::size_t expected;  // matches
    } cases[] = {
        {"' OR '1'='1", 0}, {"\" OR 1=1 --", 0}, {"%", 0},  {"_", 0},
        {"'; DROP TABLE users; --", 0}, {"\\", 0}, {"anna", 1}, {"ACME", 2},
    };
    for (const auto& c : cases) {
        // The term must be encoded, or characters such as % and the space would not reach the
        // server as written.
        const Reply r = server.get("/api/users?q=" + urlEncode(c.q), admin);
        ASSERT_EQ(r.status, 200) << c.q;
        ASSERT_TRUE(r.body.is_array());
        EXPECT_EQ(r.body.size(), c.expected) << c.q;
    }
    EXPECT_EQ(server.get("/api/users", admin).body.size(), before);
}

TEST(Tickets, CommentCountsFollowTheThread)
{
    ServerProcess server;
    const std::string admin = server.signIn(kAdmin);
    const std::string anna = server.signIn(kAnna);
    const Reply created = server.post("/api/tickets", anna, Json{{"title", "Counted"}});
    ASSERT_EQ(created.status, 201) << created.raw;
    const long long id = created.body["id"];
    const std::string comments = "/api/tickets/" + std::to_string(id) + "/comments";
    // The LL suffixes make the pair's type match the helper's. The 0 in the list also proves the
    // ticket was found there, since a missing one gives -1.
    EXPECT_EQ(commentCounts(server, admin, id), std::make_pair(0LL, 0LL));
    // Two comments by the customer and one by the administrator, so that erasing the customer
    // leaves a remainder to count.
    for (const auto* token : {&anna, &anna, &admin})
        ASSERT_EQ(server.post(comments, *token, Json{{"body", "words"}}).status, 201);
    EXPECT_EQ(commentCounts(server, admin, id), std::make_pair(3LL, 3LL));

    // Erasing a person takes their comments, and the count with them.
    const long long annaId = server.userByEmail(admin, kAnna)["id"];
    ASSERT_EQ(server.del("/api/gdpr?userId=" + std::to_string(annaId), admin).status, 200);
    // 3 comments less the customer's 2 leave 1. The ticket must still be there too, although the
    // erased person opened it.
    EXPECT_EQ(commentCounts(server, admin, id), std::make_pair(1LL, 1LL));
}

TEST(Tickets, CommentCountsOfAnOlderDatabaseAreCountedAtStart)
{
    // Declared outside the blocks because the second server needs both after the first is gone.
    // Using the old token on the copied data also requires sign-ins to survive a restart.
    std::string dir;
    std::string token;
    {
        ServerProcess first;
        token = first.signIn(kAdmin);
        dir = first.dataDir() + "-older";
        // The server is stopped before its directory is copied, so the database files do not
        // change during the copy. An exit code other than 0 prints the log.
        ASSERT_EQ(first.stop(), 0) << first.log();
        std::filesystem::copy(first.dataDir(), dir, std::filesystem::copy_options::recursive);
    }
    {
        // As a server without the kept count left it (schema version 4, so
        // with neither the dashboard's counts nor the indexes of a later step),
        // with comments written since.
        DbFile db(dir);
        // The triggers go before the column, because SQLite refuses to drop a column that a
        // trigger still uses. The comments are inserted after that, so nothing counts them as they
        // are written. The version is set back so that the next start sees an older schema and has
        // to bring it up to date.
        db.exec("DROP TRIGGER comments_counted; DROP TRIGGER comments_uncounted; DROP TRIGGER comments_moved;"
                "ALTER TABLE tickets DROP COLUMN comment_count;"
                "DROP TRIGGER tickets_counted; DROP TRIGGER tickets_uncounted; DROP TRIGGER tickets_recounted;"
                "DROP TABLE ticket_counts;"
                "DROP INDEX tickets_created; DROP INDEX tickets_open; DROP INDEX tickets_attention;"
                "DROP INDEX media_ticket_comment; CREATE INDEX media_ticket ON media(ticket_id);"
                "INSERT INTO comments (ticket_id, body, created_at, updated_at) VALUES (2, 'a', 1, 1), (2, 'b', 2, 2);"
                "PRAGMA user_version = 4");
    }
    // The block above has closed its own connection by now, so the server opens a database that
    // nobody else holds.
    ServerProcess second({}, dir);
    const auto [listed, shown] = commentCounts(second, token, 2);
    EXPECT_EQ(listed, shown);
    // Ticket 2 has at least the two comments inserted above, plus any it had before. The bound
    // also rules out -1, the sign that the list did not show the ticket.
    EXPECT_GE(listed, 2);
    EXPECT_EQ(second.stop(), 0);
    // The copy was made by this test, so it is removed here, after the server that used it has
    // stopped.
    std::filesystem::remove_all(dir);
}
