// Maintenance assets and jobs: their value sets, the tenant rules, the
// times a job's status leaves, and what goes with an asset.
#include "db_file.h"
#include "server_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace testing_server;

namespace {

// Drives the maintenance asset and job routes of a running server and compares the replies with
// expected JSON, often as whole records so that an unexpected change in any field shows. Before
// each test the fixture signs in as administrator, looks up three user ids and creates one asset
// for tenant 1, which the job bodies then refer to. Tests of refused requests compare the full
// error and afterwards read the stored records or totals again. Ids in paths are mostly taken from
// earlier replies through idText, which needs a record that really holds an id.
std::string idText(const Json& record)
{
    return std::to_string(record["id"].get<long long>());
}

// Both lists are compared as part of exact error messages, so their order and the comma with a
// space must match the server's text.
const std::string kAssetTypes = "WORDPRESS, NEXTJS, GENERIC_WEB, MOBILE_APP, BACKEND_API, INFRASTRUCTURE, OTHER";
const std::string kStatuses = "PLANNED, SCHEDULED, IN_PROGRESS, ON_HOLD, COMPLETED, CANCELED";

// gtest builds a new object for each test, and with it a new server process, so one test's assets
// and jobs do not reach the next.
class Maintenance : public ::testing::Test {
protected:
    // The sign-in has to come first, since the lookups and createAsset all use its session.
    void SetUp() override
    {
        admin = server.signIn(kAdmin);
        adminId = server.userByEmail(admin, kAdmin)["id"];
        // kAdmin2 is an administrator and so may be given a job. kAnna is a customer and serves as
        // the assignee the server must refuse.
        marcoId = server.userByEmail(admin, kAdmin2)["id"];
        annaId = server.userByEmail(admin, kAnna)["id"];
        asset = createAsset(Json{{"name", "Test site"}, {"type", "WORDPRESS"}, {"tenantId", 1}});
    }

    // Uses EXPECT because gtest's ASSERT macros work only in functions that return void. After a
    // refusal the caller therefore goes on with the error body, which has no id.
    Json createAsset(const Json& body)
    {
        const Reply r = server.post("/api/maintenance/assets", admin, body);
        EXPECT_EQ(r.status, 201) << r.raw;
        return r.body;
    }

    // The job body as the client sends it.
    Json jobBody(const std::string& title) const
    {
        // Valid as it stands: tenant 1 is the tenant of the fixture's asset and the assignee is an
        // administrator. Tests change one field at a time, so a refusal can be laid to that field.
        // No status is included, because a new job's status is the server's choice.
        return Json{{"title", title},          {"description", nullptr}, {"assetId", asset["id"]},
                    {"tenantId", 1},           {"assigneeId", marcoId},  {"priority", "HIGH"},
                    {"scheduledFor", nullptr}};
    }

    Json createJob(const Json& body)
    {
        const Reply r = server.post("/api/maintenance/jobs", admin, body);
        EXPECT_EQ(r.status, 201) << r.raw;
        return r.body;
    }

    // Reads the total and not the length of the list, which holds at most one page of 100 jobs.
    long long jobTotal() { return server.get("/api/maintenance/jobs?limit=100", admin).body["total"]; }

    ServerProcess server;
    std::string admin;
    long long adminId = 0, marcoId = 0, annaId = 0;
    // The reply to the creation, with both counts at zero. Tests compare later replies with it
    // whole, so it must not be changed in place.
    Json asset;
};

}  // namespace

// Some bodies lack required fields, and job 1 is never created here, yet each answer must be 403.
// The role therefore has to be checked before the body is validated or the record looked up;
// otherwise a 400 or 404 would tell a customer something about the data.
TEST_F(Maintenance, CustomersAreRefusedOnEveryRoute)
{
    const std::string anna = server.signIn(kAnna);
    const std::string assetItem = "/api/maintenance/assets/" + idText(asset);
    const struct {
        std::string method, path, body;
    } cases[] = {
        {"GET", "/api/maintenance/assets", ""},
        {"POST", "/api/maintenance/assets", R"({"name":"x","tenantId":1})"},
        {"PATCH", assetItem, R"({"name":"x"})"},
        {"DELETE", assetItem, ""},
        {"GET", "/api/maintenance/jobs?page=1&limit=30", ""},
        {"POST", "/api/maintenance/jobs", R"({"title":"x"})"},
        {"PATCH", "/api/maintenance/jobs/1", R"({"status":"COMPLETED"})"},
        {"DELETE", "/api/maintenance/jobs/1", ""},
    };
    for (const auto& c : cases) {
        const Reply r = server.call(c.method, c.path, anna, c.body);
        EXPECT_EQ(r.status, 403) << c.method << " " << c.path << " " << r.raw;
        EXPECT_EQ(r.body, Json({{"error", "Forbidden"}})) << c.method << " " << c.path;
    }
    // The refused PATCH and DELETE both aimed at this asset, so it must still exist and be
    // unchanged.
    EXPECT_EQ(server.get(assetItem, admin).body, asset);
}

TEST_F(Maintenance, AssetsAreListedWholeWithTheirTenant)
{
    EXPECT_EQ(asset["type"], "WORDPRESS");
    EXPECT_EQ(asset["tenantId"], 1);
    EXPECT_EQ(asset["tenant"], Json({{"id", 1}, {"name", "Acme Srl"}}));
    EXPECT_EQ(asset["_count"], Json({{"jobs", 0}, {"plans", 0}}));
    for (const char* key : {"url", "repoUrl", "notes"})
        EXPECT_TRUE(asset[key].is_null()) << key;
    EXPECT_TRUE(asset["createdAt"].is_string());
    // No type was sent, so the server has to fill in its default.
    EXPECT_EQ(createAsset(Json{{"name", "Untyped"}, {"tenantId", 2}})["type"], "OTHER");

    createJob(jobBody("Counted"));
    const Reply list = server.get("/api/maintenance/assets", admin);
    ASSERT_EQ(list.status, 200) << list.raw;
    ASSERT_TRUE(list.body.is_array()) << "a bare array, no paging";
    // One job has been created on the asset since, so the expected record is the first reply with
    // that single count raised from 0 to 1.
    Json expected = asset;
    expected["_count"]["jobs"] = 1;
    // The list's order is not fixed by this test: the record may stand anywhere in it, but must
    // match in every field.
    EXPECT_NE(std::find(list.body.begin(), list.body.end(), expected), list.body.end()) << list.raw;
}

TEST_F(Maintenance, AssetsKeepTheTenantTheyWereCreatedFor)
{
    const std::string item = "/api/maintenance/assets/" + idText(asset);
    // Counted before any request below, so that a refused POST which stored a row all the same
    // shows up at the end.
    const std::size_t assets = server.get("/api/maintenance/assets", admin).body.size();
    // The client's edit form sends the same tenant back with every save.
    const Reply edited = server.patch(item, admin, Json{{"name", "Renamed"}, {"type", "NEXTJS"}, {"url", "https://x.example"},
                                                        {"repoUrl", nullptr}, {"notes", nullptr}, {"tenantId", 1}});
    ASSERT_EQ(edited.status, 200) << edited.raw;
    EXPECT_EQ(edited.body["name"], "Renamed");
    EXPECT_EQ(edited.body["type"], "NEXTJS");

    // A null tenant is reported as missing, while another tenant is reported as a forbidden
    // change. Types are matched by exact case, so "wordpress" fails, and a number in place of a
    // string gets the same message as an unknown name.
    const struct {
        std::string method, path;
        Json body;
        std::string error;
    } cases[] = {
        {"PATCH", item, {{"tenantId", 2}}, "Tenant cannot be changed after creation"},
        {"PATCH", item, {{"tenantId", nullptr}}, "Tenant is required"},
        {"PATCH", item, {{"type", "wordpress"}}, "\"type\" must be one of " + kAssetTypes},
        {"POST", "/api/maintenance/assets", {{"name", "x"}}, "Tenant is required"},
        {"POST", "/api/maintenance/assets", {{"tenantId", 1}}, "Name is required"},
        {"POST", "/api/maintenance/assets", {{"name", "x"}, {"tenantId", 1}, {"type", "SHAREPOINT"}},
         "\"type\" must be one of " + kAssetTypes},
        {"POST", "/api/maintenance/assets", {{"name", "x"}, {"tenantId", 1}, {"type", 3}},
         "\"type\" must be one of " + kAssetTypes},
        {"POST", "/api/maintenance/assets", {{"name", "x"}, {"tenantId", 999999}}, "Unknown tenant 999999"},
    };
    for (const auto& c : cases) {
        const Reply r = server.call(c.method, c.path, admin, c.body.dump());
        EXPECT_EQ(r.status, 400) << c.method << " " << c.body;
        EXPECT_EQ(r.body, Json({{"error", c.error}})) << c.method << " " << c.body;
    }
    // Compared with the reply to the accepted edit, not with the original asset: that edit has to
    // stand and the refused ones must leave no trace.
    EXPECT_EQ(server.get(item, admin).body, edited.body);
    EXPECT_EQ(server.get("/api/maintenance/assets", admin).body.size(), assets);
}

TEST_F(Maintenance, NewJobsStartPlannedForTheirCaller)
{
    Json body = jobBody("Update plug-ins");
    body["status"] = "COMPLETED";  // not the sender's to choose
    // The time has no zone and must come back exactly as sent, not shifted or rewritten.
    body["scheduledFor"] = "2024-06-03T00:00:00.000";
    const Json job = createJob(body);
    EXPECT_EQ(job["title"], "Update plug-ins");
    EXPECT_EQ(job["status"], "PLANNED");
    EXPECT_EQ(job["priority"], "HIGH");
    EXPECT_EQ(job["scheduledFor"], "2024-06-03T00:00:00.000");
    for (const char* key : {"startedAt", "completedAt", "description"})
        EXPECT_TRUE(job[key].is_null()) << key;
    EXPECT_EQ(job["billable"], false);
    EXPECT_EQ(job["tenantId"], 1);
    EXPECT_EQ(job["asset"], Json({{"id", asset["id"]}, {"name", "Test site"}, {"type", "WORDPRESS"}}));
    EXPECT_EQ(job["assignee"], Json({{"id", marcoId}, {"name", "Marco Bassi"}, {"email", kAdmin2}}));
    // The body names no requester; the server takes it from the session, which here is the first
    // administrator's.
    EXPECT_EQ(job["requestedBy"], Json({{"id", adminId}, {"name", "Giulia Rinaldi"}, {"email", kAdmin}}));

    Json unassigned = jobBody("Nobody yet");
    // A missing priority becomes MEDIUM, and an assignee of null is valid and means that nobody
    // has the job.
    unassigned.erase("priority");
    unassigned["assigneeId"] = nullptr;
    const Json plain = createJob(unassigned);
    EXPECT_TRUE(plain["assignee"].is_null());
    EXPECT_EQ(plain["priority"], "MEDIUM");
}

TEST_F(Maintenance, RefusedJobsSayWhyAndStoreNothing)
{
    // The asset is valid in itself and belongs to tenant 2, so that the mismatch of tenants is the
    // one thing wrong in the cases that use it.
    const Json otherAsset = createAsset(Json{{"name", "Other tenant's"}, {"tenantId", 2}});
    // Taken after the second asset and before the first refused job; the same total is expected
    // once all the cases have run.
    const long long before = jobTotal();
    // Takes the body by value, so each case changes its own copy. A discarded value means that the
    // key is to be left out. Null could not serve as that mark, since it is a value a body can
    // really carry.
    const auto with = [&](Json body, const std::string& key, const Json& value) {
        if (value.is_discarded())
            body.erase(key);
        else
            body[key] = value;
        return body;
    };
    const Json gone(Json::value_t::discarded);
    // Each case breaks one rule in an otherwise valid body. The tenant mismatch is tried from both
    // sides, once by changing the tenant and once by changing the asset, and a title of two spaces
    // counts as empty.
    const struct {
        Json body;
        std::string error;
    } cases[] = {
        {with(jobBody("x"), "title", "  "), "Title is required"},
        {with(jobBody("x"), "assetId", gone), "Asset is required"},
        {with(jobBody("x"), "tenantId", gone), "Tenant is required"},
        {with(jobBody("x"), "assetId", 999999), "Unknown asset 999999"},
        {with(jobBody("x"), "tenantId", 2), "Tenant must be the asset's tenant"},
        {with(jobBody("x"), "assetId", otherAsset["id"]), "Tenant must be the asset's tenant"},
        {with(jobBody("x"), "assigneeId", annaId), "The assignee must be an administrator"},
        {with(jobBody("x"), "assigneeId", 999999), "Unknown assignee 999999"},
        {with(jobBody("x"), "priority", "URGENT"), "\"priority\" must be one of LOW, MEDIUM, HIGH"},
        {with(jobBody("x"), "scheduledFor", "03/06/2024"), "\"scheduledFor\" must be an ISO-8601 date-time or null"},
        {with(jobBody("x"), "billable", "yes"), "\"billable\" must be true, false or null"},
    };
    for (const auto& c : cases) {
        const Reply r = server.post("/api/maintenance/jobs", admin, c.body);
        EXPECT_EQ(r.status, 400) << c.body;
        EXPECT_EQ(r.body, Json({{"error", c.error}})) << c.body;
    }
    EXPECT_EQ(jobTotal(), before);

    // A change is held to the same rules, and a refused one changes nothing.
    const Json job = createJob(jobBody("Guarded"));
    const std::string item = "/api/maintenance/jobs/" + idText(job);
    // The last pair joins a bad assignee with a valid new title. The whole change has to be
    // refused, so the title must not be stored on its own.
    for (const auto& [body, error] :
         {std::pair{Json{{"tenantId", 2}}, std::string("Tenant must be the asset's tenant")},
          std::pair{Json{{"assetId", otherAsset["id"]}}, std::string("Tenant must be the asset's tenant")},
          std::pair{Json{{"status", "DONE"}}, "\"status\" must be one of " + kStatuses},
          std::pair{Json{{"status", nullptr}}, std::string("Status is required")},
          std::pair{Json{{"assigneeId", annaId}, {"title", "Renamed"}}, std::string("The assignee must be an administrator")}}) {
        const Reply r = server.patch(item, admin, body);
        EXPECT_EQ(r.status, 400) << body;
        EXPECT_EQ(r.body, Json({{"error", error}})) << body;
    }
    // The refused changes are judged by comparing the stored job with its creation reply in full.
    // The test expects the job it has just created at the head of the list.
    EXPECT_EQ(server.get("/api/maintenance/jobs?limit=100", admin).body["jobs"][0], job);
    // Moving a job to another asset of the same tenant, with the tenant, is fine.
    const Json sameTenant = createAsset(Json{{"name", "Sibling"}, {"tenantId", 1}});
    // The tenant is sent along unchanged. The rule compares it with the tenant of the new asset,
    // which is also 1, so the move is allowed.
    const Reply moved = server.patch(item, admin, Json{{"assetId", sameTenant["id"]}, {"tenantId", 1}});
    ASSERT_EQ(moved.status, 200) << moved.raw;
    EXPECT_EQ(moved.body["asset"]["name"], "Sibling");
}

// Takes one job from PLANNED through SCHEDULED, IN_PROGRESS, ON_HOLD and back to IN_PROGRESS, then
// to COMPLETED twice. The steps build on each other, because each stamp is compared with the one
// an earlier step left.
TEST_F(Maintenance, StatusChangesLeaveTheirTimes)
{
    const Json job = createJob(jobBody("Stamped"));
    const std::string item = "/api/maintenance/jobs/" + idText(job);
    // Returns the whole job from the reply, so callers can check the stamps as well as the status.
    const auto setStatus = [&](const std::string& status) {
        const Reply r = server.patch(item, admin, Json{{"status", status}});
        EXPECT_EQ(r.status, 200) << r.raw;
        return r.body;
    };

    const Json scheduled = setStatus("SCHEDULED");
    EXPECT_TRUE(scheduled["startedAt"].is_null());
    // Starts from the creation reply and changes the status alone, so a stamp set too early would
    // break the comparison.
    Json expected = job;
    expected["status"] = "SCHEDULED";
    EXPECT_EQ(scheduled, expected) << "a status-only change leaves everything else";

    // Entering IN_PROGRESS for the first time sets the start, and completedAt has to stay null
    // until the job is completed.
    const Json started = setStatus("IN_PROGRESS");
    ASSERT_TRUE(started["startedAt"].is_string()) << started;
    EXPECT_TRUE(started["completedAt"].is_null());
    setStatus("ON_HOLD");
    EXPECT_EQ(setStatus("IN_PROGRESS")["startedAt"], started["startedAt"]) << "the first start is kept";

    const Json completed = setStatus("COMPLETED");
    ASSERT_TRUE(completed["completedAt"].is_string()) << completed;
    EXPECT_EQ(completed["startedAt"], started["startedAt"]);
    EXPECT_EQ(setStatus("COMPLETED")["completedAt"], completed["completedAt"]) << "not completed again";

    // The stamps are the server's: a body cannot set them.
    const Reply ignored = server.patch(item, admin, Json{{"startedAt", "2000-01-01T00:00:00Z"}, {"completedAt", nullptr}});
    // The two fields are ignored rather than refused: an error reply would not equal the job, and
    // neither would one with either stamp changed.
    EXPECT_EQ(ignored.body, completed);
}

TEST_F(Maintenance, JobListsFilterByStatusAndAsset)
{
    const Json other = createAsset(Json{{"name", "Second"}, {"tenantId", 1}});
    const Json a = createJob(jobBody("On the test site"));
    Json onOther = jobBody("On the second");
    onOther["assetId"] = other["id"];
    const Json b = createJob(onOther);
    // Gives the two jobs different statuses as well as different assets, so that a filter which is
    // ignored returns the wrong set.
    ASSERT_EQ(server.patch("/api/maintenance/jobs/" + idText(b), admin, Json{{"status", "COMPLETED"}}).status, 200);

    // Collects the ids in a set because the order does not matter here. It also expects the total
    // to follow the filters, which can be compared with the list's size only while every match
    // fits on one page.
    const auto ids = [&](const std::string& query) {
        const Reply r = server.get("/api/maintenance/jobs?" + query, admin);
        EXPECT_EQ(r.status, 200) << query << " " << r.raw;
        std::set<long long> out;
        for (const auto& j : r.body["jobs"])
            out.insert(j["id"].get<long long>());
        EXPECT_EQ(r.body["total"], out.size()) << query;
        return out;
    };
    EXPECT_EQ(ids("assetId=" + idText(asset)), (std::set<long long>{a["id"].get<long long>()}));
    EXPECT_EQ(ids("assetId=" + idText(other) + "&status=COMPLETED"), (std::set<long long>{b["id"].get<long long>()}));
    // The asset has a job, but a completed one. An empty result shows that both filters must hold
    // at once.
    EXPECT_EQ(ids("assetId=" + idText(other) + "&status=PLANNED"), std::set<long long>{});
    EXPECT_EQ(ids("assetId=" + idText(other) + "&status="), (std::set<long long>{b["id"].get<long long>()})) << "empty means all";
    EXPECT_EQ(server.get("/api/maintenance/jobs", admin).body["limit"], 30);

    // A filter value that cannot be understood is an error and not an empty list; the limit case
    // lies just one past the highest page size allowed.
    const struct {
        std::string query, error;
    } refused[] = {
        {"status=DONE", "\"status\" must be one of " + kStatuses},
        {"assetId=abc", "Query parameter \"assetId\" must be an integer"},
        {"limit=101", "\"limit\" must be between 1 and 100"},
    };
    for (const auto& c : refused) {
        const Reply r = server.get("/api/maintenance/jobs?" + c.query, admin);
        EXPECT_EQ(r.status, 400) << c.query;
        EXPECT_EQ(r.body, Json({{"error", c.error}})) << c.query;
    }
}

TEST_F(Maintenance, DeletingAnAssetTakesItsJobsAndPlans)
{
    // Belongs to the same tenant as the asset to be deleted, so a deletion that went by tenant
    // instead of by asset would be noticed.
    const Json kept = createAsset(Json{{"name", "Kept"}, {"tenantId", 1}});
    const Json doomedJob = createJob(jobBody("Goes"));
    Json keptBody = jobBody("Stays");
    keptBody["assetId"] = kept["id"];
    const Json keptJob = createJob(keptBody);
    // The plans are inserted straight into the database file while the server is running, one for
    // each asset.
    DbFile db(server.dataDir());
    for (const std::string& id : {idText(asset), idText(kept)})
        db.exec("INSERT INTO maintenance_plans (name, frequency, asset_id, created_at) VALUES ('Check', 'MONTHLY', "
                + id + ", 0)");
    // Confirms the starting point before the deletion, and that the server counts plans it did not
    // write itself.
    EXPECT_EQ(server.get("/api/maintenance/assets/" + idText(asset), admin).body["_count"],
              Json({{"jobs", 1}, {"plans", 1}}));

    const Reply deleted = server.del("/api/maintenance/assets/" + idText(asset), admin);
    ASSERT_EQ(deleted.status, 200) << deleted.raw;
    EXPECT_EQ(deleted.body, Json({{"ok", true}, {"id", asset["id"]}}));
    EXPECT_EQ(server.get("/api/maintenance/jobs/" + idText(doomedJob), admin).body, Json({{"error", "Job not found"}}));
    EXPECT_EQ(server.get("/api/maintenance/jobs/" + idText(keptJob), admin).body, keptJob);
    // The array must hold exactly one row: the deleted asset's plan is gone and the other asset's
    // plan is still there.
    EXPECT_EQ(db.rows("SELECT asset_id FROM maintenance_plans WHERE name = 'Check'"), Json::array({Json{{"asset_id", kept["id"]}}}));

    // Deletion does not work upwards: the asset and its plan outlive the job, and just the job
    // count falls from 1 to 0.
    const Reply jobGone = server.del("/api/maintenance/jobs/" + idText(keptJob), admin);
    EXPECT_EQ(jobGone.body, Json({{"ok", true}, {"id", keptJob["id"]}}));
    EXPECT_EQ(server.get("/api/maintenance/assets/" + idText(kept), admin).body["_count"],
              Json({{"jobs", 0}, {"plans", 1}}));
}
