// List endpoints run a fixed number of SQL statements whatever the page size:
// related records are read for the whole page at once, never row by row.
#include "db_file.h"
#include "server_process.h"

#include <gtest/gtest.h>

#include <functional>

using namespace testing_server;

namespace {

// Returns -1 when the header is missing. Two replies without it would compare equal (-1 and -1),
// so the tests below also require a count above 0 before equality means anything.
int queriesOf(const Reply& reply)
{
    const auto it = reply.headers.find("X-Query-Count");
    return it == reply.headers.end() ? -1 : std::stoi(it->second);
}

struct ListCase {
    const char* name;
    std::string pathWithLimit;  // "%d" stands for the page size
};

// The path must contain "%d": without it find() gives npos and replace() throws std::out_of_range.
// The path is taken by value, so the caller's text keeps its placeholder and serves for both
// sizes: "limit=%d" becomes "limit=1", then "limit=50".
std::string withLimit(std::string path, int limit)
{
    const auto at = path.find("%d");
    return path.replace(at, 2, std::to_string(limit));
}

class QueryCount : public ::testing::Test {
protected:
    // One server is started for the whole suite, so rows that one test adds are still there in the
    // next. That is why the tests compare two counts taken from the same server and hold no
    // absolute number.
    static void SetUpTestSuite()
    {
        // Without --count-queries the replies carry no X-Query-Count, which QueryCountOff checks
        // at the end.
        server = new ServerProcess({"--seed", "demo", "--count-queries"});
        admin = server->signIn(kAdmin);
        // Every ticket with comments, CC users and attachments' worth of related rows.
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ(server->post("/api/tickets/1/comments", admin, Json{{"body", "one more"}}).status, 201);
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }
    // Owned by the suite: made in SetUpTestSuite, deleted in TearDownTestSuite. Being static, it
    // can be used by the lambdas further down without a capture.
    static inline ServerProcess* server = nullptr;
    static inline std::string admin;
};

TEST_F(QueryCount, ListsDoNotQueryPerRow)
{
    const ListCase cases[] = {
        {"tickets", "/api/tickets?scope=all&page=1&limit=%d"},
        {"customers", "/api/customers?page=1&limit=%d"},
        {"suppliers", "/api/suppliers?page=1&limit=%d"},
        {"tenants", "/api/tenants?page=1&limit=%d"},
        {"projects", "/api/projects?page=1&limit=%d"},
        {"maintenance jobs", "/api/maintenance/jobs?page=1&limit=%d"},
        {"quotes", "/api/quotes?page=1&limit=%d"},
        {"security audits", "/api/security-audits?page=1&limit=%d"},
        {"feature requests", "/api/feature-requests?page=1&limit=%d"},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Reply one = server->get(withLimit(c.pathWithLimit, 1), admin);
        const Reply many = server->get(withLimit(c.pathWithLimit, 50), admin);
        ASSERT_EQ(one.status, 200) << one.raw;
        ASSERT_EQ(many.status, 200) << many.raw;
        // Rules out the -1 of a missing header. If a list ran 3 statements plus one per row, one
        // row would give 4 and ten rows 13, and the comparison below would fail.
        ASSERT_GT(queriesOf(one), 0);
        EXPECT_EQ(queriesOf(many), queriesOf(one));
    }
}

TEST_F(QueryCount, TicketDetailDoesNotQueryPerComment)
{
    // Taken before the five comments are added. One lookup per comment would raise the second
    // count by 5.
    const int before = queriesOf(server->get("/api/tickets/1", admin));
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(server->post("/api/tickets/1/comments", admin, Json{{"body", "and another"}}).status, 201);
    const Reply after = server->get("/api/tickets/1", admin);
    ASSERT_EQ(after.status, 200);
    EXPECT_GT(before, 0);
    EXPECT_EQ(queriesOf(after), before);
}

// Lists without paging, and an item's child rows, are held to a fixed count
// as their rows grow.
TEST_F(QueryCount, GrowingRecordsDoNotAddQueries)
{
    const std::string day = "2024-05-01T00:00:00.000";
    const struct {
        const char* name;
        std::string path;
        // Adds rows between the two reads of the path. An ASSERT that fails in here leaves just
        // the lambda: the failure is recorded, but the loop goes on to the second read.
        std::function<void()> grow;
    } cases[] = {
        {"maintenance assets", "/api/maintenance/assets",
         [] {
             // Each new asset also gets a job, so both the listed rows and the rows related to
             // them grow.
             for (int i = 0; i < 5; ++i) {
                 const Reply asset = server->post("/api/maintenance/assets", admin,
                                                  Json{{"name", "Asset " + std::to_string(i)}, {"tenantId", 1}});
                 ASSERT_EQ(asset.status, 201) << asset.raw;
                 ASSERT_EQ(server->post("/api/maintenance/jobs", admin,
                                        Json{{"title", "Job"}, {"assetId", asset.body["id"]}, {"tenantId", 1}})
                               .status,
                           201);
             }
         }},
        {"project with its team and logs", "/api/projects/1",
         [day] {
             // The logs alternate between two users (i % 2 gives 0, 1, 0, 1, 0), so the project's
             // logs don't all lead to the same user record.
             const long long ids[] = {server->userByEmail(admin, kAdmin)["id"],
                                      server->userByEmail(admin, kAdmin2)["id"]};
             for (int i = 0; i < 5; ++i)
                 ASSERT_EQ(server->post("/api/projects/1/worklogs", admin,
                                        Json{{"hours", 1}, {"workDate", day}, {"userId", ids[i % 2]}})
                               .status,
                           201);
         }},
        {"work reports", "/api/workreports",
         [] {
             // Tenants run 1, 2, 3, 1, 2 and customers 1 to 5, so a lookup for each distinct
             // related record would show up as well as one for each report.
             for (int i = 0; i < 5; ++i)
                 ASSERT_EQ(server->post("/api/workreports", admin,
                                        Json{{"title", "Report"}, {"tenantId", 1 + i % 3}, {"customerId", 1 + i}})
                               .status,
                           201);
         }},
        {"quote with its items", "/api/quotes/1",
         [] {
             Json items = Json::array();
             for (int i = 0; i < 8; ++i)
                 items.push_back({{"title", "Item"}, {"quantity", 1}, {"unitPrice", i}});
             ASSERT_EQ(server->patch("/api/quotes/1", admin, Json{{"items", items}}).status, 200);
         }},
        {"media library", "/api/media-library",
         [] {
             // Only the demo data writes media; more rows of it, straight into the table.
             DbFile(server->dataDir())
                 .exec("INSERT INTO media_library (name, file_path, mime_type, size, category, uploaded_by_id, "
                       "created_at) SELECT name || ' copy', file_path, mime_type, size, 'Copies ' || id, "
                       "uploaded_by_id, created_at FROM media_library");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share the server and run in order, so this count already includes whatever
        // earlier cases added.
        const int before = queriesOf(server->get(c.path, admin));
        c.grow();
        const Reply after = server->get(c.path, admin);
        ASSERT_EQ(after.status, 200) << after.raw;
        EXPECT_GT(before, 0);
        EXPECT_EQ(queriesOf(after), before);
    }
}

TEST(QueryCountOff, NoHeaderUnlessAsked)
{
    // A server of its own, started without the counting option, since the suite's shared one has
    // it switched on.
    ServerProcess server;
    const Reply reply = server.get("/api/tickets?scope=all", server.signIn(kAdmin));
    ASSERT_EQ(reply.status, 200);
    EXPECT_EQ(queriesOf(reply), -1);
    EXPECT_EQ(reply.headers.count("X-Query-Plan"), 0u) << "the server's SQL is for tests only";
}

}  // namespace
