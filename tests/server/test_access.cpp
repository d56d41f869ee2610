// Roles and tenant isolation.
#include "server_process.h"

#include <gtest/gtest.h>

using namespace testing_server;

namespace {

// Every test gets a fresh server with the demo data, because gtest builds a new fixture object for
// each one; a test may therefore erase accounts or assign tickets without touching the others. A
// failed ASSERT ends SetUp early and gtest then skips the test body, so no test runs with a ticket
// id still at 0.
class Access : public ::testing::Test {
protected:
    void SetUp() override
    {
        admin = server.signIn(kAdmin);
        anna = server.signIn(kAnna);
        sara = server.signIn(kSara);
        annaUser = server.userByEmail(admin, kAnna);
        saraUser = server.userByEmail(admin, kSara);
        // A ticket of Borealis (Sara's tenant) and one of Acme (Anna's).
        const Reply b = server.post("/api/tickets", sara, Json{{"title", "Borealis only"}, {"priority", "LOW"}});
        ASSERT_EQ(b.status, 201) << b.raw;
        borealisTicket = b.body["id"];
        const Reply a = server.post("/api/tickets", anna, Json{{"title", "Acme only"}, {"priority", "LOW"}});
        ASSERT_EQ(a.status, 201) << a.raw;
        acmeTicket = a.body["id"];
    }

    ServerProcess server;
    std::string admin, anna, sara;
    Json annaUser, saraUser;
    long long borealisTicket = 0, acmeTicket = 0;
};

}  // namespace

// The ticket belongs to the caller, so the refusals here come from the role and not from the
// ticket being out of sight, which would give 404. The bodies that are sent are well-formed JSON,
// and the reply is compared whole so that it can carry nothing beyond the word Forbidden.
TEST_F(Access, CustomerIsForbiddenAdminEndpoints)
{
    const std::string t = "/api/tickets/" + std::to_string(acmeTicket);
    const struct {
        std::string method, path, body;
    } cases[] = {
        {"GET", "/api/dashboard", ""},
        {"POST", "/api/users", R"({"email":"x@acme.example","password":"secret1234"})"},
        {"PATCH", "/api/users?id=" + std::to_string(annaUser["id"].get<long long>()), R"({"role":"ADMIN"})"},
        {"DELETE", "/api/users?id=1", ""},
        {"POST", "/api/tenants", R"({"name":"Evil","url":"evil"})"},
        {"PATCH", "/api/tenants/1", R"({"name":"Renamed"})"},
        {"DELETE", "/api/tenants/1", ""},
        {"GET", "/api/gdpr?userId=1", ""},
        {"DELETE", "/api/gdpr?userId=1", ""},
        {"GET", t + "/agent-notes", ""},
        {"PATCH", t, R"({"status":"CLOSED"})"},
        {"PATCH", t, R"({"priority":"HIGH"})"},
        {"PATCH", t, R"({"title":"Mine now"})"},
        {"PATCH", t, R"({"agentSkip":true})"},
    };
    for (const auto& c : cases) {
        const Reply r = server.call(c.method, c.path, anna, c.body);
        EXPECT_EQ(r.status, 403) << c.method << " " << c.path << " " << r.raw;
        EXPECT_EQ(r.body, Json({{"error", "Forbidden"}})) << c.method << " " << c.path;
    }
    // Nothing changed.
    const Reply ticket = server.get(t, admin);
    // A 403 alone does not prove that the PATCH was dropped; reading the ticket and the user back
    // as administrator does.
    EXPECT_EQ(ticket.body["status"], "OPEN");
    EXPECT_EQ(ticket.body["title"], "Acme only");
    EXPECT_EQ(server.userByEmail(admin, kAnna)["role"], "CUSTOMER");
}

// Quotes, reports, requests, the media library and e-mail are staff tools:
// a customer is refused before anything is read or changed.
TEST_F(Access, CustomerIsForbiddenTheStaffTools)
{
    const std::string mail = R"({"recipients":[{"email":"x@acme.example"}],"subject":"Hi","body":"x"})";
    const struct {
        std::string method, path, body;
    } cases[] = {
        {"GET", "/api/quotes?page=1&limit=20", ""},
        {"POST", "/api/quotes", R"({"title":"Mine"})"},
        {"GET", "/api/quotes/1", ""},
        {"PATCH", "/api/quotes/1", R"({"status":"ACCEPTED"})"},
        {"DELETE", "/api/quotes/1", ""},
        {"GET", "/api/workreports", ""},
        {"POST", "/api/workreports", R"({"title":"Mine"})"},
        {"PATCH", "/api/workreports/1", R"({"title":"Mine"})"},
        {"DELETE", "/api/workreports/1", ""},
        {"GET", "/api/security-audits?page=1&limit=30", ""},
        {"GET", "/api/security-audits/1", ""},
        {"DELETE", "/api/security-audits/1", ""},
        {"GET", "/api/feature-requests?page=1&limit=30", ""},
        {"PATCH", "/api/feature-requests", R"({"id":1,"status":"DONE"})"},
        {"GET", "/api/media-library", ""},
        {"GET", "/api/notifications", ""},
        {"POST", "/api/notifications", mail},
    };
    // Signing in during SetUp has already put messages in the outbox, so the check below compares
    // with this count and not with zero.
    const std::size_t mails = server.outbox().size();
    for (const auto& c : cases) {
        const Reply r = server.call(c.method, c.path, anna, c.body);
        EXPECT_EQ(r.status, 403) << c.method << " " << c.path << " " << r.raw;
        EXPECT_EQ(r.body, Json({{"error", "Forbidden"}})) << c.method << " " << c.path;
    }
    EXPECT_EQ(server.outbox().size(), mails);
    // Quote 1 still being SENT rules out both the ACCEPTED patch and the delete above; the 200
    // replies that follow do the same for the deletes of the report and the audit.
    EXPECT_EQ(server.get("/api/quotes/1", admin).body["status"], "SENT");
    EXPECT_EQ(server.get("/api/workreports/1", admin).status, 200);
    EXPECT_EQ(server.get("/api/security-audits/1", admin).status, 200);
    EXPECT_EQ(server.get("/api/feature-requests/1", admin).body["status"], "BACKLOG");
}

// The ticket exists but belongs to another tenant, and the answer is 404, so its existence is not
// given away. That holds for agent-notes too, which gives the same customer 403 on a ticket of
// their own: whether the ticket can be seen is decided before the role.
TEST_F(Access, CustomerCannotReachAnotherTenantsTicket)
{
    const std::string t = "/api/tickets/" + std::to_string(borealisTicket);
    const struct {
        std::string method, path, body;
    } cases[] = {
        {"GET", t, ""},
        {"PATCH", t, R"({"assigneeId":1})"},
        {"DELETE", t, ""},
        {"POST", t + "/comments", R"({"body":"sneaky"})"},
        {"POST", t + "/cc", R"({"userId":)" + std::to_string(annaUser["id"].get<long long>()) + "}"},
        {"DELETE", t + "/cc?userId=1", ""},
        {"GET", t + "/agent-notes", ""},
    };
    for (const auto& c : cases) {
        const Reply r = server.call(c.method, c.path, anna, c.body);
        EXPECT_EQ(r.status, 404) << c.method << " " << c.path << " " << r.raw;
        EXPECT_EQ(r.body["error"], "Ticket not found");
    }
    // Read as the customer who opened it: the 200 shows that the delete did nothing, and the empty
    // lists and null assignee show the same for the comment, CC and assignment requests.
    const Reply ticket = server.get(t, sara);
    ASSERT_EQ(ticket.status, 200);
    EXPECT_TRUE(ticket.body["comments"].empty());
    EXPECT_TRUE(ticket.body["ccUsers"].empty());
    EXPECT_TRUE(ticket.body["assignee"].is_null());
}

TEST_F(Access, CustomerListsOnlyOwnTenantsTicketsTheyTakePartIn)
{
    const Json& me = annaUser;
    // For a customer even "all" stays within the tickets they opened, are assigned to or are
    // copied on. status=all and a limit of 100 widen the page so that more tickets are put to the
    // check.
    for (const std::string scope : {"mine", "assigned", "all"}) {
        const Reply r = server.get("/api/tickets?scope=" + scope + "&page=1&limit=100&status=all", anna);
        ASSERT_EQ(r.status, 200);
        for (const auto& t : r.body["tickets"]) {
            EXPECT_EQ(t["tenantId"], me["tenantId"]) << scope;
            bool inCc = false;
            for (const auto& cc : t["ccUsers"])
                inCc = inCc || cc["userId"] == me["id"];
            EXPECT_TRUE(t["openedById"] == me["id"] || t["assigneeId"] == me["id"] || inCc) << t["id"];
        }
    }
    // Filtering by another tenant reveals nothing.
    const std::string otherTenant = std::to_string(saraUser["tenantId"].get<long long>());
    // The request is answered with 200 and an empty list, not refused; total must be 0 as well, or
    // the count would reveal how many tickets the other tenant has.
    const Reply other = server.get("/api/tickets?scope=all&tenantId=" + otherTenant, anna);
    ASSERT_EQ(other.status, 200);
    EXPECT_TRUE(other.body["tickets"].empty());
    EXPECT_EQ(other.body["total"], 0);
}

TEST_F(Access, DirectoriesShowCustomersOnlyTheirOwnTenant)
{
    const Reply users = server.get("/api/users", anna);
    ASSERT_EQ(users.status, 200);
    // Without this an empty directory would pass the loop below unchecked.
    ASSERT_FALSE(users.body.empty());
    // Administrators are let through whatever their tenant; the tenant has to match for everyone
    // else on the list.
    for (const auto& u : users.body)
        EXPECT_TRUE(u["role"] == "ADMIN" || u["tenantId"] == annaUser["tenantId"]) << u;

    const Reply tenants = server.get("/api/tenants", anna);
    ASSERT_EQ(tenants.status, 200);
    ASSERT_EQ(tenants.body.size(), 1u);
    EXPECT_EQ(tenants.body[0]["id"], annaUser["tenantId"]);
    // The administrator's longer list shows that the single entry above comes from filtering and
    // not from a server with one tenant.
    EXPECT_GE(server.get("/api/tenants", admin).body.size(), 3u);
}

TEST_F(Access, CcNeverReachesAcrossTenants)
{
    const std::string t = "/api/tickets/" + std::to_string(acmeTicket);
    // Neither the opener nor an admin can put an outsider on the ticket.
    for (const auto& token : {anna, admin}) {
        // The expected status is 400 and not 403: both callers may manage this CC list, and it is
        // the user named that does not fit.
        const Reply r = server.post(t + "/cc", token, Json{{"userId", saraUser["id"]}});
        EXPECT_EQ(r.status, 400) << r.raw;
    }
    // A colleague of the same tenant is fine, and then sees the ticket.
    const Json luca = server.userByEmail(admin, kLuca);
    const Reply ok = server.post(t + "/cc", anna, Json{{"userId", luca["id"]}});
    ASSERT_EQ(ok.status, 200) << ok.raw;
    const std::string lucaToken = server.signIn(kLuca);
    EXPECT_EQ(server.get(t, lucaToken).status, 200);
    // A CC user may read and comment but not manage the CC list or delete.
    EXPECT_EQ(server.post(t + "/comments", lucaToken, Json{{"body", "Me too"}}).status, 201);
    // The colleague can see the ticket, so the refusal is 403 and not 404. The id is their own:
    // being on the list does not let them take themselves off it.
    EXPECT_EQ(server.del(t + "/cc?userId=" + std::to_string(luca["id"].get<long long>()), lucaToken).status, 403);
    EXPECT_EQ(server.del(t, lucaToken).status, 403);

    const Reply removed = server.del(t + "/cc?userId=" + std::to_string(luca["id"].get<long long>()), anna);
    EXPECT_EQ(removed.status, 200);
    EXPECT_EQ(removed.body["removed"], true);
    // The same token worked before the removal, so access follows the current CC list and is not
    // fixed at sign-in.
    EXPECT_EQ(server.get(t, lucaToken).status, 404);
}

// User 1 is accepted as staff, a colleague from the same tenant is refused with 400, and null is
// valid and clears the assignment.
TEST_F(Access, CustomerMayHandATicketToStaffOnly)
{
    const std::string t = "/api/tickets/" + std::to_string(acmeTicket);
    const Reply toAdmin = server.patch(t, anna, Json{{"assigneeId", 1}});
    ASSERT_EQ(toAdmin.status, 200) << toAdmin.raw;
    EXPECT_EQ(toAdmin.body["assignee"]["id"], 1);
    const Json luca = server.userByEmail(admin, kLuca);
    EXPECT_EQ(server.patch(t, anna, Json{{"assigneeId", luca["id"]}}).status, 400);
    EXPECT_EQ(server.patch(t, anna, Json{{"assigneeId", nullptr}}).status, 200);
}

TEST_F(Access, CommentsAreEditedAndDeletedByAuthorOrAdminOnly)
{
    const std::string t = "/api/tickets/" + std::to_string(acmeTicket);
    const Json luca = server.userByEmail(admin, kLuca);
    // The colleague goes on CC first; otherwise the ticket would be out of reach and the 403
    // replies below would not show that authorship is what counts.
    ASSERT_EQ(server.post(t + "/cc", anna, Json{{"userId", luca["id"]}}).status, 200);
    const std::string lucaToken = server.signIn(kLuca);
    const Reply posted = server.post(t + "/comments", anna, Json{{"body", "First"}});
    ASSERT_EQ(posted.status, 201);
    const std::string c = t + "/comments/" + std::to_string(posted.body["id"].get<long long>());

    EXPECT_EQ(server.patch(c, lucaToken, Json{{"body", "Hijacked"}}).status, 403);
    EXPECT_EQ(server.del(c, lucaToken).status, 403);
    const Reply edited = server.patch(c, anna, Json{{"body", "First, edited"}});
    EXPECT_EQ(edited.status, 200);
    EXPECT_EQ(edited.body["body"], "First, edited");
    const Reply byAdmin = server.del(c, admin);
    EXPECT_EQ(byAdmin.status, 200);
    EXPECT_TRUE(byAdmin.body.is_object());
    EXPECT_EQ(server.del(c, admin).status, 404);
    // A comment id of another ticket is not found through this ticket.
    const Reply other = server.post("/api/tickets/" + std::to_string(borealisTicket) + "/comments", sara,
                                    Json{{"body", "Borealis comment"}});
    // Asked as administrator, who can reach both tickets, so the 404 comes from the comment not
    // belonging to the ticket in the path.
    const std::string wrongPath = t + "/comments/" + std::to_string(other.body["id"].get<long long>());
    EXPECT_EQ(server.del(wrongPath, admin).status, 404);
}

TEST_F(Access, CustomerLearnsNothingAboutUsersOutsideTheirReach)
{
    const std::string t = "/api/tickets/" + std::to_string(acmeTicket);
    const Json luca = server.userByEmail(admin, kLuca);
    // The id is taken before the erasure, which the look-up by e-mail address may not survive.
    const long long erased = server.userByEmail(admin, "davide.villa@cobalto.example")["id"];
    ASSERT_EQ(server.del("/api/gdpr?userId=" + std::to_string(erased), admin).status, 200);
    // Another tenant's customer, an erased account and ids that name nobody.
    const long long outside[] = {saraUser["id"], erased, 999999, 0};
    const struct {
        std::string path, key, error;
    } fields[] = {
        {t + "/cc", "userId", "Unknown CC user"},
        {t, "assigneeId", "Tickets can only be assigned to staff"},
    };
    for (const auto& f : fields) {
        for (const long long id : outside) {
            // Two fields times four ids make eight requests. Json{{f.key, id}} builds an object
            // with one member, such as {"userId":999999}; userId goes by POST to the CC list and
            // assigneeId by PATCH to the ticket.
            const Reply r = server.call(f.key == "userId" ? "POST" : "PATCH", f.path, anna, Json{{f.key, id}}.dump());
            EXPECT_EQ(r.status, 400) << f.key << " " << id;
            EXPECT_EQ(r.body, Json({{"error", f.error}})) << f.key << " " << id << ": " << r.raw;
        }
    }
    // The picker offers staff or nobody; a colleague is refused with the same words.
    const Reply colleague = server.patch(t, anna, Json{{"assigneeId", luca["id"]}});
    EXPECT_EQ(colleague.body, Json({{"error", "Tickets can only be assigned to staff"}}));
    const Reply ticket = server.get(t, admin);
    EXPECT_TRUE(ticket.body["assignee"].is_null());
    EXPECT_TRUE(ticket.body["ccUsers"].empty());
    // Staff still learn why a user does not fit.
    EXPECT_EQ(server.post(t + "/cc", admin, Json{{"userId", saraUser["id"]}}).body["error"],
              "The CC user belongs to another tenant");
}
