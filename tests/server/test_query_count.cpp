// List endpoints run a fixed number of SQL statements whatever the page size:
// related records are read for the whole page at once, never row by row.
#include "server_process.h"

#include <gtest/gtest.h>

using namespace testing_server;

namespace {

int queriesOf(const Reply& reply)
{
    const auto it = reply.headers.find("X-Query-Count");
    return it == reply.headers.end() ? -1 : std::stoi(it->second);
}

struct ListCase {
    const char* name;
    std::string pathWithLimit;  // "%d" stands for the page size
};

std::string withLimit(std::string path, int limit)
{
    const auto at = path.find("%d");
    return path.replace(at, 2, std::to_string(limit));
}

class QueryCount : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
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
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Reply one = server->get(withLimit(c.pathWithLimit, 1), admin);
        const Reply many = server->get(withLimit(c.pathWithLimit, 50), admin);
        ASSERT_EQ(one.status, 200) << one.raw;
        ASSERT_EQ(many.status, 200) << many.raw;
        ASSERT_GT(queriesOf(one), 0);
        EXPECT_EQ(queriesOf(many), queriesOf(one));
    }
}

TEST_F(QueryCount, TicketDetailDoesNotQueryPerComment)
{
    const int before = queriesOf(server->get("/api/tickets/1", admin));
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(server->post("/api/tickets/1/comments", admin, Json{{"body", "and another"}}).status, 201);
    const Reply after = server->get("/api/tickets/1", admin);
    ASSERT_EQ(after.status, 200);
    EXPECT_GT(before, 0);
    EXPECT_EQ(queriesOf(after), before);
}

TEST(QueryCountOff, NoHeaderUnlessAsked)
{
    ServerProcess server;
    const Reply reply = server.get("/api/tickets?scope=all", server.signIn(kAdmin));
    ASSERT_EQ(reply.status, 200);
    EXPECT_EQ(queriesOf(reply), -1);
}

}  // namespace
