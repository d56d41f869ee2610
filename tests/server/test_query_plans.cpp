// The ticket list, a ticket and the dashboard must stay quick however many
// tickets and comments pile up (`./dev bench` times them on a desk of 100,000
// tickets and a million comments). What keeps them so is an index for every
// way they read the tables that grow with the desk (tickets, comments, their
// attachments and CC lists), so each statement they run is held to its
// SQLite query plan (--query-plans) and a missing or unused index fails here.
// Those tables are read by SEARCH, or by a scan of
//   - a covering index (a count from the index's size, or a walk of the few
//     entries of an index of open tickets), or
//   - an index in the order a statement asks for, in a statement with a LIMIT,
//     where the walk stops once the page is full;
// never by a scan of the table itself, nor sorted in a temporary b-tree after
// a scan.
// Without statistics (the server never runs ANALYZE), SQLite plans the same
// on the demo desk as on a large one.
#include "server_process.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

using namespace testing_server;

namespace {

struct PlannedStatement {
    std::string sql;
    std::vector<std::string> plan;
};

std::vector<PlannedStatement> plansOf(const Reply& reply)
{
    std::vector<PlannedStatement> out;
    const auto [from, to] = reply.headers.equal_range("X-Query-Plan");
    for (auto it = from; it != to; ++it) {
        const Json run = Json::parse(it->second);
        out.push_back({run["sql"], run["plan"]});
    }
    return out;
}

// What the plan calls the growing tables in SQL: their aliases, or their names.
std::set<std::string> namesOfLargeTables(const std::string& sql)
{
    static const std::regex table(R"(\b(?:FROM|JOIN)\s+(tickets|comments|media|ticket_cc)\b(?:\s+(?:AS\s+)?(\w+))?)",
                                  std::regex::icase);
    static const std::set<std::string> keywords = {"WHERE", "JOIN",    "LEFT",  "INNER", "CROSS", "ON", "ORDER",
                                                   "GROUP", "LIMIT",   "USING", "INDEXED", "NOT",   "AS"};
    std::set<std::string> names;
    for (auto it = std::sregex_iterator(sql.begin(), sql.end(), table); it != std::sregex_iterator(); ++it) {
        std::string alias = (*it)[2];
        std::string upper = alias;
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        names.insert(alias.empty() || keywords.count(upper) ? std::string((*it)[1]) : alias);
    }
    return names;
}

std::vector<std::string> faultsOf(const PlannedStatement& statement)
{
    static const std::regex limit(R"(\bLIMIT\b)", std::regex::icase);
    const bool limited = std::regex_search(statement.sql, limit);
    std::vector<std::string> faults;
    bool scans = false;
    for (const std::string& name : namesOfLargeTables(statement.sql)) {
        for (const std::string& line : statement.plan) {
            if (line == "SCAN " + name)
                faults.push_back("reads every row of " + name);
            else if (line.rfind("SCAN " + name + " USING INDEX ", 0) == 0 && !limited)
                faults.push_back("walks a whole index of " + name + " and its rows");
            if (line == "SCAN " + name || line.rfind("SCAN " + name + " ", 0) == 0)
                scans = true;
        }
    }
    for (const std::string& line : statement.plan)
        if (scans && line.rfind("USE TEMP B-TREE FOR ORDER BY", 0) == 0)
            faults.push_back("sorts the rows it scans for");
    return faults;
}

}  // namespace

TEST(QueryPlans, ListTicketAndDashboardReadTheGrowingTablesThroughIndexes)
{
    ServerProcess server({"--seed", "demo", "--query-plans"});
    const std::string admin = server.signIn(kAdmin);
    const std::string customer = server.signIn(kAnna);
    const struct {
        const char* name;
        std::string path;
        const std::string& token;
    } cases[] = {
        {"the administrators' list", "/api/tickets?scope=all&page=1&limit=20", admin},
        {"their open tickets", "/api/tickets?scope=all&status=open&page=1&limit=20", admin},
        {"a customer's list", "/api/tickets?scope=all&page=1&limit=20", customer},
        {"a ticket with its comments", "/api/tickets/1", admin},
        {"the dashboard", "/api/dashboard", admin},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Reply reply = server.get(c.path, c.token);
        ASSERT_EQ(reply.status, 200) << reply.raw;
        const auto statements = plansOf(reply);
        std::size_t reading = 0;
        for (const PlannedStatement& statement : statements) {
            if (!namesOfLargeTables(statement.sql).empty())
                ++reading;
            std::string plan;
            for (const std::string& line : statement.plan)
                plan += "\n    " + line;
            for (const std::string& fault : faultsOf(statement))
                ADD_FAILURE() << fault << ":\n  " << statement.sql << plan;
        }
        EXPECT_GT(reading, 0u) << "no statement on the growing tables was reported";
    }
}
