// What every endpoint method puts on the wire: method, path, query in order, headers and body.
#include "net/api_client.h"
#include "net/record_collection.h"
#include "async/await.h"
#include "fake_http_server.h"
#include "session/secret_store.h"
#include "session/storage.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace corvane;

using Call = std::function<Task<Json>(ApiClient&)>;
// Lets a test table hold calls as a column, so wire() can run any row the same way.
Q_DECLARE_METATYPE(Call)

namespace {

// Adapts the methods that return nothing to the table's shape.
Task<Json> done(Task<> task)
{
    // The task is a by-value parameter, so this coroutine's frame owns it until it finishes. An
    // exception from it passes through to whoever awaits done().
    co_await std::move(task);
    co_return Json();
}

// The parse result is dereferenced unchecked, so pass only literals that are valid timestamps.
Timestamp at(const char* iso)
{
    return *Timestamp::parse(QString::fromLatin1(iso));
}

// Rows use this for request payloads. They expect the keys on the wire in the order written here,
// for example "role" before "name" in updateUser.
Json parsed(const char* text)
{
    return Json::parse(text);
}

// Returns a temporary that is destroyed when the row's lambda returns, before wire() runs the task
// to its end. The tasks made by list(), create() and the others therefore must not depend on the
// collection object staying alive.
RecordCollection records(ApiClient& a, const RecordEndpoint& endpoint)
{
    return RecordCollection(a, endpoint);
}

}  // namespace

// init() and cleanup() run around every test function and every row of wire(), so each starts with
// a new server, a new client and a stored token. Only the temporary folder is shared between them.
class TestApiContract : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // The client is built on a reference to this object, so it has to outlive api. Declaring it
    // first gives that order on destruction as well.
    std::unique_ptr<Storage> storage;
    // Made anew for each test, so its recorded requests start empty and index 0 is the test's own
    // first call.
    std::unique_ptr<FakeHttpServer> server;
    // Declared last and so destroyed first, before the server and the storage it uses.
    std::unique_ptr<ApiClient> api;

private slots:
    void init()
    {
        // Both the storage and the token file live in the temporary folder, away from the user's
        // real data.
        storage = std::make_unique<Storage>(dir.path(), std::make_unique<FileSecretStore>(dir.filePath("token")));
        // Saving is asynchronous; running it to the end here guarantees that the first request
        // finds the token.
        runUntilDone(storage->saveToken("tok-123"));
        server = std::make_unique<FakeHttpServer>();
        // Needs the server to exist already, because the base URL comes from it.
        api = std::make_unique<ApiClient>(server->baseUrl(), *storage);
    }

    void cleanup()
    {
        // Tears down in reverse order of creation: the client goes before the server it talks to,
        // and the storage is still there for the final clear.
        api.reset();
        server.reset();
        // The folder outlives this test, so the token has to be removed or it would still be there
        // for the next one.
        runUntilDone(storage->clear());
    }

    // Qt Test builds this table before init() runs for its rows, so there is no client yet. Rows
    // therefore store functions that take the client, and wire() calls them later.
    void wire_data()
    {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("path");
        // Raw bytes as sent, still percent-encoded and without the question mark, so both encoding
        // and parameter order are checked.
        QTest::addColumn<QByteArray>("query");
        QTest::addColumn<QByteArray>("body");
        // False means the Authorization header must be absent, even though init() has stored a
        // token.
        QTest::addColumn<bool>("auth");

        // Taking Call as a parameter type converts each lambda to the exact column type that the
        // stream operator needs. The query comes before the body, so a row with only a body passes
        // {} for the query.
        auto row = [](const char* name, Call call, QByteArray method, QByteArray path, QByteArray query = {},
                      QByteArray body = {}, bool auth = true) {
            QTest::newRow(name) << call << method << path << query << body << auth;
        };

        // Sign-in and users.
        row("requestLoginCode", [](ApiClient& a) { return a.requestLoginCode("anna@corvane.it"); }, "POST",
            "/api/login", {}, R"({"email":"anna@corvane.it"})", false);
        // An empty search text leaves "q" out altogether instead of sending "q=".
        row("getUsers all", [](ApiClient& a) { return a.getUsers(""); }, "GET", "/api/users");
        // Each reserved character is encoded: + becomes %2B, a space %20, & %26 and = %3D. Left
        // raw, the & would split the value into two parameters and the + could be read as a space.
        row("getUsers search", [](ApiClient& a) { return a.getUsers("c++ & co=1"); }, "GET", "/api/users",
            "q=c%2B%2B%20%26%20co%3D1");
        row("createUser full", [](ApiClient& a) { return a.createUser("b@x.it", "Bea", "pw", "ADMIN", 3); }, "POST",
            "/api/users", {}, R"({"email":"b@x.it","name":"Bea","password":"pw","role":"ADMIN","tenantId":3})");
        // A missing name and tenant are left out of the body, not sent as null.
        row("createUser bare", [](ApiClient& a) { return a.createUser("b@x.it", {}, "pw", "CUSTOMER", {}); },
            "POST", "/api/users", {}, R"({"email":"b@x.it","password":"pw","role":"CUSTOMER"})");
        // A patch goes out as given, so an explicit null stays in the body. The user id travels in
        // the query, unlike the ids of tickets or tenants, which are part of the path.
        row("updateUser", [](ApiClient& a) { return a.updateUser(7, parsed(R"({"role":"ADMIN","name":null})")); },
            "PATCH", "/api/users", "id=7", R"({"role":"ADMIN","name":null})");
        // Returns nothing, so done() turns it into the Task<Json> that the table needs.
        row("deleteUser", [](ApiClient& a) { return done(a.deleteUser(7)); }, "DELETE", "/api/users", "id=7");
        row("gdprExport", [](ApiClient& a) { return a.gdprExport(9); }, "GET", "/api/gdpr", "userId=9");
        row("gdprErase", [](ApiClient& a) { return done(a.gdprErase(9)); }, "DELETE", "/api/gdpr", "userId=9");
        row("getDashboard", [](ApiClient& a) { return a.getDashboard(); }, "GET", "/api/dashboard");

        // Tickets.
        row("getTickets all given",
            [](ApiClient& a) {
                // The wire order is fixed and does not follow the order of these fields: limit is
                // set first here but comes third, after scope and page. Page 1 is sent although
                // the call does not mention it.
                return a.getTickets("mine", {.limit = 20, .priority = "HIGH", .status = "open", .tenantId = 4});
            },
            "GET", "/api/tickets", "scope=mine&page=1&limit=20&status=open&priority=HIGH&tenantId=4");
        // The limit falls back to 20 when not given. The status "all" is sent like any other
        // value, not treated as no filter.
        row("getTickets status only", [](ApiClient& a) { return a.getTickets("assigned", {.status = "all"}); },
            "GET", "/api/tickets", "scope=assigned&page=1&limit=20&status=all");
        row("getTickets picker limit", [](ApiClient& a) { return a.getTickets("all", {.limit = 100}); }, "GET",
            "/api/tickets", "scope=all&page=1&limit=100");
        row("getTicket", [](ApiClient& a) { return a.getTicket(42); }, "GET", "/api/tickets/42");
        row("createTicket full",
            [](ApiClient& a) {
                // The fields are positional, and the expected body shows which number is which: 5
                // is the assignee, 2 the tenant and 8 the opener. Swapping two of them would still
                // compile.
                return a.createTicket({"Printer", "It jams", "HIGH", 5, 2, 8});
            },
            "POST", "/api/tickets", {},
            R"({"title":"Printer","description":"It jams","priority":"HIGH","assigneeId":5,"tenantId":2,"openedById":8})");
        // An empty description is dropped just like the unset ids, so the body holds only title
        // and priority.
        row("createTicket empty description",
            [](ApiClient& a) { return a.createTicket({.title = "Mail", .description = "", .priority = "LOW"}); },
            "POST", "/api/tickets", {}, R"({"title":"Mail","priority":"LOW"})");
        // The null has to reach the server: an empty object would not say that the assignee is to
        // be removed.
        row("updateTicket unassign", [](ApiClient& a) { return a.updateTicket(42, parsed(R"({"assigneeId":null})")); },
            "PATCH", "/api/tickets/42", {}, R"({"assigneeId":null})");
        row("deleteTicket", [](ApiClient& a) { return done(a.deleteTicket(42)); }, "DELETE", "/api/tickets/42");
        row("getAgentNotes", [](ApiClient& a) { return a.getAgentNotes(42); }, "GET", "/api/tickets/42/agent-notes");
        // Adding sends the user id in the body, while removing, in the next row, sends it in the
        // query.
        row("addTicketCC", [](ApiClient& a) { return a.addTicketCC(42, 6); }, "POST", "/api/tickets/42/cc", {},
            R"({"userId":6})");
        row("removeTicketCC", [](ApiClient& a) { return done(a.removeTicketCC(42, 6)); }, "DELETE",
            "/api/tickets/42/cc", "userId=6");
        row("addComment", [](ApiClient& a) { return a.addComment(42, QString::fromUtf8("Già fatto")); }, "POST",
            "/api/tickets/42/comments", {}, QString::fromUtf8(R"({"body":"Già fatto"})").toUtf8());
        // The "reopen" key appears only when asked for; the row above relies on the default and
        // has no such key.
        row("addComment reopen", [](ApiClient& a) { return a.addComment(42, "again", true); }, "POST",
            "/api/tickets/42/comments", {}, R"({"body":"again","reopen":true})");
        // The ticket id comes first and the comment id second, both in the path.
        row("updateComment", [](ApiClient& a) { return a.updateComment(42, 3, "edited"); }, "PATCH",
            "/api/tickets/42/comments/3", {}, R"({"body":"edited"})");
        row("deleteComment", [](ApiClient& a) { return done(a.deleteComment(42, 3)); }, "DELETE",
            "/api/tickets/42/comments/3");

        // Tenants.
        row("getTenants", [](ApiClient& a) { return records(a, endpoints::tenants()).list(); }, "GET", "/api/tenants");
        // The null url is kept: create() passes the record on without removing empty fields.
        row("createTenant", [](ApiClient& a) { return records(a, endpoints::tenants()).create(parsed(R"({"name":"Acme","url":null})")); },
            "POST", "/api/tenants", {}, R"({"name":"Acme","url":null})");
        row("updateTenant", [](ApiClient& a) { return records(a, endpoints::tenants()).update(2, parsed(R"({"name":"Acme"})")); }, "PATCH",
            "/api/tenants/2", {}, R"({"name":"Acme"})");
        row("deleteTenant", [](ApiClient& a) { return done(records(a, endpoints::tenants()).remove(2)); }, "DELETE", "/api/tenants/2");

        // Customers.
        row("getCustomers plain", [](ApiClient& a) { return records(a, endpoints::customers()).list(); }, "GET", "/api/customers",
            "page=1&limit=30");
        // The endpoint's own paging comes first, then the caller's filters in the order they were
        // added.
        row("getCustomers filtered", [](ApiClient& a) { return records(a, endpoints::customers()).list(Query().addIfNotEmpty("q", QString("rossi")).addIf("tenantId", std::optional<qint64>(3))); }, "GET",
            "/api/customers", "page=1&limit=30&q=rossi&tenantId=3");
        row("createCustomer", [](ApiClient& a) { return records(a, endpoints::customers()).create(parsed(R"({"name":"R","vat":null})")); },
            "POST", "/api/customers", {}, R"({"name":"R","vat":null})");
        row("updateCustomer", [](ApiClient& a) { return records(a, endpoints::customers()).update(5, parsed(R"({"name":"R"})")); }, "PATCH",
            "/api/customers/5", {}, R"({"name":"R"})");
        row("deleteCustomer", [](ApiClient& a) { return done(records(a, endpoints::customers()).remove(5)); }, "DELETE", "/api/customers/5");

        // Projects and work logs.
        row("getProjects", [](ApiClient& a) { return records(a, endpoints::projects()).list(Query().addIfNotEmpty("q", QString("site"))); }, "GET", "/api/projects",
            "page=1&limit=20&q=site");
        // A null QString counts as empty, so only the paging remains. Projects are listed 20 at a
        // time, where customers get 30.
        row("getProjects plain", [](ApiClient& a) { return records(a, endpoints::projects()).list(Query().addIfNotEmpty("q", QString())); }, "GET", "/api/projects",
            "page=1&limit=20");
        row("getProject", [](ApiClient& a) { return records(a, endpoints::projects()).get(11); }, "GET", "/api/projects/11");
        row("createProject", [](ApiClient& a) { return records(a, endpoints::projects()).create(parsed(R"({"name":"P","budgetHours":1.5})")); },
            "POST", "/api/projects", {}, R"({"name":"P","budgetHours":1.5})");
        // As with tickets, the null is kept so that the manager can be cleared.
        row("updateProject", [](ApiClient& a) { return records(a, endpoints::projects()).update(11, parsed(R"({"managerId":null})")); },
            "PATCH", "/api/projects/11", {}, R"({"managerId":null})");
        row("deleteProject", [](ApiClient& a) { return done(records(a, endpoints::projects()).remove(11)); }, "DELETE", "/api/projects/11");
        // The number must stay "2.0"; writing it as "2" would fail the byte comparison.
        row("addProjectWorklog", [](ApiClient& a) { return a.addProjectWorklog(11, parsed(R"({"hours":2.0})")); },
            "POST", "/api/projects/11/worklogs", {}, R"({"hours":2.0})");
        // The project id is in the path but the log id is in the query, so 11 and 4 cannot be
        // swapped unnoticed. The boolean argument becomes the "paid" field.
        row("updateProjectWorklog", [](ApiClient& a) { return a.updateProjectWorklog(11, 4, true); }, "PATCH",
            "/api/projects/11/worklogs", "logId=4", R"({"paid":true})");
        row("deleteProjectWorklog", [](ApiClient& a) { return done(a.deleteProjectWorklog(11, 4)); }, "DELETE",
            "/api/projects/11/worklogs", "logId=4");

        // Quotes.
        row("getQuotes", [](ApiClient& a) { return records(a, endpoints::quotes()).list(Query().addIfNotEmpty("status", QString("DRAFT")).addIfNotEmpty("q", QString("web"))); }, "GET", "/api/quotes",
            "page=1&limit=20&status=DRAFT&q=web");
        // Calling list() with no query at all gives the same request as adding only empty filters:
        // just the paging.
        row("getQuotes plain", [](ApiClient& a) { return records(a, endpoints::quotes()).list(); }, "GET", "/api/quotes",
            "page=1&limit=20");
        row("getQuote", [](ApiClient& a) { return records(a, endpoints::quotes()).get(8); }, "GET", "/api/quotes/8");
        row("createQuote", [](ApiClient& a) { return records(a, endpoints::quotes()).create(parsed(R"({"title":"Q"})")); }, "POST",
            "/api/quotes", {}, R"({"title":"Q"})");
        row("updateQuote", [](ApiClient& a) { return records(a, endpoints::quotes()).update(8, parsed(R"({"status":"SENT"})")); }, "PATCH",
            "/api/quotes/8", {}, R"({"status":"SENT"})");
        row("deleteQuote", [](ApiClient& a) { return done(records(a, endpoints::quotes()).remove(8)); }, "DELETE", "/api/quotes/8");

        // Maintenance.
        row("getMaintenanceAssets", [](ApiClient& a) { return records(a, endpoints::maintenanceAssets()).list(); }, "GET",
            "/api/maintenance/assets");
        row("createMaintenanceAsset", [](ApiClient& a) { return records(a, endpoints::maintenanceAssets()).create(parsed(R"({"name":"NAS"})")); },
            "POST", "/api/maintenance/assets", {}, R"({"name":"NAS"})");
        // Asset ids go under /assets and job ids under /jobs, so the two collections must use
        // separate endpoints despite the common prefix.
        row("updateMaintenanceAsset",
            [](ApiClient& a) { return records(a, endpoints::maintenanceAssets()).update(3, parsed(R"({"name":"NAS"})")); }, "PATCH",
            "/api/maintenance/assets/3", {}, R"({"name":"NAS"})");
        row("deleteMaintenanceAsset", [](ApiClient& a) { return done(records(a, endpoints::maintenanceAssets()).remove(3)); }, "DELETE",
            "/api/maintenance/assets/3");
        row("getMaintenanceJobs", [](ApiClient& a) { return records(a, endpoints::maintenanceJobs()).list(Query().addIfNotEmpty("status", QString("DONE")).addIf("assetId", std::optional<qint64>(3))); }, "GET",
            "/api/maintenance/jobs", "page=1&limit=30&status=DONE&assetId=3");
        // Shows that an empty status is dropped and not sent as "status=", while the paging of 30
        // stays.
        row("getMaintenanceJobs empty status", [](ApiClient& a) { return records(a, endpoints::maintenanceJobs()).list(Query().addIfNotEmpty("status", QString())); }, "GET",
            "/api/maintenance/jobs", "page=1&limit=30");
        row("createMaintenanceJob", [](ApiClient& a) { return records(a, endpoints::maintenanceJobs()).create(parsed(R"({"title":"J"})")); },
            "POST", "/api/maintenance/jobs", {}, R"({"title":"J"})");
        row("updateMaintenanceJob",
            [](ApiClient& a) { return records(a, endpoints::maintenanceJobs()).update(6, parsed(R"({"status":"DONE"})")); }, "PATCH",
            "/api/maintenance/jobs/6", {}, R"({"status":"DONE"})");
        row("deleteMaintenanceJob", [](ApiClient& a) { return done(records(a, endpoints::maintenanceJobs()).remove(6)); }, "DELETE",
            "/api/maintenance/jobs/6");

        // Suppliers.
        row("getSuppliers", [](ApiClient& a) { return records(a, endpoints::suppliers()).list(Query().addIfNotEmpty("q", QString("ink")).addIf("tenantId", std::optional<qint64>(2))); }, "GET", "/api/suppliers",
            "page=1&limit=30&q=ink&tenantId=2");
        row("createSupplier", [](ApiClient& a) { return records(a, endpoints::suppliers()).create(parsed(R"({"name":"S"})")); }, "POST",
            "/api/suppliers", {}, R"({"name":"S"})");
        row("updateSupplier", [](ApiClient& a) { return records(a, endpoints::suppliers()).update(4, parsed(R"({"name":"S"})")); }, "PATCH",
            "/api/suppliers/4", {}, R"({"name":"S"})");
        row("deleteSupplier", [](ApiClient& a) { return done(records(a, endpoints::suppliers()).remove(4)); }, "DELETE", "/api/suppliers/4");

        // Work reports: no paging, no query at all without filters.
        row("getWorkReports plain", [](ApiClient& a) { return records(a, endpoints::workReports()).list(); }, "GET", "/api/workreports");
        // Filters are sent on their own here, so the query starts directly with "q" and no page or
        // limit is added in front.
        row("getWorkReports filtered", [](ApiClient& a) { return records(a, endpoints::workReports()).list(Query().addIfNotEmpty("q", QString("fix")).addIf("tenantId", std::optional<qint64>(1))); }, "GET",
            "/api/workreports", "q=fix&tenantId=1");
        row("createWorkReport", [](ApiClient& a) { return records(a, endpoints::workReports()).create(parsed(R"({"title":"W"})")); }, "POST",
            "/api/workreports", {}, R"({"title":"W"})");
        row("updateWorkReport", [](ApiClient& a) { return records(a, endpoints::workReports()).update(9, parsed(R"({"title":"W"})")); },
            "PATCH", "/api/workreports/9", {}, R"({"title":"W"})");
        row("deleteWorkReport", [](ApiClient& a) { return done(records(a, endpoints::workReports()).remove(9)); }, "DELETE",
            "/api/workreports/9");

        // Security audits.
        row("getSecurityAudits", [](ApiClient& a) { return records(a, endpoints::securityAudits()).list(Query().addIfNotEmpty("q", QString()).addIf("tenantId", std::optional<qint64>(5))); }, "GET",
            "/api/security-audits", "page=1&limit=30&tenantId=5");
        row("getSecurityAudit", [](ApiClient& a) { return records(a, endpoints::securityAudits()).get(12); }, "GET", "/api/security-audits/12");
        row("deleteSecurityAudit", [](ApiClient& a) { return done(records(a, endpoints::securityAudits()).remove(12)); }, "DELETE",
            "/api/security-audits/12");

        // Feature requests.
        row("getFeatureRequests", [](ApiClient& a) { return records(a, endpoints::featureRequests()).list(Query().addIfNotEmpty("q", QString("dark")).addIfNotEmpty("status", QString("OPEN"))); }, "GET",
            "/api/feature-requests", "page=1&limit=30&q=dark&status=OPEN");
        // The id goes in the body and the path has none, unlike the record collections, where
        // update() appends the id to the path.
        row("updateFeatureRequestStatus", [](ApiClient& a) { return a.updateFeatureRequestStatus(3, "DONE"); },
            "PATCH", "/api/feature-requests", {}, R"({"id":3,"status":"DONE"})");

        // Media library: "q" before "category"; no query string without either.
        row("getMediaLibrary both", [](ApiClient& a) { return a.getMediaLibrary("logos", "red"); }, "GET",
            "/api/media-library", "q=red&category=logos");
        // A missing category and an empty search text are treated alike: neither leaves a trace in
        // the query.
        row("getMediaLibrary plain", [](ApiClient& a) { return a.getMediaLibrary({}, ""); }, "GET",
            "/api/media-library");

        // E-mail notifications.
        row("getNotificationOptions", [](ApiClient& a) { return a.getNotificationOptions(); }, "GET",
            "/api/notifications");
        // Without a template the key is still sent, as null. This differs from createUser and
        // createTicket, which leave out what is not given.
        row("sendNotification no template",
            [](ApiClient& a) {
                return a.sendNotification(parsed(R"([{"email":"a@b.it","name":"A"}])"), "Hi", "Body", {});
            },
            "POST", "/api/notifications", {},
            R"({"recipients":[{"email":"a@b.it","name":"A"}],"subject":"Hi","body":"Body","emailTemplateId":null})");
        // An empty recipient list is sent as [] and not dropped.
        row("sendNotification template",
            [](ApiClient& a) { return a.sendNotification(Json::array(), "S", "B", 2); }, "POST", "/api/notifications",
            {}, R"({"recipients":[],"subject":"S","body":"B","emailTemplateId":2})");

        // Activity.
        row("getActivitySummary",
            [](ApiClient& a) {
                // Times are converted to UTC and always carry three decimals: 10:00 at +02:00
                // becomes 08:00:00.000Z, and 15.123456 seconds become 15.123. The colons are
                // encoded as %3A.
                return a.getActivitySummary(at("2024-03-07T10:00:00+02:00"), at("2024-03-08T09:30:15.123456Z"));
            },
            "GET", "/api/activity/summary", "from=2024-03-07T08%3A00%3A00.000Z&to=2024-03-08T09%3A30%3A15.123Z");
        row("getActivityBreakdown",
            [](ApiClient& a) { return a.getActivityBreakdown(at("2024-03-07T00:00:00Z"), at("2024-03-08T00:00:00Z")); },
            "GET", "/api/activity/breakdown", "from=2024-03-07T00%3A00%3A00.000Z&to=2024-03-08T00%3A00%3A00.000Z");
        row("getWorklogSuggestions",
            [](ApiClient& a) {
                return a.getWorklogSuggestions(at("2024-03-07T00:00:00Z"), at("2024-03-08T00:00:00Z"));
            },
            "GET", "/api/activity/worklog-suggestions",
            "from=2024-03-07T00%3A00%3A00.000Z&to=2024-03-08T00%3A00%3A00.000Z");
        // A POST without a body; wire() still expects the JSON content type on it.
        row("recategorizeActivity", [](ApiClient& a) { return a.recategorizeActivity(); }, "POST",
            "/api/activity/recategorize");
        // With only a ticket given, the unset project and tenant are left out of the body.
        row("createActivityRule ticket", [](ApiClient& a) { return a.createActivityRule({}, {}, 42, "figma"); },
            "POST", "/api/activity/rules", {}, R"({"value":"figma","ticketId":42})");
        // The arguments are project, tenant, ticket and value, but the body starts with the value
        // and puts the tenant before the project. Distinct numbers make a mix-up of the two ids
        // visible.
        row("createActivityRule key order", [](ApiClient& a) { return a.createActivityRule(1, 2, {}, "x"); }, "POST",
            "/api/activity/rules", {}, R"({"value":"x","tenantId":2,"projectId":1})");
        row("syncActivityEvents",
            [](ApiClient& a) {
                // The events are the first argument but the host name is the first key in the
                // body. The null inside an event is passed on untouched.
                return a.syncActivityEvents(parsed(R"([{"bucket":"afk","afkStatus":null}])"), "desk-01");
            },
            "POST", "/api/activity/events", {}, R"({"hostname":"desk-01","events":[{"bucket":"afk","afkStatus":null}]})");
    }

    // Runs one row: prepares a reply of the right shape, performs the call, then compares the
    // recorded request with the expected bytes.
    void wire()
    {
        QFETCH(Call, call);
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, query);
        QFETCH(QByteArray, body);
        QFETCH(bool, auth);

        // Answers every shape the methods read: lists where a list is expected, else an object.
        const bool listReply = path == "/api/users" && method == "GET";
        // Looks only at the path. The GET check follows where the reply is chosen, so creating a
        // tenant on the same path still gets an object back.
        const bool arrayEndpoint = listReply || path.endsWith("/agent-notes") || path == "/api/tenants"
                                   || path == "/api/maintenance/assets";
        // Has to be set before the call runs, since the client reads this reply while the call is
        // being awaited.
        server->setDefault(FakeResponse::json(
            200, arrayEndpoint && method == "GET" ? "[]"
                 : path == "/api/login" && body.contains("code") ? R"({"token":"t","user":{}})"
                                                                  : "{}"));
        // The stored function is called only now, with the client that init() made for this row.
        // It returns once the reply has been processed, so the request is on record below.
        runUntilDone(call(*api));

        // Catches extra or repeated requests, and a failure here returns before first() could be
        // called on an empty list.
        QCOMPARE(server->requests().size(), 1);
        const RecordedRequest& r = server->requests().first();
        QCOMPARE(r.method, method);
        QCOMPARE(r.path, path);
        QCOMPARE(r.query, query);
        QCOMPARE(r.body, body);
        // Expected on every row, so also on GET and DELETE requests that have no body.
        QCOMPARE(r.header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(r.header("Accept"), QByteArray("application/json"));
        if (auth)
            QCOMPARE(r.header("Authorization"), QByteArray("Bearer tok-123"));
        else
            QVERIFY(!r.hasHeader("Authorization"));
    }

    void verifyLoginCodeSendsNoTokenAndChecksTheReply()
    {
        // Queued before the call so that this reply, and not the server's default, answers it.
        server->enqueue(FakeResponse::json(200, R"({"token":"new","user":{"id":1,"email":"a@b.it"}})"));
        const Json reply = runUntilDone(api->verifyLoginCode("a@b.it", "123456"));
        QCOMPARE(reply["token"].get<std::string>(), std::string("new"));
        const RecordedRequest& r = server->requests().first();
        QCOMPARE(r.path, QByteArray("/api/login"));
        QCOMPARE(r.body, QByteArray(R"({"email":"a@b.it","code":"123456"})"));
        // init() has stored a token, so its absence here shows that the method leaves it out on
        // purpose and not for lack of one.
        QVERIFY(!r.hasHeader("Authorization"));

        // The same reply without its token. The method must throw JsonError instead of handing an
        // incomplete login to the caller.
        server->enqueue(FakeResponse::json(200, R"({"user":{"id":1,"email":"a@b.it"}})"));
        QVERIFY_THROWS_EXCEPTION(JsonError, runUntilDone(api->verifyLoginCode("a@b.it", "123456")));
    }

    void withoutStoredTokenNoAuthorizationHeader()
    {
        // Undoes the save made by init() after the client was built, so the header has to depend
        // on what the storage holds now. The request itself must still go out.
        runUntilDone(storage->clear());
        runUntilDone(api->getTicket(1));
        QVERIFY(!server->requests().first().hasHeader("Authorization"));
        QCOMPARE(server->requests().first().path, QByteArray("/api/tickets/1"));
    }

    void tokenIsReadAtEachCall()
    {
        runUntilDone(api->getDashboard());
        // The same client stays in use while the token changes between two identical calls. A
        // client that kept the first token in memory would send it again and fail the last
        // comparison.
        runUntilDone(storage->saveToken("second"));
        runUntilDone(api->getDashboard());
        // Requests are recorded in the order they arrive, so index 0 belongs to the call made
        // before the token was replaced.
        QCOMPARE(server->requests().at(0).header("Authorization"), QByteArray("Bearer tok-123"));
        QCOMPARE(server->requests().at(1).header("Authorization"), QByteArray("Bearer second"));
    }
};

// Starts a core application without a GUI: the event loop needed for networking is there, but no
// display is required.
QTEST_GUILESS_MAIN(TestApiContract)
#include "test_api_contract.moc"
