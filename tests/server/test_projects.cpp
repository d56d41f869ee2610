// Projects: their fields and rules, the team the server keeps, and work logs
// addressed by "logId".
#include "db_file.h"
#include "server_process.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace testing_server;

namespace {

// The record must hold a number under "id". An error reply has none, so only pass a record whose
// creation succeeded.
std::string idText(const Json& record)
{
    return std::to_string(record["id"].get<long long>());
}

// Each test works on its own server through the administrator's sign-in. The helpers create,
// addLog and total go through the API, and several tests then open the database file to see what a
// reply cannot show.
class Projects : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The sign-in has to come first, because the lookups below are made with it.
        admin = server.signIn(kAdmin);
        // Ids are looked up by address, so the tests do not depend on the order in which the
        // accounts were stored.
        adminId = server.userByEmail(admin, kAdmin)["id"];
        marcoId = server.userByEmail(admin, kAdmin2)["id"];
        annaId = server.userByEmail(admin, kAnna)["id"];
    }

    // Expects success and returns the created project. A refusal is reported but the error body is
    // still returned, so what follows in the test may fail too.
    Json create(const Json& body)
    {
        const Reply r = server.post("/api/projects", admin, body);
        EXPECT_EQ(r.status, 201) << r.raw;
        return r.body;
    }

    // Returns the whole reply, because some callers expect a refusal and check its status and
    // text.
    Reply addLog(const Json& project, const Json& body)
    {
        return server.post("/api/projects/" + idText(project) + "/worklogs", admin, body);
    }

    // Hours is a Json, not a double, so that a caller can pass a number or a text. There is no
    // "userId" here, which makes the log the caller's own.
    Json logBody(const Json& hours = 2.0) const
    {
        return Json{{"hours", hours}, {"note", nullptr}, {"workDate", "2024-05-01T00:00:00.000"}};
    }

    // Reads the server's own count, not the length of the returned page.
    long long total() { return server.get("/api/projects?limit=100", admin).body["total"]; }

    ServerProcess server;
    std::string admin;
    long long adminId = 0, marcoId = 0, annaId = 0;
};

// The log is named in the query and the project in the path. The two are passed separately so that
// a test can pair a log with the wrong project.
std::string logPath(const Json& project, const Json& log)
{
    return "/api/projects/" + idText(project) + "/worklogs?logId=" + idText(log);
}

}  // namespace

TEST_F(Projects, CustomersAreRefusedOnEveryRoute)
{
    const std::string anna = server.signIn(kAnna);
    // Covers reading, creating, changing and deleting, for projects as well as for their logs. The
    // bodies are well formed, so the refusal has to come from the caller's role and not from a
    // field check.
    const struct {
        std::string method, path, body;
    } cases[] = {
        {"GET", "/api/projects?page=1&limit=20", ""},
        {"GET", "/api/projects/1", ""},
        {"POST", "/api/projects", R"({"name":"Mine","tenantId":1})"},
        {"PATCH", "/api/projects/1", R"({"name":"Renamed"})"},
        {"DELETE", "/api/projects/1", ""},
        {"POST", "/api/projects/1/worklogs", R"({"hours":1,"workDate":"2024-05-01T00:00:00.000"})"},
        {"PATCH", "/api/projects/1/worklogs?logId=1", R"({"paid":true})"},
        {"DELETE", "/api/projects/1/worklogs?logId=1", ""},
    };
    // The state of project 1 as the administrator sees it. Comparing it again at the end shows
    // that the refused PATCH, POST and DELETE calls had no effect behind the 403.
    const Json before = server.get("/api/projects/1", admin).body;
    for (const auto& c : cases) {
        const Reply r = server.call(c.method, c.path, anna, c.body);
        EXPECT_EQ(r.status, 403) << c.method << " " << c.path << " " << r.raw;
        EXPECT_EQ(r.body, Json({{"error", "Forbidden"}})) << c.method << " " << c.path;
    }
    EXPECT_EQ(server.get("/api/projects/1", admin).body, before);
}

TEST_F(Projects, CreatedProjectComesBackWithItsManagerOnTheTeam)
{
    // The name has spaces around it, which are trimmed, and the budget is sent as the text "12.50"
    // but comes back as the number 12.5.
    const Json created = create(Json{{"name", " Intranet "}, {"description", "Staff portal"}, {"budgetHours", "12.50"},
                                     {"tenantId", 2}, {"managerId", marcoId}});
    EXPECT_EQ(created["name"], "Intranet");
    EXPECT_EQ(created["budgetHours"], 12.5);
    EXPECT_EQ(created["tenantId"], 2);
    EXPECT_EQ(created["manager"], Json({{"id", marcoId}, {"name", "Marco Bassi"}, {"email", kAdmin2}}));
    // The id of the membership row cannot be known in advance, so it is copied from the reply.
    // What this really checks is that there is exactly one member, with the right role and user
    // and no further fields.
    EXPECT_EQ(created["members"], Json::array({Json{{"id", created["members"][0]["id"]},
                                                    {"role", "MANAGER"},
                                                    {"user", created["manager"]}}}));
    EXPECT_EQ(created["workLogs"], Json::array());
    // The manager counts as a member, which makes one member before anyone has logged hours.
    EXPECT_EQ(created["_count"], Json({{"members", 1}, {"workLogs", 0}}));
    EXPECT_FALSE(created.contains("managerId")) << "the manager travels as an object";

    // A list entry carries the counts but neither the team nor the logs.
    const Reply found = server.get("/api/projects?q=intranet", admin);
    ASSERT_EQ(found.status, 200) << found.raw;
    ASSERT_EQ(found.body["projects"].size(), 1u);
    // The expected entry is the created project minus the two lists. Comparing whole objects also
    // catches a field that appears in only one of the two replies.
    Json entry = created;
    entry.erase("members");
    entry.erase("workLogs");
    EXPECT_EQ(found.body["projects"][0], entry);
    EXPECT_EQ(found.body["limit"], 20) << "projects page by 20 unless asked";
    // Reading the project back must give exactly what creating it returned.
    EXPECT_EQ(server.get("/api/projects/" + idText(created), admin).body, created);

    // Without a manager, nobody is on the team yet.
    const Json bare = create(Json{{"name", "Bare"}, {"tenantId", 1}});
    EXPECT_TRUE(bare["manager"].is_null());
    EXPECT_TRUE(bare["budgetHours"].is_null());
    EXPECT_EQ(bare["_count"], Json({{"members", 0}, {"workLogs", 0}}));
}

TEST_F(Projects, PatchChangesOnlyWhatItNames)
{
    const Json created = create(Json{{"name", "Patchable"}, {"description", "Before"}, {"budgetHours", 40},
                                     {"tenantId", 1}, {"managerId", adminId}});
    const std::string item = "/api/projects/" + idText(created);

    const Reply renamed = server.patch(item, admin, Json{{"name", "Renamed"}});
    ASSERT_EQ(renamed.status, 200) << renamed.raw;
    // The expected reply is a copy with only the name replaced, so any other field that changes
    // fails the comparison.
    Json expected = created;
    expected["name"] = "Renamed";
    EXPECT_EQ(renamed.body, expected);

    // An explicit null clears an optional field, while a field left out is kept, as the name is
    // here.
    const Reply cleared = server.patch(item, admin, Json{{"description", nullptr}, {"budgetHours", nullptr},
                                                         {"managerId", nullptr}});
    ASSERT_EQ(cleared.status, 200) << cleared.raw;
    EXPECT_TRUE(cleared.body["description"].is_null());
    EXPECT_TRUE(cleared.body["budgetHours"].is_null());
    EXPECT_TRUE(cleared.body["manager"].is_null());
    EXPECT_EQ(cleared.body["name"], "Renamed");
    EXPECT_EQ(cleared.body["tenantId"], 1);
    // A manager removed or replaced stays on the team as a member.
    ASSERT_EQ(cleared.body["members"].size(), 1u);
    EXPECT_EQ(cleared.body["members"][0]["role"], "MEMBER");

    const Reply managed = server.patch(item, admin, Json{{"managerId", marcoId}});
    ASSERT_EQ(managed.status, 200) << managed.raw;
    // Keyed by user id, so the check does not depend on the order of the members. Comparing the
    // whole map also rules out an extra person.
    std::map<long long, std::string> roles;
    for (const auto& m : managed.body["members"])
        roles[m["user"]["id"].get<long long>()] = m["role"];
    // The administrator was demoted by the step that cleared the manager, and Marco, who was not
    // on the team before, joins it as manager.
    EXPECT_EQ(roles, (std::map<long long, std::string>{{adminId, "MEMBER"}, {marcoId, "MANAGER"}}));

    // Name and tenant are required, so null is refused for them. The last body also carries a
    // valid name, "Lost", to show that a refused patch is not applied in part.
    for (const auto& [body, error] : {std::pair{Json{{"name", nullptr}}, "Name is required"},
                                      std::pair{Json{{"name", "  "}}, "Name is required"},
                                      std::pair{Json{{"tenantId", nullptr}, {"name", "Lost"}}, "Tenant is required"}}) {
        const Reply refused = server.patch(item, admin, body);
        EXPECT_EQ(refused.status, 400) << body;
        EXPECT_EQ(refused.body, Json({{"error", error}})) << body;
    }
    // Still equal to the last accepted state, so neither "Lost" nor a blank name was stored.
    EXPECT_EQ(server.get(item, admin).body, managed.body);
}

TEST_F(Projects, RefusedBodiesSayWhyAndStoreNothing)
{
    // Taken before the first refused request and compared after the last one, so a project stored
    // by mistake in any of them shows up.
    const long long before = total();
    const std::string unknown = "Unknown manager 999999";
    // The budget may be a number or a numeric text, so "-0.5" is parsed and then fails the range
    // check, while "ten" and true fail on their type. An id is stricter: "1" as text is refused.
    // 1.005 has three decimals and is refused, not rounded.
    const struct {
        Json body;
        std::string error;
    } cases[] = {
        {{{"tenantId", 1}}, "Name is required"},
        {{{"name", "x"}}, "Tenant is required"},
        {{{"name", "x"}, {"tenantId", 999999}}, "Unknown tenant 999999"},
        {{{"name", std::string(201, 'n')}, {"tenantId", 1}}, "Name is too long (at most 200 characters)"},
        {{{"name", "x"}, {"tenantId", 1}, {"budgetHours", -1}}, "Budget hours must be at least 0"},
        {{{"name", "x"}, {"tenantId", 1}, {"budgetHours", "-0.5"}}, "Budget hours must be at least 0"},
        {{{"name", "x"}, {"tenantId", 1}, {"budgetHours", "ten"}}, "\"budgetHours\" must be a number or null"},
        {{{"name", "x"}, {"tenantId", 1}, {"budgetHours", true}}, "\"budgetHours\" must be a number or null"},
        {{{"name", "x"}, {"tenantId", 1}, {"budgetHours", 1.005}}, "Budget hours may have at most 2 decimals"},
        {{{"name", "x"}, {"tenantId", 1}, {"budgetHours", 1e20}}, "Budget hours is too large"},
        {{{"name", "x"}, {"tenantId", 1}, {"managerId", 999999}}, unknown},
        {{{"name", "x"}, {"tenantId", 1}, {"managerId", "1"}}, "\"managerId\" must be an integer id or null"},
    };
    for (const auto& c : cases) {
        const Reply r = server.post("/api/projects", admin, c.body);
        // The body is cut to 80 characters so that the case with a name of 201 letters does not
        // flood the output.
        EXPECT_EQ(r.status, 400) << c.body.dump().substr(0, 80);
        EXPECT_EQ(r.body, Json({{"error", c.error}})) << c.body.dump().substr(0, 80);
    }
    // Only administrators manage projects.
    const Reply customer = server.post("/api/projects", admin, Json{{"name", "x"}, {"tenantId", 1}, {"managerId", annaId}});
    // This account exists, so the error differs from the one for an unknown manager: its role is
    // what rules it out.
    EXPECT_EQ(customer.body, Json({{"error", "The manager must be an administrator"}}));
    EXPECT_EQ(total(), before);
}

TEST_F(Projects, BudgetsAreKeptExactly)
{
    DbFile db(server.dataDir());
    // Budgets are stored as whole hundredths, because a value like 0.1 has no exact binary form.
    // 0.1 is stored as 10, "0.30" as 30, and " 99999.99 " as 9999999 after trimming. A budget of 0
    // is stored as 0 and does not become null.
    const struct {
        Json sent;
        double shown;
        long long stored;  // hundredths of an hour
    } cases[] = {
        {0.1, 0.1, 10}, {"0.30", 0.3, 30}, {12, 12.0, 1200}, {" 99999.99 ", 99999.99, 9999999}, {0, 0.0, 0},
    };
    for (const auto& c : cases) {
        const Json created = create(Json{{"name", "Budget"}, {"tenantId", 1}, {"budgetHours", c.sent}});
        // Compared without a tolerance, so a value that drifts on its way through the server
        // fails.
        EXPECT_EQ(created["budgetHours"], c.shown) << c.sent;
        // Read from the table itself, because the reply shows hours and not the stored hundredths.
        EXPECT_EQ(db.rows("SELECT budget_hours AS b FROM projects WHERE id = " + idText(created))[0]["b"], c.stored)
            << c.sent;
    }
}

TEST_F(Projects, WorkLogsFollowTheirRules)
{
    const Json project = create(Json{{"name", "Logged"}, {"tenantId", 1}});
    const std::string item = "/api/projects/" + idText(project);
    const std::string notPositive = "Hours must be greater than 0";
    // Hours must be above 0 and at most 24: 0 and 24.5 are refused, 24 is accepted. A date must
    // have a time part, so "2024-05-01" fails, and it must exist in the calendar, so 30 February
    // fails although its form is right.
    const struct {
        Json body;
        std::string error;  // empty: accepted
    } cases[] = {
        {{{"hours", 0}, {"workDate", "2024-05-01T00:00:00.000"}}, notPositive},
        {{{"hours", -1.5}, {"workDate", "2024-05-01T00:00:00.000"}}, notPositive},
        {{{"hours", 24.5}, {"workDate", "2024-05-01T00:00:00.000"}}, "Hours must be at most 24"},
        {{{"hours", "lots"}, {"workDate", "2024-05-01T00:00:00.000"}}, "\"hours\" must be a number or null"},
        {{{"workDate", "2024-05-01T00:00:00.000"}}, "Hours is required"},
        {{{"hours", 1}}, "Work date is required"},
        {{{"hours", 1}, {"workDate", "yesterday"}}, "\"workDate\" must be an ISO-8601 date-time or null"},
        {{{"hours", 1}, {"workDate", "2024-02-30T00:00:00.000"}}, "\"workDate\" must be an ISO-8601 date-time or null"},
        {{{"hours", 1}, {"workDate", "2024-05-01"}}, "\"workDate\" must be an ISO-8601 date-time or null"},
        {{{"hours", 1}, {"workDate", "2024-05-01T00:00:00.000"}, {"userId", 999999}}, "Unknown user 999999"},
        {{{"hours", 1}, {"workDate", "2024-05-01T00:00:00.000"}, {"note", 5}}, "\"note\" must be a string or null"},
        {{{"hours", 24}, {"workDate", "2024-05-01T00:00:00.000"}}, ""},
        {{{"hours", "1.5"}, {"workDate", "2024-05-01T00:00:00.000"}}, ""},
    };
    // The accepted cases come last, and their order matters: 24 is logged before "1.5", which the
    // order of the list further down relies on.
    for (const auto& c : cases) {
        const Reply r = addLog(project, c.body);
        if (c.error.empty()) {
            EXPECT_EQ(r.status, 201) << c.body << " " << r.raw;
        } else {
            EXPECT_EQ(r.status, 400) << c.body;
            EXPECT_EQ(r.body, Json({{"error", c.error}})) << c.body;
        }
    }
    const Json logs = server.get(item, admin).body["workLogs"];
    // Only the two accepted bodies may have left a log.
    ASSERT_EQ(logs.size(), 2u) << logs;
    // Both logs have the same work date, so only the order in which they were added can separate
    // them.
    EXPECT_EQ(logs[0]["hours"], 1.5) << "same day: the later log first";
    EXPECT_EQ(logs[1]["hours"], 24.0);
    // The log itself is valid here, so the missing project is the only reason for a refusal.
    EXPECT_EQ(server.post("/api/projects/999999/worklogs", admin, logBody()).body,
              Json({{"error", "Project not found"}}));
}

TEST_F(Projects, AWorkLogIsTheCallersUnlessItNamesSomeone)
{
    const Json project = create(Json{{"name", "Team"}, {"tenantId", 1}});
    // The body names no user, so the log is credited to the signed-in administrator.
    const Reply mine = addLog(project, logBody(1.0));
    ASSERT_EQ(mine.status, 201) << mine.raw;
    EXPECT_EQ(mine.body["user"], Json({{"id", adminId}, {"name", "Giulia Rinaldi"}, {"email", kAdmin}}));
    EXPECT_EQ(mine.body["paid"], false);

    // Starts from the default body and adds a user; the note replaces the null that logBody puts
    // there.
    Json forMarco = logBody(3.0);
    forMarco["userId"] = marcoId;
    forMarco["note"] = "Cabling";
    const Reply his = addLog(project, forMarco);
    ASSERT_EQ(his.status, 201) << his.raw;
    EXPECT_EQ(his.body["user"]["id"], marcoId);
    EXPECT_EQ(his.body["note"], "Cabling");

    // Whoever logs hours joins the team, once.
    ASSERT_EQ(addLog(project, forMarco).status, 201);
    const Json read = server.get("/api/projects/" + idText(project), admin).body;
    // A set hides a person listed twice, so the member count checked below is needed as well to
    // show that nobody joined again.
    std::set<long long> team;
    for (const auto& m : read["members"]) {
        // Both are administrators by role, yet only members of this project, since it was created
        // without a manager.
        EXPECT_EQ(m["role"], "MEMBER");
        team.insert(m["user"]["id"].get<long long>());
    }
    EXPECT_EQ(team, (std::set<long long>{adminId, marcoId}));
    // Two people but three logs: one from the administrator and two equal ones from Marco, whose
    // second log added no second membership.
    EXPECT_EQ(read["_count"], Json({{"members", 2}, {"workLogs", 3}}));
}

TEST_F(Projects, LogsAreAddressedByLogIdWithinTheirProject)
{
    const Json project = create(Json{{"name", "Mine"}, {"tenantId", 1}});
    const Json other = create(Json{{"name", "Theirs"}, {"tenantId", 1}});
    const Json log = addLog(project, logBody(4.0)).body;
    // A real log in another project. Unlike a made-up id, it shows that the server checks which
    // project a log belongs to.
    const Json otherLog = addLog(other, logBody(5.0)).body;

    const Reply paid = server.patch(logPath(project, log), admin, Json{{"paid", true}});
    ASSERT_EQ(paid.status, 200) << paid.raw;
    // Only "paid" may differ from the log as it was created. Setting it back to false must then
    // give the original log again.
    Json expected = log;
    expected["paid"] = true;
    EXPECT_EQ(paid.body, expected);
    const Reply unpaid = server.patch(logPath(project, log), admin, Json{{"paid", false}});
    EXPECT_EQ(unpaid.body, log);

    const std::string base = "/api/projects/" + idText(project) + "/worklogs";
    // A log of another project gets the same answer as one that does not exist. A missing or
    // non-integer "logId" is a 400, since the request itself is wrong. The last case has a real
    // log but an unknown project, and the answer names the project.
    const struct {
        std::string method, path;
        int status;
        std::string error;
    } cases[] = {
        {"PATCH", base + "?logId=" + idText(otherLog), 404, "Work log not found"},
        {"DELETE", base + "?logId=" + idText(otherLog), 404, "Work log not found"},
        {"PATCH", base + "?logId=999999", 404, "Work log not found"},
        {"PATCH", base, 400, "Query parameter \"logId\" is required"},
        {"DELETE", base, 400, "Query parameter \"logId\" is required"},
        {"PATCH", base + "?logId=abc", 400, "Query parameter \"logId\" must be an integer"},
        {"DELETE", base + "?logId=1.5", 400, "Query parameter \"logId\" must be an integer"},
        {"PATCH", "/api/projects/999999/worklogs?logId=" + idText(log), 404, "Project not found"},
    };
    for (const auto& c : cases) {
        // The same body goes with each call, DELETE included, so that a PATCH has a valid change
        // to make and fails only because of its address.
        const Reply r = server.call(c.method, c.path, admin, R"({"paid":true})");
        EXPECT_EQ(r.status, c.status) << c.method << " " << c.path;
        EXPECT_EQ(r.body, Json({{"error", c.error}})) << c.method << " " << c.path;
    }
    // Null has the right type but no value, so its error differs from the one for the text "yes"
    // below.
    EXPECT_EQ(server.patch(logPath(project, log), admin, Json{{"paid", nullptr}}).body,
              Json({{"error", "Paid is required"}}));
    EXPECT_EQ(server.patch(logPath(project, log), admin, Json{{"paid", "yes"}}).body,
              Json({{"error", "\"paid\" must be true, false or null"}}));
    // Both a PATCH and a DELETE named this log through the wrong project, so it must still be
    // there and still be unpaid.
    EXPECT_EQ(server.get("/api/projects/" + idText(other), admin).body["workLogs"], Json::array({otherLog}))
        << "the other project's log is untouched";

    const Reply deleted = server.del(logPath(project, log), admin);
    ASSERT_EQ(deleted.status, 200) << deleted.raw;
    EXPECT_EQ(deleted.body, Json({{"ok", true}, {"id", log["id"]}}));
    // Deleting again finds nothing, so the first call really removed the log and the repeat is not
    // reported as a success.
    EXPECT_EQ(server.del(logPath(project, log), admin).status, 404);
    EXPECT_EQ(server.get("/api/projects/" + idText(project), admin).body["workLogs"], Json::array());
}

TEST_F(Projects, DatesComeBackAsTheyWereSent)
{
    const Json project = create(Json{{"name", "Dates"}, {"tenantId", 1}});
    DbFile db(server.dataDir());
    // A calendar day picked as local midnight must not turn into another day's UTC time.
    for (const std::string sent : {"2024-05-01T00:00:00.000", "2024-12-31T23:59:59.999", "2024-03-07T09:30:00.123456",
                                   "2024-05-01T00:00:00.000+02:00", "2024-05-01T00:00:00Z", "2024-02-29 08:00:00"}) {
        // The text is kept as sent and not converted. "2024-05-01T00:00:00.000+02:00" is 22:00 on
        // 30 April in UTC, so converting it would move the log to the day before.
        const Reply r = addLog(project, Json{{"hours", 1}, {"workDate", sent}});
        ASSERT_EQ(r.status, 201) << sent << " " << r.raw;
        // Searches the raw reply, so the check is on the exact characters, including the six
        // decimals, the offset and the space used in place of "T".
        EXPECT_NE(r.raw.find("\"workDate\":\"" + sent + "\""), std::string::npos) << r.raw;
        // The column holds the same text, so nothing is lost before a later read either.
        EXPECT_EQ(db.rows("SELECT work_date AS d FROM project_work_logs WHERE id = " + idText(r.body))[0]["d"], sent);
    }
    const Reply read = server.get("/api/projects/" + idText(project), admin);
    EXPECT_NE(read.raw.find("\"workDate\":\"2024-05-01T00:00:00.000\""), std::string::npos);
    // The December log was the second of the six to be added, so its place at the top comes from
    // its work date and not from the order of entry.
    EXPECT_EQ(read.body["workLogs"][0]["workDate"], "2024-12-31T23:59:59.999") << "newest work date first";
}

TEST_F(Projects, DeletingAProjectTakesItsTeamAndLogs)
{
    const Json doomed = create(Json{{"name", "Doomed"}, {"tenantId", 1}, {"managerId", adminId}});
    // A second project with the same manager shows that the deletion goes by project and does not
    // sweep up everything that belongs to that person.
    const Json kept = create(Json{{"name", "Kept"}, {"tenantId", 1}, {"managerId", adminId}});
    // The administrator is on both teams already as manager, so logging hours adds a log but no
    // second membership. Each project then has one row in each table.
    for (const Json* p : {&doomed, &kept})
        ASSERT_EQ(addLog(*p, logBody()).status, 201);

    const Reply deleted = server.del("/api/projects/" + idText(doomed), admin);
    ASSERT_EQ(deleted.status, 200) << deleted.raw;
    EXPECT_EQ(deleted.body, Json({{"ok", true}, {"id", doomed["id"]}}));
    EXPECT_EQ(server.get("/api/projects/" + idText(doomed), admin).body, Json({{"error", "Project not found"}}));
    EXPECT_EQ(server.del("/api/projects/" + idText(doomed), admin).status, 404);

    // The API answers 404 for the deleted project, so rows left behind can only be seen in the
    // database file.
    DbFile db(server.dataDir());
    // A table name cannot be a bound parameter, so it is joined into the SQL text; the names come
    // from the fixed list below.
    const auto count = [&](const std::string& table, const Json& project) {
        return db.rows("SELECT COUNT(*) AS n FROM " + table + " WHERE project_id = " + idText(project))[0]["n"];
    };
    for (const char* table : {"project_members", "project_work_logs"}) {
        EXPECT_EQ(count(table, doomed), 0) << table;
        // Still one row each, so the deletion did not reach the other project.
        EXPECT_EQ(count(table, kept), 1) << table;
    }
}

TEST_F(Projects, ADeletedAccountLeavesItsHoursBehind)
{
    // The account needs the role ADMIN, because only an administrator can be named as the manager
    // of a project.
    const Reply staff = server.post("/api/users", admin,
                                    Json{{"email", "temp@corvane.it"}, {"password", "temporary-pw"}, {"role", "ADMIN"}});
    ASSERT_EQ(staff.status, 201) << staff.raw;
    const Json project = create(Json{{"name", "Handover"}, {"tenantId", 1}, {"managerId", staff.body["id"]}});
    Json body = logBody(6.0);
    // The hours are logged for the new account by the administrator, so the account is linked to
    // the project three ways: as manager, as member and as author of a log.
    body["userId"] = staff.body["id"];
    ASSERT_EQ(addLog(project, body).status, 201);

    ASSERT_EQ(server.del("/api/users?id=" + idText(staff.body), admin).status, 200);
    const Json read = server.get("/api/projects/" + idText(project), admin).body;
    // The three links end differently: the manager becomes null and the membership disappears, but
    // the log stays with its hours and only its user becomes null. Hours worked on a project
    // therefore survive the person's account.
    EXPECT_TRUE(read["manager"].is_null());
    EXPECT_EQ(read["members"], Json::array());
    ASSERT_EQ(read["workLogs"].size(), 1u);
    EXPECT_EQ(read["workLogs"][0]["hours"], 6.0);
    EXPECT_TRUE(read["workLogs"][0]["user"].is_null());
}

TEST_F(Projects, DashboardCountsThem)
{
    const long long before = server.get("/api/dashboard", admin).body["totalProjects"];
    // The dashboard and the project list must agree on the number before anything is added.
    EXPECT_EQ(before, total());
    create(Json{{"name", "One more"}, {"tenantId", 3}});
    // Compared with the count read earlier, so the test does not depend on how many projects the
    // server starts with.
    EXPECT_EQ(server.get("/api/dashboard", admin).body["totalProjects"], before + 1);
}
