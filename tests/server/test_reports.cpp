// Work reports (hours as typed, the embedded records' JSON types), security
// audits (the findings document kept as written) and feature requests (the
// status workflow, changed on the collection).
#include "db_file.h"
#include "server_process.h"

#include <gtest/gtest.h>

using namespace testing_server;

namespace {

// Drives a server process over HTTP as kAdmin, with one fixture shared by three kinds of record.
// Tests usually create a record or take one from the demo data, change it, and read it back
// through a path built with idText(). Work report tests get their bodies from reportBody() and
// vary single keys. Audit tests search the raw reply text, because key order and a number written
// as 1.0 can be lost once JSON is parsed. After a batch of refused requests, a total or the record
// itself is read again to show that nothing was stored.
std::string idText(const Json& record)
{
    return std::to_string(record["id"].get<long long>());
}

// A new fixture, and with it a new server process and sign-in, is made for each test, so the demo
// record deleted in one test does not have to be put back for another.
class Reports : public ::testing::Test {
protected:
    void SetUp() override { admin = server.signIn(kAdmin); }

    // For bodies that must be accepted. Tests that expect a refusal post directly, as this would
    // record their 400 as a failure.
    Json createReport(const Json& body)
    {
        const Reply r = server.post("/api/workreports", admin, body);
        EXPECT_EQ(r.status, 201) << r.raw;
        return r.body;
    }

    ServerProcess server;
    std::string admin;
};

// The work report form's body, keys in its order.
Json reportBody(const Json& hours)
{
    // The hours come in as Json so that a test can pass a string, a number, null or a boolean.
    // customerId is left out on purpose: a later test relies on an edit with this body not
    // touching it.
    return Json{{"title", "Printer repair"},    {"clientName", "Rossi"},       {"clientLocation", nullptr},
                {"technicianName", "Andrea"},   {"descriptionText", nullptr},  {"totalHours", hours},
                {"reportDate", "2025-01-31T00:00:00.000"}, {"tenantId", 1},    {"signatureName", "Marta Rossi"},
                {"signatureRole", nullptr},     {"signatureEmail", nullptr},   {"signaturePhone", nullptr},
                {"signatureWebsite", nullptr},  {"signatureVat", nullptr}};
}

}  // namespace

TEST_F(Reports, WorkReportHoursAreReadAsTyped)
{
    // A comma or a point may mark the decimals, blanks around the number are dropped, and an empty
    // text counts as no hours: " 0,75 " is stored as 0.75 and "" as null.
    const struct {
        Json typed;
        Json stored;
    } accepted[] = {
        {"1,5", 1.5}, {" 0,75 ", 0.75}, {"2.25", 2.25}, {"3", 3.0}, {4, 4.0}, {7.5, 7.5}, {"", nullptr}, {nullptr, nullptr},
    };
    for (const auto& c : accepted) {
        const Reply r = server.post("/api/workreports", admin, reportBody(c.typed));
        ASSERT_EQ(r.status, 201) << c.typed << " " << r.raw;
        EXPECT_EQ(r.body["totalHours"], c.stored) << c.typed;
    }
    // "1,555" is not taken as a thousands separator: it reads as 1.555 and fails for its third
    // decimal. "1.000,5" mixes both marks and is no number at all, and true is refused instead of
    // counting as 1.
    const struct {
        Json typed;
        std::string error;
    } refused[] = {
        {"1.000,5", "\"totalHours\" must be a number or null"},
        {"1,5,0", "\"totalHours\" must be a number or null"},
        {"one hour", "\"totalHours\" must be a number or null"},
        {"1,555", "Total hours may have at most 2 decimals"},
        {"-1", "Total hours must be at least 0"},
        {"10000,5", "Total hours must be at most 10000"},
        {true, "\"totalHours\" must be a number or null"},
    };
    // Read after the accepted posts, so the comparison below concerns the refused ones alone.
    const long long total = server.get("/api/workreports", admin).body["total"];
    for (const auto& c : refused) {
        const Reply r = server.post("/api/workreports", admin, reportBody(c.typed));
        EXPECT_EQ(r.status, 400) << c.typed;
        EXPECT_EQ(r.body["error"], c.error) << c.typed;
    }
    EXPECT_EQ(server.get("/api/workreports", admin).body["total"], total);
}

TEST_F(Reports, WorkReportsCarryTheRecordsTheyName)
{
    const Json created = createReport(reportBody("2,5"));
    const Json sent = reportBody("2,5");
    for (const auto& [key, value] : sent.items()) {
        // Hours are the one key that changes on the way, from "2,5" to 2.5. The others must come
        // back exactly as sent, including the report date, which gains no time zone.
        if (key != "totalHours") {
            EXPECT_EQ(created[key], value) << key;
        }
    }
    EXPECT_TRUE(created["id"].is_number_integer());
    EXPECT_TRUE(created["createdAt"].is_string());
    // The objects the client checks the types of.
    EXPECT_EQ(created["tenant"], Json({{"id", 1}, {"url", "acme"}}));
    const Json me = server.userByEmail(admin, kAdmin);
    // The body names no author. The server takes it from the session, here the signed-in admin.
    EXPECT_EQ(created["createdById"], me["id"]);
    EXPECT_EQ(created["createdBy"], Json({{"id", me["id"]}, {"name", me["name"]}, {"email", kAdmin}}));
    EXPECT_TRUE(created["customerId"].is_null());
    EXPECT_TRUE(created["customer"].is_null());

    const std::string item = "/api/workreports/" + idText(created);
    // Sending the id alone is enough: the embedded customer with its name is looked up by the
    // server.
    const Reply linked = server.patch(item, admin, Json{{"customerId", 1}});
    ASSERT_EQ(linked.status, 200) << linked.raw;
    EXPECT_EQ(linked.body["customerId"], 1);
    EXPECT_EQ(linked.body["customer"], Json({{"id", 1}, {"name", "Rossi Costruzioni Srl"}}));

    // An edit sends every key again; nulls clear.
    Json edit = reportBody("1,5");
    edit["reportDate"] = nullptr;
    edit["tenantId"] = nullptr;
    const Reply edited = server.patch(item, admin, edit);
    ASSERT_EQ(edited.status, 200) << edited.raw;
    EXPECT_EQ(edited.body["totalHours"], 1.5);
    EXPECT_TRUE(edited.body["reportDate"].is_null());
    // Clearing tenantId clears the embedded tenant with it.
    EXPECT_TRUE(edited.body["tenant"].is_null());
    EXPECT_EQ(edited.body["customerId"], 1) << "a key the form does not send stays";
}

TEST_F(Reports, WorkReportListTakesSearchAndTenantWithoutPaging)
{
    const Reply all = server.get("/api/workreports", admin);
    ASSERT_EQ(all.status, 200) << all.raw;
    const long long total = all.body["total"];
    EXPECT_GE(total, 9) << "three demo reports per tenant";
    // No page or limit is sent, and the array still holds as many reports as the total says, so
    // the list is not cut into pages.
    EXPECT_EQ(all.body["workReports"].size(), static_cast<std::size_t>(total));
    // The reply is held: a loop over a member of a temporary reads freed memory.
    const Reply ofTenant = server.get("/api/workreports?tenantId=2", admin);
    for (const auto& r : ofTenant.body["workReports"])
        EXPECT_EQ(r["tenantId"], 2);
    Json unusual = reportBody(nullptr);
    // A word the demo reports do not contain, so that the search must find exactly one. The query
    // is in lower case and the title is not, which shows that case is ignored.
    unusual["title"] = "Quokka enclosure cameras";
    const Json created = createReport(unusual);
    const Reply found = server.get("/api/workreports?q=quokka", admin);
    ASSERT_EQ(found.body["total"], 1) << found.raw;
    EXPECT_EQ(found.body["workReports"][0]["id"], created["id"]);
    // The new report belongs to tenant 1, so finding none for tenant 2 shows that search and
    // tenant filter apply together.
    EXPECT_EQ(server.get("/api/workreports?q=quokka&tenantId=2", admin).body["total"], 0);
    EXPECT_EQ(server.del("/api/workreports/" + idText(created), admin).status, 200);
    EXPECT_EQ(server.get("/api/workreports/" + idText(created), admin).body["error"], "Work report not found");
}

TEST_F(Reports, AuditDataComesBackInTheOrderItWasWritten)
{
    // Members out of alphabetical order, nested, with a 1.0 that must not become 1.
    const std::string document =
        R"({"zeta":1,"alpha":{"second":true,"first":null},"openPorts":[443,22,80],"score":1.0,)"
        R"("tls_version":"TLS 1.2","nested":[{"b":2,"a":1},[]],"élan":"ünïcödé"})";
    // The same document as above with spaces and line breaks between its tokens. The server is
    // expected to drop that spacing and keep everything else, hence the compact form in the
    // comparisons.
    const std::string body = "{\"title\": \"Order check\", \"tenantId\": 2,\n  \"auditData\":   "
                             "{ \"zeta\" : 1, \"alpha\": {\"second\": true, \"first\": null},\n"
                             "  \"openPorts\": [443, 22, 80], \"score\": 1.0, \"tls_version\": \"TLS 1.2\",\n"
                             "  \"nested\": [{\"b\": 2, \"a\": 1}, []], \"élan\": \"ünïcödé\" } }";
    // Sent as text, since building the body from Json values could reorder the keys before the
    // server sees them.
    const Reply created = server.call("POST", "/api/security-audits", admin, body);
    ASSERT_EQ(created.status, 201) << created.raw;
    const std::string item = "/api/security-audits/" + idText(created.body);
    // The closing comma pins down where the document ends, but it also means that another key must
    // follow auditData in the reply.
    const std::string expected = "\"auditData\":" + document + ",";

    const Reply read = server.get(item, admin);
    ASSERT_EQ(read.status, 200) << read.raw;
    EXPECT_NE(read.raw.find(expected), std::string::npos) << read.raw;
    const Reply list = server.get("/api/security-audits?page=1&limit=30&tenantId=2", admin);
    EXPECT_NE(list.raw.find(expected), std::string::npos) << "lists keep the order too";
    DbFile db(server.dataDir());
    // The column holds the compact text itself, so the order is kept in storage and not rebuilt
    // for the reply.
    EXPECT_EQ(db.rows("SELECT audit_data FROM security_audits WHERE id = " + idText(created.body))[0]["audit_data"],
              document);

    // Other edits leave the document alone; a new one replaces it whole.
    ASSERT_EQ(server.patch(item, admin, Json{{"clientName", "Borealis"}}).status, 200);
    EXPECT_NE(server.get(item, admin).raw.find(expected), std::string::npos);
    // The new document is an array, so the top level need not be an object. Its y before x checks
    // the order again on the update route.
    const Reply replaced = server.call("PATCH", item, admin, R"({"auditData": [{"y": 1, "x": 2}]})");
    ASSERT_EQ(replaced.status, 200) << replaced.raw;
    EXPECT_NE(replaced.raw.find(R"("auditData":[{"y":1,"x":2}])"), std::string::npos) << replaced.raw;

    // 600 * 1024 is 614400 bytes, above the limit of 524288.
    const Reply huge = server.post("/api/security-audits", admin,
                                   Json{{"title", "Huge"}, {"auditData", std::string(600 * 1024, 'x')}});
    EXPECT_EQ(huge.status, 400);
    EXPECT_EQ(huge.body["error"], "Audit data is too large (at most 524288 bytes)");
}

TEST_F(Reports, AuditsAreListedReadAndDeleted)
{
    const Reply list = server.get("/api/security-audits?page=1&limit=30", admin);
    ASSERT_EQ(list.status, 200) << list.raw;
    // An ASSERT, because the next line takes the first element.
    ASSERT_GE(list.body["securityAudits"].size(), 6u) << "two demo audits per tenant";
    // Refers into the list reply, so it stays readable after the audit itself has been deleted
    // from the server.
    const Json& audit = list.body["securityAudits"][0];
    EXPECT_TRUE(audit["auditData"].is_object());
    EXPECT_TRUE(audit["tenant"]["name"].is_string());
    EXPECT_TRUE(audit["createdBy"]["email"].is_string());
    EXPECT_TRUE(audit["updatedAt"].is_string());
    const Reply ofTenant = server.get("/api/security-audits?tenantId=3", admin);
    for (const auto& a : ofTenant.body["securityAudits"])
        EXPECT_EQ(a["tenantId"], 3);
    const Reply found = server.get("/api/security-audits?q=" + urlEncode("Perimeter"), admin);
    // Needs the demo data to have exactly one audit that matches this word.
    ASSERT_EQ(found.body["total"], 1) << found.raw;

    const std::string item = "/api/security-audits/" + idText(audit);
    EXPECT_EQ(server.get(item, admin).body["id"], audit["id"]);
    const Reply deleted = server.del(item, admin);
    ASSERT_EQ(deleted.status, 200);
    EXPECT_EQ(deleted.body, Json({{"ok", true}, {"id", audit["id"]}}));
    const Reply gone = server.get(item, admin);
    EXPECT_EQ(gone.status, 404);
    EXPECT_EQ(gone.body["error"], "Security audit not found");
}

TEST_F(Reports, FeatureRequestStatusChangesOnTheCollection)
{
    const Json first = server.get("/api/feature-requests?page=1&limit=30", admin).body["featureRequests"][0];
    // BACKLOG comes last on purpose: the check at the end of the test expects the request to be
    // left in that state.
    for (const char* status : {"IN_PROGRESS", "REVIEW", "DONE", "BACKLOG"}) {
        const Reply r = server.patch("/api/feature-requests", admin, Json{{"id", first["id"]}, {"status", status}});
        ASSERT_EQ(r.status, 200) << status << " " << r.raw;
        EXPECT_EQ(r.body["status"], status);
        EXPECT_EQ(r.body["title"], first["title"]);
        // Times are compared as text, which follows time order as long as both have the same
        // fixed-width form. Equality is allowed because two changes can fall within one tick of
        // the clock.
        EXPECT_GE(r.body["updatedAt"].get<std::string>(), first["updatedAt"].get<std::string>());
    }
    // Statuses must match in letter case, and a null status gets a different message from an
    // unknown one. An id that is missing, negative or a string is a 400, while a well-formed id
    // that names nothing is a 404.
    const struct {
        Json body;
        int status;
        std::string error;
    } refused[] = {
        {{{"id", first["id"]}, {"status", "CLOSED"}}, 400, "\"status\" must be one of BACKLOG, IN_PROGRESS, REVIEW, DONE"},
        {{{"id", first["id"]}, {"status", "done"}}, 400, "\"status\" must be one of BACKLOG, IN_PROGRESS, REVIEW, DONE"},
        {{{"id", first["id"]}, {"status", nullptr}}, 400, "Status is required"},
        {{{"id", 999999}, {"status", "DONE"}}, 404, "Feature request not found"},
        {{{"status", "DONE"}}, 400, "\"id\" must be a positive integer"},
        {{{"id", std::to_string(first["id"].get<long long>())}, {"status", "DONE"}}, 400,
         "\"id\" must be a positive integer"},
        {{{"id", -3}, {"status", "DONE"}}, 400, "\"id\" must be a positive integer"},
    };
    for (const auto& c : refused) {
        const Reply r = server.patch("/api/feature-requests", admin, c.body);
        EXPECT_EQ(r.status, c.status) << c.body;
        EXPECT_EQ(r.body["error"], c.error) << c.body;
    }
    // The case with the id as a string names this very request with a valid status. Had it been
    // accepted, the status would now be DONE.
    const Reply after = server.get("/api/feature-requests/" + idText(first), admin);
    EXPECT_EQ(after.body["status"], "BACKLOG");
}

TEST_F(Reports, FeatureRequestListFiltersByStatusAndSearch)
{
    const Reply all = server.get("/api/feature-requests?page=1&limit=30", admin);
    ASSERT_EQ(all.status, 200) << all.raw;
    ASSERT_GE(all.body["total"].get<int>(), 12) << "four demo requests per tenant";
    // Adding up the totals of the four statuses must give the unfiltered total, which fails if a
    // request has some other status or is counted under two.
    long long counted = 0;
    for (const char* status : {"BACKLOG", "IN_PROGRESS", "REVIEW", "DONE"}) {
        const Json page = server.get(std::string("/api/feature-requests?page=1&limit=30&status=") + status, admin).body;
        for (const auto& r : page["featureRequests"])
            EXPECT_EQ(r["status"], status);
        counted += page["total"].get<long long>();
    }
    EXPECT_EQ(counted, all.body["total"].get<long long>());
    // Covers the first page, so at most 30 requests.
    for (const auto& r : all.body["featureRequests"]) {
        EXPECT_TRUE(r["createdAt"].is_string());
        EXPECT_TRUE(r["updatedAt"].is_string());
        // The project is the one embedded record that may be null; tenant and author must be
        // there.
        EXPECT_TRUE(r["project"].is_null() || r["project"]["name"].is_string()) << r;
        EXPECT_TRUE(r["tenant"]["name"].is_string()) << r;
        EXPECT_TRUE(r["createdBy"]["email"].is_string()) << r;
    }
    const Json found = server.get("/api/feature-requests?page=1&limit=30&q=" + urlEncode("two-factor"), admin).body;
    ASSERT_GE(found["total"].get<int>(), 1);
    for (const auto& r : found["featureRequests"])
        EXPECT_EQ(r["title"], "Two-factor sign-in");
    // An unknown status is an error, not a filter that happens to match nothing.
    EXPECT_EQ(server.get("/api/feature-requests?status=WISHLIST", admin).status, 400);
}
