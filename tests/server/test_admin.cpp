// Administration: users, GDPR and the dashboard.
#include "db_file.h"
#include "server_process.h"

#include <gtest/gtest.h>

using namespace testing_server;

namespace {

// Checks administration over HTTP against a running server: accounts, password rules, personal
// data export and erasure, and the dashboard. gtest builds a new fixture for each test, so a test
// starts its own server process and may delete accounts without upsetting the next one. SetUp
// signs in the administrator, and that token authorises most of the requests that follow. Tests
// change state through one route and read it back through the same or another one. The last test
// also opens the database file, to hold the dashboard's numbers against the rows themselves.
class Admin : public ::testing::Test {
protected:
    void SetUp() override { admin = server.signIn(kAdmin); }

    ServerProcess server;
    std::string admin;
};

}  // namespace

TEST_F(Admin, UsersLifeCycle)
{
    // The address goes in with capitals and must come back in lower case. The reply must also
    // leave the password out.
    const Reply created = server.post("/api/users", admin,
                                      Json{{"email", "New.Person@Acme.example"},
                                           {"password", "correct horse"},
                                           {"role", "CUSTOMER"},
                                           {"name", "New Person"},
                                           {"tenantId", 1}});
    ASSERT_EQ(created.status, 201) << created.raw;
    EXPECT_EQ(created.body["email"], "new.person@acme.example");
    EXPECT_EQ(created.body["tenantId"], 1);
    EXPECT_FALSE(created.body.contains("password"));
    const std::string id = std::to_string(created.body["id"].get<long long>());

    // The same address in lower case must collide with the mixed-case one sent above, so
    // uniqueness is judged on the lowered form. The password is long enough here, otherwise a 400
    // could hide the 409.
    EXPECT_EQ(server.post("/api/users", admin, Json{{"email", "new.person@acme.example"}, {"password", "x-long-enough"}})
                  .status,
              409);
    const Json invalid[] = {
        {{"password", "x"}},
        {{"email", "a@b.example"}},
        {{"email", "a@b.example"}, {"password", "x"}, {"role", "ROOT"}},
        {{"email", "a@b.example"}, {"password", "x"}, {"tenantId", 999}},
    };
    for (const auto& body : invalid)
        EXPECT_EQ(server.post("/api/users", admin, body).status, 400) << body;

    // One edit covers three conversions: a name of two blanks is stored as null, the address is
    // lowered again, and an explicit null takes the user out of tenant 1. The null has to be sent,
    // since the edits in this file that leave a field out are not meant to clear it.
    const Reply updated = server.patch("/api/users?id=" + id, admin,
                                       Json{{"name", "  "}, {"role", "ADMIN"}, {"email", "P@ACME.example"},
                                            {"tenantId", nullptr}});
    ASSERT_EQ(updated.status, 200) << updated.raw;
    EXPECT_TRUE(updated.body["name"].is_null());
    EXPECT_EQ(updated.body["role"], "ADMIN");
    EXPECT_EQ(updated.body["email"], "p@acme.example");
    EXPECT_TRUE(updated.body["tenantId"].is_null());
    // The new address can sign in.
    EXPECT_NO_THROW(server.signIn("p@acme.example"));

    // An unknown id is a 404, while leaving the id out altogether is a 400.
    EXPECT_EQ(server.patch("/api/users?id=99999", admin, Json{{"name", "x"}}).status, 404);
    EXPECT_EQ(server.patch("/api/users", admin, Json{{"name", "x"}}).status, 400);
    // The deletion answers with a JSON object. Repeating it must give 404, which shows that the
    // row really went.
    const Reply deleted = server.del("/api/users?id=" + id, admin);
    EXPECT_EQ(deleted.status, 200);
    EXPECT_TRUE(deleted.body.is_object());
    EXPECT_EQ(server.del("/api/users?id=" + id, admin).status, 404);
}

// The lower bound counts characters, not bytes: "pässwörd" is 10 bytes but 8 characters and
// passes, while seven umlauts make 14 bytes and fail. The upper bound is tried on both sides, at
// 1024 and 1025.
TEST_F(Admin, PasswordsHaveAMinimumLength)
{
    const std::string tooShort = "Password must be at least 8 characters long";
    const struct {
        std::string password;
        int status;
    } cases[] = {
        {"seven77", 400},
        {"äöüäöüä", 400},  // 14 bytes, 7 characters
        {"eight888", 201},
        {"pässwörd", 201},
        {std::string(1024, 'p'), 201},
        {std::string(1025, 'p'), 400},
    };
    int n = 0;
    for (const auto& c : cases) {
        // The number advances for refused rows too, so it equals the row's index. The edit below
        // relies on this: pw2 is the third row, "eight888", which was accepted. Moving rows in the
        // table means changing that address as well.
        const std::string email = "pw" + std::to_string(n++) + "@acme.example";
        const Reply r = server.post("/api/users", admin, Json{{"email", email}, {"password", c.password}});
        EXPECT_EQ(r.status, c.status) << c.password.size() << " bytes: " << r.raw;
        if (c.status == 400) {
            // Both kinds of refusal share status 400, so the message tells them apart. Of the
            // refused rows, 7 and 14 bytes expect the minimum-length text and 1025 bytes the other
            // one.
            EXPECT_EQ(r.body["error"], c.password.size() > 1024 ? "Password is too long" : tooShort);
        }
    }
    const std::string id = std::to_string(server.userByEmail(admin, "pw2@acme.example")["id"].get<long long>());
    const Reply shortened = server.patch("/api/users?id=" + id, admin, Json{{"password", "short"}});
    EXPECT_EQ(shortened.status, 400);
    EXPECT_EQ(shortened.body["error"], tooShort);
    // An empty password field on edit keeps the password.
    EXPECT_EQ(server.patch("/api/users?id=" + id, admin, Json{{"name", "Kept"}, {"password", ""}}).status, 200);
}

// The order of steps matters. While a second administrator still exists, deleting oneself is
// refused by both routes, so that refusal does not depend on being the last one. The demotion is
// tried after the other account is gone.
TEST_F(Admin, AdministratorsCannotLockThemselvesOut)
{
    const long long me = server.userByEmail(admin, kAdmin)["id"];
    EXPECT_EQ(server.del("/api/users?id=" + std::to_string(me), admin).status, 400);
    EXPECT_EQ(server.del("/api/gdpr?userId=" + std::to_string(me), admin).status, 400);
    // With the second admin gone, the last one keeps the role.
    const long long other = server.userByEmail(admin, kAdmin2)["id"];
    // This must succeed before going on: with another administrator left, the demotion below would
    // not test the rule for the last one.
    ASSERT_EQ(server.del("/api/users?id=" + std::to_string(other), admin).status, 200);
    EXPECT_EQ(server.patch("/api/users?id=" + std::to_string(me), admin, Json{{"role", "CUSTOMER"}}).status, 400);
}

TEST_F(Admin, GdprExportAndErase)
{
    // The token is fetched before the erasure, so that it can later prove that an open session
    // ends with the account.
    const std::string anna = server.signIn(kAnna);
    const long long annaId = server.userByEmail(admin, kAnna)["id"];
    const Reply ticket = server.post("/api/tickets", anna, Json{{"title", "Personal matter"}});
    const std::string t = "/api/tickets/" + std::to_string(ticket.body["id"].get<long long>());
    ASSERT_EQ(server.post(t + "/comments", anna, Json{{"body", "my private words"}}).status, 201);

    const Reply exported = server.get("/api/gdpr?userId=" + std::to_string(annaId), admin);
    ASSERT_EQ(exported.status, 200) << exported.raw;
    EXPECT_TRUE(exported.body["exportedAt"].is_string());
    EXPECT_EQ(exported.body["user"]["email"], kAnna);
    // The raw text is searched, so the test does not fix where in the export the comment and the
    // ticket title appear.
    EXPECT_NE(exported.raw.find("my private words"), std::string::npos);
    EXPECT_NE(exported.raw.find("Personal matter"), std::string::npos);
    EXPECT_EQ(server.get("/api/gdpr?userId=99999", admin).status, 404);
    EXPECT_EQ(server.get("/api/gdpr", admin).status, 400);

    const Reply erased = server.del("/api/gdpr?userId=" + std::to_string(annaId), admin);
    ASSERT_EQ(erased.status, 200) << erased.raw;
    // At least one, because the demo data may hold further comments by the same user.
    EXPECT_GE(erased.body["deletedComments"].get<int>(), 1);

    // The session is gone, the comments are gone, the address no longer signs in.
    EXPECT_EQ(server.get("/api/tickets?scope=mine", anna).status, 401);
    const Reply after = server.get(t, admin);
    for (const auto& c : after.body["comments"])
        EXPECT_NE(c["body"], "my private words");
    EXPECT_TRUE(after.body["openedBy"].is_null()) << "the ticket stays, without its opener";
    // The number of mails is taken just before the login attempt. If it was N, it must be N + 1
    // after the next two requests, and that one mail is the code for the other user. A login for
    // the erased address still answers 200, so the status alone would not show whether a mail went
    // out.
    const std::size_t mails = server.outbox().size();
    EXPECT_EQ(server.post("/api/login", {}, Json{{"email", kAnna}}).status, 200);
    EXPECT_FALSE(server.requestCode(kLuca).empty());  // mail goes out in order: anything for Anna came first
    EXPECT_EQ(server.outbox().size(), mails + 1);
    // The status is left open here: what counts is that the reply no longer contains the address.
    const Reply again = server.get("/api/gdpr?userId=" + std::to_string(annaId), admin);
    EXPECT_EQ(again.raw.find(kAnna), std::string::npos);
}

TEST_F(Admin, DashboardCountsAndAttention)
{
    const Reply before = server.get("/api/dashboard", admin);
    ASSERT_EQ(before.status, 200) << before.raw;
    for (const char* key : {"openTickets", "inProgressTickets", "unassignedTickets", "highPriorityTickets",
                            "openedTodayTickets", "oldestOpenAgeDays", "totalCustomers", "totalProjects",
                            "pendingQuotes", "totalUsers"})
        EXPECT_TRUE(before.body[key].is_number_integer()) << key;
    EXPECT_GE(before.body["oldestOpenAgeDays"].get<int>(), 7);  // the demo desk has old open tickets
    for (const auto& item : before.body["needsAttention"]) {
        // An entry without reasons would slip through the inner loop unchecked, so it has to fail
        // here.
        ASSERT_FALSE(item["reasons"].empty());
        for (const auto& reason : item["reasons"])
            EXPECT_TRUE(reason == "high" || reason == "unassigned" || reason == "stale") << reason;
    }

    // The counter must agree with the total that the customer list reports, a second route to the
    // same number.
    EXPECT_EQ(before.body["totalCustomers"], server.get("/api/customers", admin).body["total"]);
    ASSERT_GT(before.body["totalCustomers"].get<int>(), 0);

    ASSERT_EQ(server.post("/api/customers", admin, Json{{"name", "One more"}}).status, 201);
    // The new ticket is open, HIGH and has no assignee, so it raises four ticket counters by
    // exactly one: open, high priority, unassigned and opened today. It must also head the list of
    // recent tickets.
    const Reply urgent = server.post("/api/tickets", admin, Json{{"title", "Fire!"}, {"priority", "HIGH"}});
    const Reply after = server.get("/api/dashboard", admin);
    EXPECT_EQ(after.body["totalCustomers"], before.body["totalCustomers"].get<int>() + 1);
    EXPECT_EQ(after.body["openTickets"], before.body["openTickets"].get<int>() + 1);
    EXPECT_EQ(after.body["highPriorityTickets"], before.body["highPriorityTickets"].get<int>() + 1);
    EXPECT_EQ(after.body["unassignedTickets"], before.body["unassignedTickets"].get<int>() + 1);
    EXPECT_EQ(after.body["openedTodayTickets"], before.body["openedTodayTickets"].get<int>() + 1);
    EXPECT_EQ(after.body["recentTickets"][0]["id"], urgent.body["id"]);
    bool found = false;
    for (const auto& item : after.body["needsAttention"])
        if (item["id"] == urgent.body["id"]) {
            found = true;
            // Arrays are compared element by element, so the order of the reasons counts too.
            EXPECT_EQ(item["reasons"], Json({"high", "unassigned"}));
        }
    EXPECT_TRUE(found);
}

// The dashboard's ticket counters are kept in a table of their own as tickets
// come, change and go, also when deleting a person or a tenant changes or
// removes tickets: after each change they must be what counting tickets gives.
TEST_F(Admin, DashboardCountersFollowEveryChangeOfTickets)
{
    const std::string active = "status IN ('OPEN', 'IN_PROGRESS')";
    // Works out the expected numbers from the tickets table, opening the database anew at each
    // call. Unassigned and high-priority tickets count while OPEN or IN_PROGRESS, so a resolved
    // HIGH ticket adds nothing.
    const auto counted = [&] {
        DbFile db(server.dataDir());
        const auto count = [&](const std::string& where) {
            return db.rows("SELECT COUNT(*) AS n FROM tickets WHERE " + where)[0]["n"];
        };
        return Json{{"openTickets", count("status = 'OPEN'")},
                    {"inProgressTickets", count("status = 'IN_PROGRESS'")},
                    {"unassignedTickets", count(active + " AND assignee_id IS NULL")},
                    {"highPriorityTickets", count(active + " AND priority = 'HIGH'")}};
    };
    // Picks the same four keys from the dashboard as counted() returns, so the two objects can be
    // compared whole.
    const auto shown = [&] {
        const Reply dashboard = server.get("/api/dashboard", admin);
        EXPECT_EQ(dashboard.status, 200) << dashboard.raw;
        Json counters = Json::object();
        for (const char* key : {"openTickets", "inProgressTickets", "unassignedTickets", "highPriorityTickets"})
            counters[key] = dashboard.body[key];
        return counters;
    };
    // Looked up in advance, because a later step deletes this account.
    const long long marco = server.userByEmail(admin, kAdmin2)["id"];
    std::string ticket;
    const auto expectOk = [](const Reply& reply) { EXPECT_LT(reply.status, 300) << reply.raw; };
    // The steps build on each other and must run in this order: the second fills in the ticket's
    // path, which the lambdas hold by reference. Creating the ticket adds one to open, unassigned
    // and high priority. Taking it up moves one from open to in progress and lowers unassigned.
    // Settling it changes status and priority in a single request, which must take one off in
    // progress and one off high priority, not more.
    const struct {
        const char* change;
        std::function<void()> make;
    } steps[] = {
        {"the demo desk", [] {}},
        {"a new ticket",
         [&] {
             const Reply created = server.post("/api/tickets", admin, Json{{"title", "Counted"}, {"priority", "HIGH"}});
             expectOk(created);
             ticket = "/api/tickets/" + std::to_string(created.body["id"].get<long long>());
         }},
        {"taken up", [&] { expectOk(server.patch(ticket, admin, Json{{"status", "IN_PROGRESS"}, {"assigneeId", marco}})); }},
        {"settled and lowered", [&] { expectOk(server.patch(ticket, admin, Json{{"status", "RESOLVED"}, {"priority", "LOW"}})); }},
        {"reopened by a comment",
         [&] { expectOk(server.post(ticket + "/comments", admin, Json{{"body", "again"}, {"reopen", true}})); }},
        {"its assignee's account deleted", [&] { expectOk(server.del("/api/users?id=" + std::to_string(marco), admin)); }},
        {"deleted", [&] { expectOk(server.del(ticket, admin)); }},
        {"a tenant deleted with its tickets", [&] { expectOk(server.del("/api/tenants/2", admin)); }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.change);
        step.make();
        // The first step changes nothing, so this also checks the counters as the demo data left
        // them.
        EXPECT_EQ(shown(), counted());
    }
}
