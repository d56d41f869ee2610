// Customers and suppliers: the record routes every family shares, run
// against both families.
#include "db_file.h"
#include "server_process.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

using namespace testing_server;

namespace {

// Runs the same tests against both entries of kFamilies, with paths, list keys, error nouns and
// table names taken from the Family parameter so that no test body has to name a family. The
// fixture owns a server process and signs in as kAdmin before each test. Its create() and list()
// send a request, check the status and hand back the JSON body, while tests of refusals talk to
// the server directly. Where a reply cannot show what became of the contact rows, a test opens the
// server's database through DbFile and counts them.
struct Family {
    std::string path;          // "/api/customers"
    std::string listKey;       // "customers"
    std::string noun;          // "Customer"
    std::string extraKey;      // a text field only this family has
    std::string contactTable;  // where its contacts are kept
    // The column of contactTable that holds the owning record's id. Tests join both names into SQL
    // text as they are, so they must be plain identifiers.
    std::string parentColumn;
};

// Values are positional, in the order of Family's members. An entry added here runs through the
// whole suite, so its extraKey must name a text field.
const Family kFamilies[] = {
    {"/api/customers", "customers", "Customer", "location", "customer_contacts", "customer_id"},
    {"/api/suppliers", "suppliers", "Supplier", "category", "supplier_contacts", "supplier_id"},
};

// The id goes through a typed read, so an id that is a string or null throws here instead of
// ending up in a path.
std::string idOf(const Json& record)
{
    return std::to_string(record["id"].get<long long>());
}

// A set forgets order and duplicates: comparing with it tells which names came back, not how often
// or in what order.
std::set<std::string> names(const Json& list)
{
    std::set<std::string> out;
    for (const auto& r : list)
        out.insert(r["name"].get<std::string>());
    return out;
}

// GoogleTest builds a new fixture for each test and family, so each run has its own server process
// and admin session.
class Records : public ::testing::TestWithParam<Family> {
protected:
    void SetUp() override { admin = server.signIn(kAdmin); }

    const Family& family() const { return GetParam(); }
    // For a customer with id 7 this gives "/api/customers/7".
    std::string item(const Json& record) const { return family().path + "/" + idOf(record); }

    // Uses EXPECT because ASSERT macros cannot be used in a function that returns a value. After a
    // refusal the test therefore goes on, with the error body as its record.
    Json create(const Json& body)
    {
        const Reply r = server.post(family().path, admin, body);
        EXPECT_EQ(r.status, 201) << r.raw;
        return r.body;
    }

    // The query replaces the default instead of adding to it. 100 is the largest limit the route
    // takes (101 is refused further down), so a test that treats the default list as complete
    // needs the family to have at most 100 records.
    Json list(const std::string& query = "limit=100")
    {
        const Reply r = server.get(family().path + "?" + query, admin);
        EXPECT_EQ(r.status, 200) << query << ": " << r.raw;
        EXPECT_TRUE(r.body.contains(family().listKey)) << r.raw;
        return r.body;
    }

    // Each odd value exercises one rule: the padded name is trimmed, the empty website becomes
    // null, the second contact holds nothing but blanks and is dropped, the third survives on its
    // notes alone. Three contacts go in and two come back.
    Json fullBody() const
    {
        return Json{{"name", "  Nordica Impianti  "},
                    {family().extraKey, "Trento"},
                    {"email", "info@nordica.example"},
                    {"phone", "+39 0461 555 010"},
                    {"website", ""},
                    {"vat", "IT00011122233"},
                    {"tenantId", 1},
                    {"contacts",
                     Json::array({Json{{"label", "Office"}, {"name", " Sara "}, {"role", "Admin"}, {"phone", nullptr},
                                       {"email", "sara@nordica.example"}, {"notes", nullptr}},
                                  Json{{"label", " "}, {"name", ""}, {"role", nullptr}, {"phone", nullptr},
                                       {"email", nullptr}, {"notes", "  "}},
                                  Json{{"label", nullptr}, {"name", nullptr}, {"role", nullptr}, {"phone", nullptr},
                                       {"email", nullptr}, {"notes", "Only a note"}}})}};
    }

    ServerProcess server;
    std::string admin;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Family's namespace.
// Without it a failure would print the struct as raw bytes.
void PrintTo(const Family& family, std::ostream* os)
{
    *os << family.path;
}

// Test names may hold only letters, digits and underscores and must be unique within the suite,
// which rules out the path with its slashes but suits the list key.
std::string familyName(const ::testing::TestParamInfo<Family>& info)
{
    return info.param.listKey;
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Families, Records, ::testing::ValuesIn(kFamilies), familyName);

TEST_P(Records, CustomerRoleIsRefusedOnEveryRoute)
{
    const std::string anna = server.signIn(kAnna);
    // The whole list is kept, so the comparison at the end shows that the refused POST, PATCH and
    // DELETE left no trace.
    const Json before = list();
    const Json first = before[family().listKey][0];
    // For an admin the unknown id would give 404 and the malformed body 400. Getting 403 for both
    // shows that the role is checked before the record is looked up or the body parsed, so the
    // answer does not tell whether a record exists.
    const struct {
        std::string method, path, body;
    } cases[] = {
        {"GET", family().path, ""},
        {"GET", family().path + "?q=a&tenantId=1&page=1&limit=30", ""},
        {"GET", item(first), ""},
        {"GET", family().path + "/999999", ""},
        {"POST", family().path, R"({"name":"Intruder"})"},
        {"POST", family().path, "not json"},
        {"PATCH", item(first), R"({"name":"Renamed","contacts":[]})"},
        {"DELETE", item(first), ""},
    };
    for (const auto& c : cases) {
        const Reply r = server.call(c.method, c.path, anna, c.body);
        EXPECT_EQ(r.status, 403) << c.method << " " << c.path << " " << r.raw;
        EXPECT_EQ(r.body, Json({{"error", "Forbidden"}})) << c.method << " " << c.path;
    }
    EXPECT_EQ(list(), before);
}

TEST_P(Records, CreatedRecordComesBackWhole)
{
    const Json created = create(fullBody());
    EXPECT_TRUE(created["id"].is_number_integer());
    EXPECT_EQ(created["name"], "Nordica Impianti");
    EXPECT_EQ(created[family().extraKey], "Trento");
    EXPECT_TRUE(created["website"].is_null()) << "an empty text is stored as null";
    EXPECT_EQ(created["tenantId"], 1);
    // regex_match has to cover the whole string, so the time needs exactly three decimals and the
    // final Z.
    EXPECT_TRUE(std::regex_match(created["createdAt"].get<std::string>(),
                                 std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)")))
        << created["createdAt"];
    // The blank contact is left out; the others keep their order, trimmed.
    const Json& contacts = created["contacts"];
    // An ASSERT, since the lines below index both contacts.
    ASSERT_EQ(contacts.size(), 2u) << contacts;
    EXPECT_EQ(contacts[0]["name"], "Sara");
    EXPECT_EQ(contacts[0]["email"], "sara@nordica.example");
    EXPECT_TRUE(contacts[0]["phone"].is_null());
    EXPECT_EQ(contacts[1]["notes"], "Only a note");
    // Notes is missing from these keys because it is the one field the third contact filled in.
    for (const char* key : {"label", "name", "role", "phone", "email"})
        EXPECT_TRUE(contacts[1][key].is_null()) << key;
    for (const auto& c : contacts)
        EXPECT_TRUE(c["id"].is_number_integer());

    const Reply read = server.get(item(created), admin);
    ASSERT_EQ(read.status, 200) << read.raw;
    EXPECT_EQ(read.body, created);
    // Comparing with a one-element array checks two things: the search finds nothing else, and a
    // list entry has the same shape as a single read, contacts included.
    const Json found = list("q=Nordica");
    EXPECT_EQ(found[family().listKey], Json::array({created}));
}

TEST_P(Records, PatchChangesOnlyWhatItNames)
{
    const Json created = create(fullBody());
    const Reply cleared = server.patch(item(created), admin, Json{{"phone", nullptr}, {family().extraKey, "Bolzano"}});
    ASSERT_EQ(cleared.status, 200) << cleared.raw;
    // Starting from a copy of the created record makes the comparison cover each field the patch
    // did not name, down to the contacts' ids.
    Json expected = created;
    expected["phone"] = nullptr;
    expected[family().extraKey] = "Bolzano";
    EXPECT_EQ(cleared.body, expected) << "absent keys, contacts included, stay as they were";

    // Keys the record does not take, and those the server sets, are ignored.
    const Reply ignored = server.patch(item(created), admin,
                                       Json{{"id", 999999}, {"createdAt", "2000-01-01T00:00:00Z"}, {"bogus", true},
                                            {"_count", Json::object()}});
    ASSERT_EQ(ignored.status, 200) << ignored.raw;
    EXPECT_EQ(ignored.body, expected);

    // An update's contacts replace the whole list.
    const Reply replaced =
        server.patch(item(created), admin, Json{{"contacts", Json::array({Json{{"name", "Nuovo"}, {"id", 1}}})}});
    ASSERT_EQ(replaced.status, 200) << replaced.raw;
    ASSERT_EQ(replaced.body["contacts"].size(), 1u);
    EXPECT_EQ(replaced.body["contacts"][0]["name"], "Nuovo");
    DbFile db(server.dataDir());
    // The reply could hide leftover rows. Counting them in the table shows that the two earlier
    // contacts were deleted and not merely left out.
    EXPECT_EQ(db.rows("SELECT COUNT(*) AS n FROM " + family().contactTable + " WHERE " + family().parentColumn + " = "
                      + idOf(created))[0]["n"],
              1);
    // Null means different things here: for contacts it empties the list, which comes back as []
    // and not null, while tenantId really becomes null.
    const Reply emptied = server.patch(item(created), admin, Json{{"contacts", nullptr}, {"tenantId", nullptr}});
    ASSERT_EQ(emptied.status, 200) << emptied.raw;
    EXPECT_EQ(emptied.body["contacts"], Json::array());
    EXPECT_TRUE(emptied.body["tenantId"].is_null());

    // A required field cannot be cleared; the refused change leaves the record alone.
    for (const Json& body : {Json{{"name", nullptr}, {"email", nullptr}}, Json{{"name", "   "}, {"email", nullptr}}}) {
        // Both bodies also clear the email, which is still set at this point. A change applied
        // halfway would therefore show up in the comparison after the loop.
        const Reply refused = server.patch(item(created), admin, body);
        EXPECT_EQ(refused.status, 400) << body;
        EXPECT_EQ(refused.body["error"], "Name is required");
    }
    EXPECT_EQ(server.get(item(created), admin).body, emptied.body);
    EXPECT_EQ(server.patch(family().path + "/999999", admin, Json{{"name", "x"}}).body["error"],
              family().noun + " not found");
}

TEST_P(Records, ReferencedTenantMustExist)
{
    const Json created = create(Json{{"name", "Tenant check"}});
    // Taken after the create above, so that the refused POSTs alone could alter it.
    const long long total = list()["total"];
    // Two kinds of error are told apart: 999999 has the right type but names no tenant, while "1"
    // and 1.5 fail on type before any tenant matters. Each kind is tried on create and on update.
    const struct {
        std::string method, path;
        Json body;
        std::string error;
    } cases[] = {
        {"POST", family().path, {{"name", "x"}, {"tenantId", 999999}}, "Unknown tenant 999999"},
        {"PATCH", item(created), {{"tenantId", 999999}}, "Unknown tenant 999999"},
        {"POST", family().path, {{"name", "x"}, {"tenantId", "1"}}, "\"tenantId\" must be an integer id or null"},
        {"PATCH", item(created), {{"tenantId", 1.5}}, "\"tenantId\" must be an integer id or null"},
    };
    for (const auto& c : cases) {
        const Reply r = server.call(c.method, c.path, admin, c.body.dump());
        EXPECT_EQ(r.status, 400) << c.method << " " << c.body;
        EXPECT_EQ(r.body, Json({{"error", c.error}})) << c.method << " " << c.body;
    }
    EXPECT_EQ(list()["total"], total);
    EXPECT_TRUE(server.get(item(created), admin).body["tenantId"].is_null());
}

TEST_P(Records, RefusedBodiesSayWhyAndStoreNothing)
{
    const long long total = list()["total"];
    DbFile db(server.dataDir());
    // Contacts are counted in the table because the list's total would not reveal contact rows
    // stored for a record that was then refused.
    const std::string countContacts = "SELECT COUNT(*) AS n FROM " + family().contactTable;
    const Json contacts = db.rows(countContacts);
    Json tooMany = Json::array();
    // 101 contacts is one more than allowed, just as the 201-character name below is one over its
    // limit of 200.
    for (int i = 0; i < 101; ++i)
        tooMany.push_back(Json{{"name", "c" + std::to_string(i)}});
    // Bodies are kept as text so that malformed JSON can be sent too. In the case with two
    // contacts the first is valid, which checks that a later bad one still refuses the whole
    // record.
    const struct {
        std::string body, error;
    } cases[] = {
        {"{}", "Name is required"},
        {R"({"name":""})", "Name is required"},
        {R"({"name":5})", "\"name\" must be a string or null"},
        {Json{{"name", std::string(201, 'n')}}.dump(), "Name is too long (at most 200 characters)"},
        {R"({"name":"x","email":[]})", "\"email\" must be a string or null"},
        {R"({"name":"x","contacts":{}})", "\"contacts\" must be an array or null"},
        {R"({"name":"x","contacts":["a"]})", "Each of \"contacts\" must be an object"},
        {R"({"name":"x","contacts":[{"name":"ok"},{"phone":7}]})", "\"phone\" must be a string or null"},
        {Json{{"name", "x"}, {"contacts", tooMany}}.dump(), "Contacts: at most 100 allowed"},
        {"[]", "Request body must be a JSON object"},
        {"{\"name\":", "Request body is not valid JSON"},
    };
    for (const auto& c : cases) {
        const Reply r = server.call("POST", family().path, admin, c.body);
        // The failure message is cut to 80 characters because the body with 101 contacts is long.
        EXPECT_EQ(r.status, 400) << c.body.substr(0, 80);
        EXPECT_EQ(r.body, Json({{"error", c.error}})) << c.body.substr(0, 80);
    }
    EXPECT_EQ(list()["total"], total);
    EXPECT_EQ(db.rows(countContacts), contacts);
}

TEST_P(Records, SearchTreatsSqlMetacharactersAsText)
{
    // The quote and bracket would close a quoted argument if the text were pasted into a
    // statement, and the trailing dashes would comment out the rest.
    const std::string injection = "Robert\"); DROP TABLE " + family().listKey + "; --";
    const std::vector<std::string> stored = {"100% Cotton", "Under_score Ltd", "O'Brien & Sons", injection,
                                             "Back\\slash Srl", "Plain Name"};
    for (const auto& name : stored)
        create(Json{{"name", name}});
    // A wildcard reading would give other results: "%" and "_" would match "Plain Name" as well,
    // and "%_'" would match "O'Brien & Sons", where one character stands before the quote. Read as
    // text, "%_'" occurs in no name, so nothing is found.
    const struct {
        std::string q;
        std::set<std::string> found;
    } cases[] = {
        {"%", {"100% Cotton"}},
        {"0%", {"100% Cotton"}},
        {"_", {"Under_score Ltd"}},
        {"'", {"O'Brien & Sons"}},
        {"\"); DROP TABLE", {injection}},
        {"\\", {"Back\\slash Srl"}},
        {"cOtToN", {"100% Cotton"}},
        {"%_'", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(names(list("limit=100&q=" + urlEncode(c.q))[family().listKey]), c.found) << c.q;
    // All the names must still be listed, which also shows that the table outlived both storing
    // and searching the DROP TABLE text.
    const Json all = list();
    for (const auto& name : stored)
        EXPECT_TRUE(names(all[family().listKey]).count(name)) << name;
}

TEST_P(Records, ListsFilterByTenantAndPage)
{
    const Json byTenant = list("tenantId=1&limit=100");
    ASSERT_FALSE(byTenant[family().listKey].empty()) << "the demo data gives tenant 1 some";
    for (const auto& r : byTenant[family().listKey])
        EXPECT_EQ(r["tenantId"], 1);
    // The total counts all matches and the array holds one page, so the two agree only while
    // tenant 1 has at most 100 records.
    EXPECT_EQ(byTenant["total"], byTenant[family().listKey].size());

    // Nothing found still names the list.
    for (const std::string& query : {std::string("tenantId=999999"), "q=" + urlEncode("no such name at all")}) {
        const Json none = list(query);
        EXPECT_EQ(none[family().listKey], Json::array()) << query;
        EXPECT_EQ(none["total"], 0) << query;
    }

    const Json all = list();
    std::vector<std::string> ordered;
    for (const auto& r : all[family().listKey])
        ordered.push_back(r["name"]);
    // The strings are taken by value because the comparison lowercases them in place. The cast to
    // unsigned char is needed since tolower is undefined for negative values, which bytes outside
    // ASCII can have.
    EXPECT_TRUE(std::is_sorted(ordered.begin(), ordered.end(), [](std::string a, std::string b) {
        for (auto* s : {&a, &b})
            for (char& c : *s)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return a < b;
    })) << "by name, whatever the letter case";
    const Json first = list("page=1&limit=2");
    const Json second = list("page=2&limit=2");
    ASSERT_EQ(first[family().listKey].size(), 2u);
    EXPECT_EQ(first["total"], all["total"]);
    // Adding 1 before halving rounds up: 5 records make 3 pages, 4 make 2.
    EXPECT_EQ(first["totalPages"], (all["total"].get<long long>() + 1) / 2);
    // With two records a page, page 2 starts at index 2 of the full list. This holds only if both
    // requests sort alike.
    EXPECT_EQ(second[family().listKey][0], all[family().listKey][2]);

    // Values out of range are refused, not clamped to the nearest allowed one.
    for (const std::string query : {"limit=0", "limit=101", "page=0", "page=x", "tenantId=abc"})
        EXPECT_EQ(server.get(family().path + "?" + query, admin).status, 400) << query;
}

TEST_P(Records, DeleteAnswersWithJsonAndForgetsTheRecord)
{
    const Json created = create(fullBody());
    const Reply deleted = server.del(item(created), admin);
    ASSERT_EQ(deleted.status, 200) << deleted.raw;
    EXPECT_EQ(deleted.body, Json({{"ok", true}, {"id", created["id"]}}));
    // The braces evaluate from left to right after the delete: a read, a second delete and an id
    // that is no number. All three must give the same 404.
    for (const Reply& r : {server.get(item(created), admin), server.del(item(created), admin),
                           server.get(family().path + "/abc", admin)}) {
        EXPECT_EQ(r.status, 404);
        EXPECT_EQ(r.body, Json({{"error", family().noun + " not found"}}));
    }
    DbFile db(server.dataDir());
    // The contact rows have to go with their record, and only the table can show that.
    EXPECT_EQ(db.rows("SELECT COUNT(*) AS n FROM " + family().contactTable + " WHERE " + family().parentColumn + " = "
                      + idOf(created))[0]["n"],
              0);
}
