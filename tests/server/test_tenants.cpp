// Tenants: their fields and rules, who reads them, and what goes with one.
#include "db_file.h"
#include "server_process.h"

#include <gtest/gtest.h>

using namespace testing_server;

namespace {

// GoogleTest builds a new fixture object for each test, so every test here starts with its own
// server and does not see tenants made by another.
class Tenants : public ::testing::Test {
protected:
    // The server member is constructed before SetUp runs, so it can already be asked for a token.
    void SetUp() override { admin = server.signIn(kAdmin); }

    ServerProcess server;
    // This is the bearer token of kAdmin, not a user record.
    std::string admin;
};

std::string path(const Json& record, const std::string& collection)
{
    // The record needs an integer "id": with id 7 and "/api/tenants" the result is
    // "/api/tenants/7".
    return collection + "/" + std::to_string(record["id"].get<long long>());
}

}  // namespace

TEST_F(Tenants, LifeCycle)
{
    const Reply created = server.post("/api/tenants", admin,
                                      Json{{"name", " Delta Srl "},
                                           {"url", "delta"},
                                           {"logoUrl", "https://delta.example/logo.png"},
                                           {"primaryColor", "#112233"},
                                           {"secondaryColor", nullptr},
                                           {"backgroundColor", "#ABC"},
                                           {"surfaceColor", "#aabbccdd"},
                                           {"fontFamily", "Inter"}});
    ASSERT_EQ(created.status, 201) << created.raw;
    EXPECT_EQ(created.body["name"], "Delta Srl");
    // Colors keep their case and length; the short form is not expanded to six digits.
    EXPECT_EQ(created.body["backgroundColor"], "#ABC");
    EXPECT_EQ(created.body["surfaceColor"], "#aabbccdd");
    // A color sent as null and one left out, like textColor, both come back as null.
    EXPECT_TRUE(created.body["secondaryColor"].is_null());
    EXPECT_TRUE(created.body["textColor"].is_null());
    // "Inter" was sent, but the field is neither stored nor refused.
    EXPECT_TRUE(created.body["fontFamily"].is_null());
    EXPECT_EQ(created.body["_count"], Json({{"users", 0}, {"tickets", 0}, {"projects", 0}}));
    EXPECT_TRUE(created.body["createdAt"].is_string());
    const std::string item = path(created.body, "/api/tenants");

    EXPECT_EQ(server.post("/api/tenants", admin, Json{{"name", "Other"}, {"url", "delta"}}).body,
              Json({{"error", "A tenant with this URL slug already exists"}}));

    // In a change, null clears a field while a field left out keeps its value, so primaryColor and
    // name must be unchanged below.
    const Reply updated = server.patch(item, admin, Json{{"logoUrl", nullptr}, {"textColor", "#f1f0f5"}});
    ASSERT_EQ(updated.status, 200) << updated.raw;
    EXPECT_TRUE(updated.body["logoUrl"].is_null());
    EXPECT_EQ(updated.body["textColor"], "#f1f0f5");
    EXPECT_EQ(updated.body["primaryColor"], "#112233");
    EXPECT_EQ(updated.body["name"], "Delta Srl");
    // Its own slug is no clash.
    EXPECT_EQ(server.patch(item, admin, Json{{"url", "delta"}}).status, 200);

    const Reply listed = server.get("/api/tenants", admin);
    ASSERT_TRUE(listed.body.is_array());
    // Comparing whole records also shows that the list and the single read return the same fields.
    EXPECT_EQ(listed.body.back(), server.get(item, admin).body) << "sorted by name: Delta comes last";
    // An id that is not a number is answered like one that does not exist, with 404 and not 400.
    EXPECT_EQ(server.patch("/api/tenants/abc", admin, Json{{"name", "x"}}).status, 404);
    EXPECT_EQ(server.patch("/api/tenants/999999", admin, Json{{"name", "x"}}).body,
              Json({{"error", "Tenant not found"}}));
}

TEST_F(Tenants, FieldRulesAreCheckedWithClearMessages)
{
    const std::string slugRule = "URL slug may only hold lower-case letters, digits and dashes";
    const std::string logoRule = "Logo URL must be an http:// or https:// address";
    // The label is the wording shown to users, not the JSON key: contentBgColor is reported as
    // "Content background". The type error for sidebarTextColor uses the key instead.
    const auto colorRule = [](const std::string& label) {
        return label + " must be # followed by 3, 6 or 8 hexadecimal digits";
    };
    const struct {
        // The outermost braces fill the struct, the next pair makes the JSON object, and the
        // innermost ones are its key and value pairs.
        Json body;
        std::string error;  // empty: accepted
    } cases[] = {
        {{{"url", "x"}}, "Name is required"},
        {{{"name", "X"}}, "URL slug is required"},
        {{{"name", "X"}, {"url", "  "}}, "URL slug is required"},
        {{{"name", "X"}, {"url", "Acme"}}, slugRule},
        {{{"name", "X"}, {"url", "a b"}}, slugRule},
        {{{"name", "X"}, {"url", "a_b"}}, slugRule},
        {{{"name", "X"}, {"url", "caff\u00e8"}}, slugRule},
        {{{"name", "X"}, {"url", "ok-1"}, {"logoUrl", "javascript:alert(1)"}}, logoRule},
        {{{"name", "X"}, {"url", "ok-1"}, {"logoUrl", "ftp://files.example/logo.png"}}, logoRule},
        {{{"name", "X"}, {"url", "ok-1"}, {"logoUrl", "https://"}}, logoRule},
        {{{"name", "X"}, {"url", "ok-1"}, {"logoUrl", "http://a b.example/x.png"}}, logoRule},
        {{{"name", "X"}, {"url", "ok-1"}, {"primaryColor", "#red"}}, colorRule("Primary color")},
        {{{"name", "X"}, {"url", "ok-1"}, {"textColor", "123456"}}, colorRule("Text color")},
        {{{"name", "X"}, {"url", "ok-1"}, {"surfaceColor", "#12345"}}, colorRule("Surface color")},
        {{{"name", "X"}, {"url", "ok-1"}, {"contentBgColor", "#1234567890"}}, colorRule("Content background")},
        {{{"name", "X"}, {"url", "ok-1"}, {"sidebarTextColor", 0xffffff}},
         "\"sidebarTextColor\" must be a string or null"},
        {{{"name", "X"}, {"url", "ok-1"}, {"logoUrl", "HTTPS://cdn.example/logo.png"}, {"primaryColor", " #AbC "}},
         ""},
        {{{"name", "Y"}, {"url", "2-ok"}, {"logoUrl", "http://x.example/l.png"}, {"primaryColor", "#aabbccdd"}}, ""},
    };
    // Slugs are unique, so the accepted case with "ok-1" also shows that the refused ones before
    // it stored nothing. The second accepted case needs a slug of its own for the same reason. The
    // accepted bodies also allow a scheme in capitals, blanks around a color and a slug that
    // begins with a digit.
    for (const auto& c : cases) {
        const Reply r = server.post("/api/tenants", admin, c.body);
        if (c.error.empty()) {
            EXPECT_EQ(r.status, 201) << c.body << " " << r.raw;
        } else {
            EXPECT_EQ(r.status, 400) << c.body;
            // The exact text matters: "#12345" has five digits and "123456" lacks the #, yet both
            // get the color rule, whereas a number gets the type message.
            EXPECT_EQ(r.body, Json({{"error", c.error}})) << c.body;
        }
    }
    // A refused change leaves the tenant as it was.
    const Reply refused = server.patch("/api/tenants/1", admin, Json{{"name", "Renamed"}, {"primaryColor", "blue"}});
    EXPECT_EQ(refused.body, Json({{"error", colorRule("Primary color")}}));
    EXPECT_EQ(server.get("/api/tenants/1", admin).body["name"], "Acme Srl");
}

TEST_F(Tenants, CustomersReadOnlyTheirOwnTenant)
{
    const std::string anna = server.signIn(kAnna);
    // The tenant's id is looked up with the admin's token, so the test does not depend on a fixed
    // number.
    const long long own = server.userByEmail(admin, kAnna)["tenantId"];
    const Reply mine = server.get("/api/tenants/" + std::to_string(own), anna);
    ASSERT_EQ(mine.status, 200) << mine.raw;
    // A customer sees the same record as an admin, counts included.
    EXPECT_EQ(mine.body, server.get("/api/tenants/" + std::to_string(own), admin).body);
    for (const auto& t : server.get("/api/tenants", admin).body) {
        if (t["id"] != own) {
            // The reply is 404, so a customer cannot tell another tenant from one that does not
            // exist.
            EXPECT_EQ(server.get(path(t, "/api/tenants"), anna).status, 404) << t["id"];
        }
    }
}

TEST_F(Tenants, DeletingATenantTakesItsDataAlong)
{
    const Reply tenant = server.post("/api/tenants", admin, Json{{"name", "Doomed"}, {"url", "doomed"}});
    ASSERT_EQ(tenant.status, 201) << tenant.raw;
    const Json id = tenant.body["id"];
    const std::string item = path(tenant.body, "/api/tenants");

    // The role is left out here and given as ADMIN for the second user. This difference decides
    // their fate: the first account goes with the tenant, the second stays without one.
    const Reply customerUser = server.post("/api/users", admin,
                                           Json{{"email", "c@doomed.example"}, {"password", "temporary-pw"}, {"tenantId", id}});
    const Reply staffUser = server.post(
        "/api/users", admin, Json{{"email", "s@doomed.example"}, {"password", "temporary-pw"}, {"role", "ADMIN"}, {"tenantId", id}});
    ASSERT_EQ(customerUser.status, 201) << customerUser.raw;
    ASSERT_EQ(staffUser.status, 201) << staffUser.raw;
    const std::string customerToken = server.signIn("c@doomed.example");
    // The body names no tenant; the ticket takes it from the customer who opens it, as the count
    // of 1 ticket below confirms.
    const Reply ticket = server.post("/api/tickets", customerToken, Json{{"title", "Doomed ticket"}});
    ASSERT_EQ(ticket.status, 201) << ticket.raw;
    ASSERT_EQ(server.post(path(ticket.body, "/api/tickets") + "/comments", admin, Json{{"body", "On it"}}).status, 201);
    // The name "Gone" marks the contacts, so their rows can be found in the database once their
    // parents are deleted.
    const Json contacts = Json::array({Json{{"name", "Gone"}}});
    const Reply customer =
        server.post("/api/customers", admin, Json{{"name", "Doomed customer"}, {"tenantId", id}, {"contacts", contacts}});
    const Reply supplier =
        server.post("/api/suppliers", admin, Json{{"name", "Doomed supplier"}, {"tenantId", id}, {"contacts", contacts}});
    ASSERT_EQ(customer.status, 201);
    ASSERT_EQ(supplier.status, 201);
    // Records of another tenant and of none stay.
    const Reply otherCustomer = server.post("/api/customers", admin, Json{{"name", "Kept"}, {"tenantId", 1}});
    const Reply untenanted = server.post("/api/suppliers", admin, Json{{"name", "Kept too"}});
    // This snapshot is taken after the other records are made and just before the deletion, so the
    // comparison at the end shows only what the deletion did.
    const Json otherTenantBefore = server.get("/api/tenants/1", admin).body;

    // Staff count as users of the tenant too, hence 2.
    EXPECT_EQ(server.get(item, admin).body["_count"], Json({{"users", 2}, {"tickets", 1}, {"projects", 0}}));

    const Reply deleted = server.del(item, admin);
    ASSERT_EQ(deleted.status, 200) << deleted.raw;
    EXPECT_EQ(deleted.body, Json({{"ok", true}, {"id", id}}));

    for (const std::string& gone : {item, path(ticket.body, "/api/tickets"), path(customer.body, "/api/customers"),
                                     path(supplier.body, "/api/suppliers")})
        EXPECT_EQ(server.get(gone, admin).status, 404) << gone;
    EXPECT_EQ(server.get("/api/tickets?scope=mine", customerToken).status, 401) << "the account is gone";
    // The %40 is an encoded @, so the search is for the full address.
    EXPECT_TRUE(server.get("/api/users?q=c%40doomed.example", admin).body.empty());
    EXPECT_TRUE(server.userByEmail(admin, "s@doomed.example")["tenantId"].is_null()) << "staff stay, detached";
    EXPECT_EQ(server.del(item, admin).status, 404);

    // Contacts and comments are looked up through their parents, which now answer 404, so leftover
    // rows could be seen only in the database itself.
    DbFile db(server.dataDir());
    for (const char* table : {"customer_contacts", "supplier_contacts"})
        EXPECT_EQ(db.rows(std::string("SELECT COUNT(*) AS n FROM ") + table + " WHERE name = 'Gone'")[0]["n"], 0)
            << table;
    EXPECT_EQ(db.rows("SELECT COUNT(*) AS n FROM comments WHERE body = 'On it'")[0]["n"], 0);
    EXPECT_EQ(server.get(path(otherCustomer.body, "/api/customers"), admin).status, 200);
    EXPECT_EQ(server.get(path(untenanted.body, "/api/suppliers"), admin).status, 200);
    EXPECT_EQ(server.get("/api/tenants/1", admin).body, otherTenantBefore);
}

TEST_F(Tenants, DeletingATenantFollowsTheReferencesToIt)
{
    const Reply tenant = server.post("/api/tenants", admin, Json{{"name", "Gone"}, {"url", "gone"}});
    ASSERT_EQ(tenant.status, 201) << tenant.raw;
    const Json id = tenant.body["id"];
    const long long adminId = server.userByEmail(admin, kAdmin)["id"];
    const Reply customer =
        server.post("/api/users", admin, Json{{"email", "c@gone.example"}, {"password", "temporary-pw"}, {"tenantId", id}});
    ASSERT_EQ(customer.status, 201) << customer.raw;
    const Json customerId = customer.body["id"];

    const auto created = [&](const std::string& path, const Json& body) {
        const Reply r = server.post(path, admin, body);
        // The lambda returns a value, so ASSERT cannot be used; a failure is recorded and the test
        // goes on.
        EXPECT_EQ(r.status, 201) << path << " " << r.raw;
        return r.body;
    };
    // No step adds project members by hand. The rows come from naming a manager and logging hours,
    // and the count before the deletion confirms that they exist.
    const Json project = created("/api/projects", Json{{"name", "Gone project"}, {"tenantId", id}, {"managerId", adminId}});
    const Json elsewhere = created("/api/projects", Json{{"name", "Acme project"}, {"tenantId", 1}});
    const Json day = "2024-05-01T00:00:00.000";
    created(path(project, "/api/projects") + "/worklogs", Json{{"hours", 2}, {"workDate", day}});
    created(path(project, "/api/projects") + "/worklogs", Json{{"hours", 1}, {"workDate", day}, {"userId", customerId}});
    // The tenant's customer worked on another tenant's project too: the hours stay there.
    const Json keptLog = created(path(elsewhere, "/api/projects") + "/worklogs",
                                 Json{{"hours", 3}, {"workDate", day}, {"userId", customerId}});
    const Json asset = created("/api/maintenance/assets", Json{{"name", "Gone site"}, {"tenantId", id}});
    for (const char* title : {"First", "Second"})
        created("/api/maintenance/jobs", Json{{"title", title}, {"assetId", asset["id"]}, {"tenantId", id}});
    DbFile db(server.dataDir());
    // The plan is written straight into the database. It names the asset but no tenant, so the
    // deletion has to go from the tenant to the asset and on to the plan.
    db.exec("INSERT INTO maintenance_plans (name, frequency, asset_id, created_at) VALUES ('Gone plan', 'YEARLY', "
            + std::to_string(asset["id"].get<long long>()) + ", 0)");
    // The project of tenant 1 is not counted, although this tenant's customer logged hours on it.
    EXPECT_EQ(server.get(path(tenant.body, "/api/tenants"), admin).body["_count"],
              Json({{"users", 1}, {"tickets", 0}, {"projects", 1}}));

    // The argument is whatever follows FROM, such as "projects WHERE tenant_id = 7", so one list
    // of texts serves the checks before and after.
    const auto count = [&](const std::string& sql) { return db.rows("SELECT COUNT(*) AS n FROM " + sql)[0]["n"]; };
    const std::string projectId = std::to_string(project["id"].get<long long>());
    const std::string assetId = std::to_string(asset["id"].get<long long>());
    const std::string tenantId = std::to_string(id.get<long long>());
    const std::vector<std::string> gone = {
        "projects WHERE tenant_id = " + tenantId,
        "project_members WHERE project_id = " + projectId,
        "project_work_logs WHERE project_id = " + projectId,
        "maintenance_assets WHERE tenant_id = " + tenantId,
        "maintenance_jobs WHERE tenant_id = " + tenantId + " OR asset_id = " + assetId,
        "maintenance_plans WHERE asset_id = " + assetId,
        "project_members WHERE user_id = " + std::to_string(customerId.get<long long>()),
    };
    // Each condition must match rows beforehand; otherwise the zero expected after the deletion
    // would prove nothing.
    for (const auto& rows : gone)
        ASSERT_GT(count(rows), 0) << rows;
    // In SQL a NULL tenant_id is not <> to anything, so projects without a tenant appear in
    // neither list. The order is fixed so that the two results can be compared directly.
    const Json otherProjects = db.rows("SELECT id FROM projects WHERE tenant_id <> " + tenantId + " ORDER BY id");

    const Reply deleted = server.del(path(tenant.body, "/api/tenants"), admin);
    ASSERT_EQ(deleted.status, 200) << deleted.raw;
    EXPECT_EQ(deleted.body, Json({{"ok", true}, {"id", id}}));
    for (const auto& rows : gone)
        EXPECT_EQ(count(rows), 0) << rows;
    EXPECT_EQ(db.rows("SELECT id FROM projects WHERE tenant_id <> " + tenantId + " ORDER BY id"), otherProjects);
    const Json logs = server.get(path(elsewhere, "/api/projects"), admin).body["workLogs"];
    // The size is asserted first because logs[0] needs an entry.
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0]["id"], keptLog["id"]);
    // The hours stay on the other tenant's project, but their link to the deleted customer is
    // cleared.
    EXPECT_TRUE(logs[0]["user"].is_null());
    // The admin managed the deleted project and must not be removed along with it.
    EXPECT_EQ(server.userByEmail(admin, kAdmin)["id"], adminId);
}
