// The activity figures: tracked, active and idle time out of small hand-made
// event sets, what the time is attributed to, keyword rules, work-log
// suggestions, and the demo week of the seeded administrator.
#include "db_file.h"
#include "server_process.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>

using namespace testing_server;

namespace {

// Day D of January 2024 at 09:00 UTC plus MINUTES.
std::string at(int day, int minutes)
{
    char text[64];
    // Hours are not carried into the next day, so MINUTES has to stay between 0 and 899: 95 gives
    // 10:35, while 900 would give hour 24.
    std::snprintf(text, sizeof text, "2024-01-%02dT%02d:%02d:00.000Z", day, 9 + minutes / 60, minutes % 60);
    return text;
}

// The duration comes from the same two bounds as the times, so the three fields agree: 0 to 10 is
// 09:00 to 09:10 and 600 seconds. No tenant, project, ticket or category is sent; the tests look
// at what the server fills in.
Json window(int day, int from, int to, const std::string& app, const std::string& title)
{
    return Json{{"bucket", "window"}, {"app", app}, {"title", title}, {"startedAt", at(day, from)},
                {"endedAt", at(day, to)}, {"durationSec", (to - from) * 60}};
}

// The default marks time away from the desk. Passing "not-afk" makes the same kind of event for
// time at the desk, which must not count as idle.
Json afk(int day, int from, int to, const std::string& status = "afk")
{
    return Json{{"bucket", "afk"}, {"afkStatus", status}, {"startedAt", at(day, from)}, {"endedAt", at(day, to)},
                {"durationSec", (to - from) * 60}};
}

// The bounds go in as given and are not checked here, so the refusal cases can also pass a bad
// word, an empty range or a reversed one.
std::string range(const std::string& from, const std::string& to)
{
    return "?from=" + urlEncode(from) + "&to=" + urlEncode(to);
}

// Day bars and suggestions follow the server's local days; these tests use UTC's.
const bool kUtc = (setenv("TZ", "UTC", 1), tzset(), true);

// GoogleTest builds a new fixture object for each test, and with it a new server member. The tests
// rely on that: many reuse day 2 and expect figures and counts made of their own uploads alone.
// Within one test, everything uploaded or ruled stays for the steps that follow.
class ActivityAnalytics : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The constant is true by construction; what matters is its side effect. The zone is set
        // during static initialization, before any fixture and its server member exist.
        ASSERT_TRUE(kUtc);
        // The second administrator: no demo activity and no rules of their own.
        marco = server.signIn(kAdmin2);
        const Json tenants = db().rows("SELECT id, url FROM tenants ORDER BY id");
        // The slug is the tenant's url column. AttributionPrecedence looks tenants up here instead
        // of relying on fixed ids.
        for (const Json& t : tenants)
            tenantBySlug[t["url"].get<std::string>()] = t["id"];
    }

    // Each call opens the database file in the server's data directory anew, so a test can read
    // stored rows that the API replies do not show, while the server is in use.
    DbFile db() const { return DbFile(server.dataDir()); }

    // An ASSERT in a helper only leaves the helper; the test itself goes on, with a failure
    // recorded. Requiring zero skipped events means that a wrong figure later on cannot come from
    // an event dropped at upload.
    void upload(const Json& events, const std::string& host = "desk-01")
    {
        const Reply r = server.post("/api/activity/events", marco, Json{{"hostname", host}, {"events", events}});
        ASSERT_EQ(r.status, 200) << r.raw;
        ASSERT_EQ(r.body["skipped"], 0) << r.raw;
    }

    // EXPECT is used because GoogleTest's ASSERT macros return without a value and do not compile
    // in a function that returns one. After a failed request the caller therefore still gets the
    // body and goes on.
    Json summary(const std::string& from, const std::string& to)
    {
        const Reply r = server.get("/api/activity/summary" + range(from, to), marco);
        EXPECT_EQ(r.status, 200) << r.raw;
        return r.body;
    }

    Json suggestions(const std::string& from, const std::string& to)
    {
        const Reply r = server.get("/api/activity/worklog-suggestions" + range(from, to), marco);
        EXPECT_EQ(r.status, 200) << r.raw;
        return r.body["suggestions"];
    }

    // Hands back the whole reply unchecked, since callers expect 201 in some places and 400 in
    // others.
    Reply rule(const Json& body) { return server.post("/api/activity/rules", marco, body); }

    // The attribution stored on Marco's window event titled TITLE: [tenant, project, ticket, category].
    Json attribution(const std::string& title)
    {
        // The title becomes part of the SQL text as it is, so test titles must not contain a
        // single quote. The join on the e-mail keeps other people's events with the same title
        // out.
        const Json rows = db().rows("SELECT e.tenant_id, e.project_id, e.ticket_id, e.category FROM activity_events e "
                                    "JOIN users u ON u.id = e.user_id WHERE u.email = '" + kAdmin2 + "' AND e.title = '" +
                                    title + "'");
        // A title must belong to exactly one event. With none or several, the result is an object
        // holding the row count, which equals no expected array and shows the count in the failure
        // message.
        if (rows.size() != 1)
            return Json{{"rows", rows.size()}};
        // Callers depend on this order: they read the project at index 1 and the category at index
        // 3, and AttributionPrecedence removes index 3 to compare the rest.
        return Json::array({rows[0]["tenant_id"], rows[0]["project_id"], rows[0]["ticket_id"], rows[0]["category"]});
    }

    ServerProcess server;
    // What signIn returned for the second administrator; the helpers pass it along with their
    // requests.
    std::string marco;
    std::map<std::string, long long> tenantBySlug;
};

}  // namespace

// Each case on a day of its own, asked for with its own range.
TEST_F(ActivityAnalytics, TrackedActiveAndIdleTime)
{
    struct Case {
        const char* name;
        Json events;
        int from, to;  // the range, minutes after 09:00
        long long tracked, active, idle;  // seconds
    };
    // In each row active plus idle equals tracked, because away time counts only where a window is
    // open. The cut range shows all three: the window 0 to 30 within 2 to 20 leaves 18 minutes, or
    // 1080 s; the away period 0 to 5 leaves 2 to 5, or 180 s; 900 s remain active. A single event
    // is wrapped in Json::array because braces around one Json value can be taken as a copy of it
    // instead of a list of one.
    const std::vector<Case> cases = {
        {"one window", Json::array({window(2, 0, 10, "Code", "a")}), 0, 60, 600, 600, 0},
        {"overlapping windows count once", {window(3, 0, 10, "Code", "a"), window(3, 5, 20, "firefox", "b")}, 0, 60, 1200,
         1200, 0},
        {"gaps are not tracked", {window(4, 0, 10, "Code", "a"), window(4, 20, 30, "Code", "b")}, 0, 60, 1200, 1200, 0},
        {"away inside a window is idle", {window(5, 0, 30, "Code", "a"), afk(5, 10, 20)}, 0, 60, 1800, 1200, 600},
        {"away with no window open is nothing", {window(8, 0, 10, "Code", "a"), afk(8, 10, 40)}, 0, 60, 600, 600, 0},
        {"not-afk is active", {window(9, 0, 10, "Code", "a"), afk(9, 0, 10, "not-afk")}, 0, 60, 600, 600, 0},
        {"overlapping away periods count once", {window(10, 0, 30, "Code", "a"), afk(10, 0, 10), afk(10, 5, 15)}, 0, 60,
         1800, 900, 900},
        {"the range cuts both ends", {window(11, 0, 30, "Code", "a"), afk(11, 0, 5)}, 2, 20, 1080, 900, 180},
        {"nothing in the range", Json::array({window(12, 0, 30, "Code", "a")}), 40, 60, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        upload(c.events);
        // The day is read back from the first event, "2024-01-11T..." giving 11, so every case
        // needs at least one event and all its events on that day. The cases share one server; two
        // on the same day would add to each other's figures.
        const int day = std::stoi(c.events[0]["startedAt"].get<std::string>().substr(8, 2));
        const Json s = summary(at(day, c.from), at(day, c.to));
        EXPECT_EQ(s["totals"], (Json{{"trackedSec", c.tracked}, {"activeSec", c.active}, {"idleSec", c.idle}}));
        // The range comes back in the same form that at() writes, with milliseconds and Z, so the
        // texts can be compared directly.
        EXPECT_EQ(s["range"], (Json{{"from", at(day, c.from)}, {"to", at(day, c.to)}}));
    }
}

// Overlapping windows: the overlap goes to the one that began last; idle time to nobody.
TEST_F(ActivityAnalytics, BreakdownGivesOverlapsToTheNewestWindow)
{
    // firefox begins at 10, later than main.cpp, and takes 10 to 15; main.cpp keeps 15 of its 20
    // minutes, or 900 s. The away period takes the last 5 of util.h's 10 minutes, leaving 300 s.
    // Code therefore totals 1200 s.
    upload({window(2, 0, 20, "Code", "main.cpp"), window(2, 10, 15, "firefox", "docs"), window(2, 20, 30, "Code", "util.h"),
            afk(2, 25, 30)});
    const Reply r = server.get("/api/activity/breakdown" + range(at(2, 0), at(2, 60)), marco);
    ASSERT_EQ(r.status, 200) << r.raw;
    EXPECT_EQ(r.body["apps"], Json::parse(R"([
        {"app":"Code","seconds":1200,"titles":[{"title":"main.cpp","seconds":900},{"title":"util.h","seconds":300}]},
        {"app":"firefox","seconds":300,"titles":[{"title":"docs","seconds":300}]}])"));
}

TEST_F(ActivityAnalytics, BreakdownIsSortedAndCapped)
{
    Json events = Json::array();
    // Each window starts 10 minutes after the one before and lasts 1 to 6 minutes, so none
    // overlap. i / 10 is a whole-number division: app0 to app9 get 1 minute, app50 to app54 get 6
    // minutes each, which is the 360 s expected at the top.
    for (int i = 0; i < 55; ++i)  // app 54 has the most time
        events.push_back(window(2, i * 10, i * 10 + 1 + i / 10, "app" + std::to_string(i), "t"));
    // Thirty titles of one minute each in a single application, on another day so that the two
    // caps are tested apart.
    for (int i = 0; i < 30; ++i)
        events.push_back(window(3, i * 2, i * 2 + 1, "Code", "file" + std::to_string(i)));
    upload(events);
    Reply r = server.get("/api/activity/breakdown" + range(at(2, 0), at(2, 600)), marco);
    ASSERT_EQ(r.status, 200) << r.raw;
    // 55 applications were uploaded, so five of them must be missing from the list.
    ASSERT_EQ(r.body["apps"].size(), 50u);
    EXPECT_EQ(r.body["apps"][0]["app"], "app50");  // five apps share the top, by name
    EXPECT_EQ(r.body["apps"][0]["seconds"], 360);
    for (std::size_t i = 1; i < r.body["apps"].size(); ++i)
        EXPECT_GE(r.body["apps"][i - 1]["seconds"], r.body["apps"][i]["seconds"]);
    r = server.get("/api/activity/breakdown" + range(at(3, 0), at(3, 60)), marco);
    ASSERT_EQ(r.body["apps"].size(), 1u);
    // The application's total covers all 30 titles, 30 x 60 s, although only 25 are listed; the
    // listed titles alone would add up to 1500 s.
    EXPECT_EQ(r.body["apps"][0]["seconds"], 1800);
    EXPECT_EQ(r.body["apps"][0]["titles"].size(), 25u);
}

TEST_F(ActivityAnalytics, EveryDayOfTheRangeIsListed)
{
    // Day bars hold active time: day 2 has 30 minutes less 10 away, or 1200 s. Day 4 has 15
    // minutes, or 900 s, and ends before the range does at noon.
    upload({window(2, 0, 30, "Code", "a"), afk(2, 0, 10), window(4, 0, 15, "Code", "b")});
    // The range starts and ends at noon, so the first and last days are listed although only half
    // of each is inside. Days without events appear with zero instead of being left out.
    const Json s = summary("2024-01-01T12:00:00.000Z", "2024-01-04T12:00:00.000Z");
    EXPECT_EQ(s["byDay"], Json::parse(R"([{"day":"2024-01-01","seconds":0},{"day":"2024-01-02","seconds":1200},
        {"day":"2024-01-03","seconds":0},{"day":"2024-01-04","seconds":900}])"));
    // A range that ends at midnight does not list the day that begins there.
    EXPECT_EQ(summary("2024-01-02T00:00:00.000Z", "2024-01-03T00:00:00.000Z")["byDay"].size(), 1u);
}

TEST_F(ActivityAnalytics, RangesThatAreRefused)
{
    struct Case {
        const char* name;
        std::string query;
        std::string error;
    };
    // January, February and March 2024 have 31 + 29 + 31 = 91 days, so 1 January to 2 April is 92
    // days and to 3 April is 93.
    const std::vector<Case> cases = {
        {"no range", "", "\"from\" and \"to\" are required (ISO-8601 date-times)"},
        {"no end", "?from=2024-01-01T00:00:00Z", "\"from\" and \"to\" are required (ISO-8601 date-times)"},
        {"not a time", range("yesterday", "2024-01-02T00:00:00Z"), "\"from\" is not an ISO-8601 date-time"},
        {"empty", range("2024-01-02T00:00:00Z", "2024-01-02T00:00:00Z"), "\"to\" must be later than \"from\""},
        {"reversed", range("2024-01-03T00:00:00Z", "2024-01-02T00:00:00Z"), "\"to\" must be later than \"from\""},
        {"93 days", range("2024-01-01T00:00:00Z", "2024-04-03T00:00:00Z"), "The range may span at most 92 days"},
    };
    // The three endpoints must refuse the same ranges with the same words, so every case runs
    // against each of them.
    for (const char* path : {"/api/activity/summary", "/api/activity/breakdown", "/api/activity/worklog-suggestions"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(path) + ": " + c.name);
            const Reply r = server.get(path + c.query, marco);
            EXPECT_EQ(r.status, 400);
            EXPECT_EQ(r.body["error"], c.error);
        }
        // Exactly 92 days is still accepted; the limit is inclusive.
        EXPECT_EQ(server.get(path + range("2024-01-01T00:00:00Z", "2024-04-02T00:00:00Z"), marco).status, 200);
    }
}

TEST_F(ActivityAnalytics, OnlyAdministratorsReadFigures)
{
    // Anna is signed in but is no administrator, which gives 403. The same request without a
    // session gives 401 further down.
    const std::string anna = server.signIn(kAnna);
    const std::string q = range(at(2, 0), at(2, 60));
    EXPECT_EQ(server.get("/api/activity/summary" + q, anna).status, 403);
    EXPECT_EQ(server.get("/api/activity/breakdown" + q, anna).status, 403);
    EXPECT_EQ(server.get("/api/activity/worklog-suggestions" + q, anna).status, 403);
    EXPECT_EQ(server.post("/api/activity/rules", anna, Json{{"value", "acme"}, {"tenantId", 1}}).status, 403);
    EXPECT_EQ(server.post("/api/activity/recategorize", anna, Json::object()).status, 403);
    EXPECT_EQ(server.get("/api/activity/summary" + q, "").status, 401);
    // Anyone uploads; one person's events never show in another's figures.
    ASSERT_EQ(server.post("/api/activity/events", anna, Json{{"hostname", "h"}, {"events", Json::array({window(2, 0, 10, "Code", "a")})}}).status,
              200);
    EXPECT_EQ(summary(at(2, 0), at(2, 60))["totals"]["trackedSec"], 0);
}

TEST_F(ActivityAnalytics, RulesAreChecked)
{
    // A project that exists, so that in the keyword cases the keyword is the only thing wrong.
    const long long project = db().rows("SELECT id FROM projects ORDER BY id LIMIT 1")[0]["id"];
    struct Case {
        const char* name;
        Json body;
        std::string error;
    };
    // The length is taken after trimming: " x " counts as one character. 101 is one past the upper
    // limit. An id that matches nothing is answered with 400 like the other mistakes, not with
    // 404.
    const std::vector<Case> cases = {
        {"one character", {{"value", " x "}, {"projectId", project}}, "The keyword must be 2 to 100 characters long"},
        {"too long", {{"value", std::string(101, 'k')}, {"projectId", project}}, "The keyword must be 2 to 100 characters long"},
        {"no keyword", {{"projectId", project}}, "The keyword must be 2 to 100 characters long"},
        {"no target", {{"value", "acme"}}, "Give exactly one of \"tenantId\", \"projectId\" and \"ticketId\""},
        {"two targets", {{"value", "acme"}, {"projectId", project}, {"tenantId", 1}},
         "Give exactly one of \"tenantId\", \"projectId\" and \"ticketId\""},
        {"a missing project", {{"value", "acme"}, {"projectId", 999999}}, "There is no project with id 999999"},
        {"a missing ticket", {{"value", "acme"}, {"ticketId", 999999}}, "There is no ticket with id 999999"},
        {"an id as text", {{"value", "acme"}, {"tenantId", "1"}}, "\"tenantId\" must be a positive integer id"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Reply r = rule(c.body);
        EXPECT_EQ(r.status, 400);
        EXPECT_EQ(r.body["error"], c.error);
    }
    // A target given as null counts as not given, so this body still has exactly one target. The
    // keyword loses its outer spaces but keeps its capitals.
    const Reply made = rule(Json{{"value", "  Release notes "}, {"projectId", project}, {"tenantId", nullptr}});
    ASSERT_EQ(made.status, 201) << made.raw;
    EXPECT_EQ(made.body["value"], "Release notes");
    EXPECT_EQ(made.body["projectId"], project);
    EXPECT_TRUE(made.body["tenantId"].is_null());
    EXPECT_TRUE(made.body["ticketId"].is_null());
    // Looks in the table as well, since the reply alone would not show that the trimmed keyword is
    // what was stored.
    EXPECT_EQ(db().rows("SELECT keyword FROM activity_rules WHERE keyword = 'Release notes'").size(), 1u);
}

// Keyword rules first (longest, then newest), then a ticket number, a project name, a tenant slug or name.
TEST_F(ActivityAnalytics, AttributionPrecedence)
{
    const Json projects = db().rows("SELECT id, name, tenant_id FROM projects ORDER BY id LIMIT 2");
    const Json tickets = db().rows("SELECT id, tenant_id FROM tickets ORDER BY id LIMIT 3");
    const long long borealis = tenantBySlug.at("borealis"), cobalto = tenantBySlug.at("cobalto");
    const Json p0 = projects[0], p1 = projects[1], t0 = tickets[0], t1 = tickets[1], t2 = tickets[2];
    const auto id = [](const Json& row) { return row["id"].get<long long>(); };
    // "corvane desktop" is longer than "Corvane" and must win where both match. The two spellings
    // of deploy have the same length and match regardless of case, so the order in which they are
    // made decides: the later one, for the second ticket, wins.
    ASSERT_EQ(rule({{"value", "Corvane"}, {"tenantId", borealis}}).status, 201);
    ASSERT_EQ(rule({{"value", "corvane desktop"}, {"projectId", id(p0)}}).status, 201);
    ASSERT_EQ(rule({{"value", "deploy"}, {"ticketId", id(t0)}}).status, 201);
    ASSERT_EQ(rule({{"value", "DEPLOY"}, {"ticketId", id(t1)}}).status, 201);  // newer, same length

    struct Case {
        std::string app, title;
        Json expected;  // tenant, project, ticket
    };
    // A rule or match on a project or ticket also brings that item's tenant, but a ticket does not
    // fill in a project. A title with both a ticket number and "deploy" goes to the rule's ticket,
    // not the numbered one. Where #999999 names no ticket, the next number in the title is used.
    const std::vector<Case> cases = {
        {"Code", "CORVANE DESKTOP - release", {p0["tenant_id"], id(p0), nullptr}},
        {"Code", "corvane website", {borealis, nullptr, nullptr}},
        {"Corvane Desktop", "untitled", {p0["tenant_id"], id(p0), nullptr}},  // the application's name counts too
        {"Terminal", "deploy.sh", {t1["tenant_id"], nullptr, id(t1)}},
        {"firefox", "Ticket #" + std::to_string(id(t2)) + " - deploy", {t1["tenant_id"], nullptr, id(t1)}},
        {"firefox", "Ticket #" + std::to_string(id(t2)) + " - Desk", {t2["tenant_id"], nullptr, id(t2)}},
        {"firefox", "Ticket #999999 and #" + std::to_string(id(t2)), {t2["tenant_id"], nullptr, id(t2)}},
        {"Code", "notes on " + p1["name"].get<std::string>(), {p1["tenant_id"], id(p1), nullptr}},
        {"thunderbird", "Mail from the borealis team", {borealis, nullptr, nullptr}},
        {"thunderbird", "Invoice Cobalto Studio", {cobalto, nullptr, nullptr}},
        {"Code", "scratch.txt", {nullptr, nullptr, nullptr}},
    };
    Json events = Json::array();
    // Case i takes minute i to i + 1, so no two overlap. The titles must all differ, because
    // attribution() finds an event by its title.
    for (std::size_t i = 0; i < cases.size(); ++i)
        events.push_back(window(2, int(i), int(i) + 1, cases[i].app, cases[i].title));
    // The rules have to be in place before this upload: attribution is stored with the event, and
    // a later rule would leave it as it is.
    upload(events);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        Json got = attribution(c.title);
        ASSERT_TRUE(got.is_array()) << got;
        // Drops the category, which has a test of its own, leaving tenant, project and ticket. The
        // assertion before it matters because without exactly one row the result is an object, not
        // an array.
        got.erase(3);
        EXPECT_EQ(got, c.expected);
    }
}

TEST_F(ActivityAnalytics, Categories)
{
    // Each title occurs once, as attribution() needs. The application may be empty; the event is
    // still accepted and lands in "Other".
    const std::vector<std::pair<std::pair<std::string, std::string>, std::string>> cases = {
        {{"Code", "main.cpp"}, "Development"},
        {{"gnome-terminal-server", "bash"}, "Development"},
        {{"firefox", "Pull requests · GitHub"}, "Development"},  // the title says more than the browser
        {{"firefox", "Weather"}, "Browsing"},
        {{"Slack", "general"}, "Communication"},
        {{"WINWORD.EXE", "Offer.docx"}, "Documents"},
        {{"1Password", "Vault"}, "Other"},  // words, not parts of words
        {{"Spotify", "Daily mix"}, "Entertainment"},
        {{"", "untitled"}, "Other"},
    };
    Json events = Json::array();
    for (std::size_t i = 0; i < cases.size(); ++i)
        events.push_back(window(2, int(i), int(i) + 1, cases[i].first.first, cases[i].first.second));
    upload(events);
    for (const auto& [event, category] : cases) {
        SCOPED_TRACE(event.first + " / " + event.second);
        EXPECT_EQ(attribution(event.second)[3], category);
    }
    const Json s = summary(at(2, 0), at(2, 60));
    // Three of the one-minute events are Development: the editor, the terminal and the GitHub
    // page. That makes 180 s, more than any other category here, so it must come first.
    EXPECT_EQ(s["byCategory"][0], (Json{{"category", "Development"}, {"seconds", 180}}));
}

// A new rule changes stored events only when they are recategorized; then the figures follow.
TEST_F(ActivityAnalytics, RecategorizeAfterANewRule)
{
    const Json project = db().rows("SELECT id, name, tenant_id FROM projects ORDER BY id LIMIT 1")[0];
    upload({window(2, 0, 30, "Code", "zeta-report.md"), window(2, 30, 40, "Code", "scratch")});
    EXPECT_EQ(attribution("zeta-report.md"), Json::array({nullptr, nullptr, nullptr, "Development"}));
    ASSERT_EQ(rule({{"value", "zeta"}, {"projectId", project["id"]}}).status, 201);
    // The rule exists now, yet the event stored before it still has no project.
    EXPECT_EQ(attribution("zeta-report.md")[1], nullptr);

    const Reply r = server.post("/api/activity/recategorize", marco, Json::object());
    ASSERT_EQ(r.status, 200) << r.raw;
    // Both events are counted although "zeta" occurs in only one title.
    EXPECT_EQ(r.body, (Json{{"recategorized", 2}}));
    EXPECT_EQ(attribution("zeta-report.md"), Json::array({project["tenant_id"], project["id"], nullptr, "Development"}));
    const Json s = summary(at(2, 0), at(2, 60));
    // Only the 30 minutes of the matching window are listed. The 10 minutes of "scratch" belong to
    // no project and get no entry of their own.
    EXPECT_EQ(s["byProject"], Json::array({Json{{"project", project["name"]}, {"projectId", project["id"]}, {"seconds", 1800}}}));
    ASSERT_EQ(s["byTenant"].size(), 1u);
    EXPECT_EQ(s["byTenant"][0]["tenantId"], project["tenant_id"]);
    EXPECT_EQ(s["byTenant"][0]["seconds"], 1800);
    EXPECT_EQ(s["byTicket"], Json::array());
}

// The ticket with the lower id comes first in the upload but has less time, so neither id order
// nor upload order would pass. Its two windows, 5 and 2 minutes with different titles, must merge
// into one entry of 420 s.
TEST_F(ActivityAnalytics, GroupingsLargestFirst)
{
    const Json tickets = db().rows("SELECT id, title FROM tickets ORDER BY id LIMIT 2");
    const std::string t0 = std::to_string(tickets[0]["id"].get<long long>()), t1 = std::to_string(tickets[1]["id"].get<long long>());
    upload({window(2, 0, 5, "firefox", "Ticket #" + t0), window(2, 5, 25, "firefox", "Ticket #" + t1),
            window(2, 25, 27, "firefox", "Ticket #" + t0 + " again")});
    const Json s = summary(at(2, 0), at(2, 60));
    ASSERT_EQ(s["byTicket"].size(), 2u);
    EXPECT_EQ(s["byTicket"][0], (Json{{"ticket", "#" + t1 + " " + tickets[1]["title"].get<std::string>()},
                                      {"ticketId", tickets[1]["id"]}, {"seconds", 1200}}));
    EXPECT_EQ(s["byTicket"][1]["seconds"], 420);
}

// Suggestions: active time per project, to the quarter hour, less what is already logged in the range.
TEST_F(ActivityAnalytics, SuggestionsAfterAPartialWorkLog)
{
    const Json projects = db().rows("SELECT id, name FROM projects ORDER BY id LIMIT 3");
    const auto pid = [&](int i) { return projects[std::size_t(i)]["id"].get<long long>(); };
    // One keyword per project, made before the upload so that the events are stored with their
    // projects.
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(rule({{"value", "proj" + std::to_string(i)}, {"projectId", pid(i)}}).status, 201);
    // Rounding goes to the nearest quarter hour: 80 minutes is closer to 75 than to 90, 10 is
    // closer to 15 than to 0, and 5 is closer to 0. A result of zero hours removes the project
    // from the list, and time without a project is never suggested.
    upload({
        window(2, 0, 85, "Code", "proj0 main.cpp"),  // 85 min, 5 of them away: 80 -> 1.25 h
        afk(2, 40, 45),
        window(2, 85, 95, "Code", "proj0 util.h"),  // +10 min: 90 -> 1.5 h
        window(2, 100, 110, "Code", "proj1 notes"),  // 10 min -> 0.25 h
        window(2, 120, 125, "Code", "proj2 quick look"),  // 5 min -> 0 h, left out
        window(2, 130, 160, "Code", "no project"),
    });
    const std::string from = "2024-01-02T00:00:00.000Z", to = "2024-01-02T23:00:00.000Z";
    Json list = suggestions(from, to);
    ASSERT_EQ(list.size(), 2u) << list;
    // The seconds are the unrounded active time, 80 + 10 minutes, and the hours are the rounded
    // figure.
    EXPECT_EQ(list[0], (Json{{"projectId", pid(0)}, {"projectName", projects[0]["name"]}, {"seconds", 5400}, {"hours", 1.5},
                             {"alreadyLoggedHours", 0.0}, {"sampleTitles", {"proj0 main.cpp", "proj0 util.h"}}}));
    EXPECT_EQ(list[1]["projectId"], pid(1));
    EXPECT_EQ(list[1]["hours"], 0.25);

    struct Step {
        const char* name;
        long long project;
        double hours;
        std::string workDate;
        Json expected;  // project id -> [hours, already logged]; absent: left out
    };
    // The steps build on each other, so their order matters. For the first project 1.5 h less 0.5
    // h leaves 1.0 h; logging that 1.0 h brings the logged total to 1.5 h, and the project drops
    // out. A date without a zone at midnight falls on the very start of the range and still
    // counts.
    const std::vector<Step> steps = {
        {"a log outside the range changes nothing", pid(0), 1.0, "2024-01-01T00:00:00.000", {{"0", {1.5, 0.0}}, {"1", {0.25, 0.0}}}},
        {"a partial log leaves the rest", pid(0), 0.5, "2024-01-02T00:00:00.000", {{"0", {1.0, 0.5}}, {"1", {0.25, 0.0}}}},
        {"accepting the rest leaves nothing", pid(0), 1.0, "2024-01-02T00:00:00.000", {{"1", {0.25, 0.0}}}},
        {"a log with a zone counts too", pid(1), 0.25, "2024-01-02T08:00:00.000Z", Json::object()},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        const Reply logged = server.post("/api/projects/" + std::to_string(s.project) + "/worklogs", marco,
                                         Json{{"hours", s.hours}, {"note", "Da tracciamento attività"}, {"workDate", s.workDate}});
        ASSERT_EQ(logged.status, 201) << logged.raw;
        Json got = Json::object();
        // Keys are "0" for the first project and "1" for any other, not database ids, which lets
        // the table above be written without knowing the ids.
        for (const Json& item : suggestions(from, to))
            got[std::to_string(item["projectId"] == pid(0) ? 0 : 1)] = {item["hours"], item["alreadyLoggedHours"]};
        EXPECT_EQ(got, s.expected);
    }
    // Another person's log is theirs.
    const std::string admin = server.signIn(kAdmin);
    // These 2 hours are far more than Marco's time on the third project; if they were taken off
    // his figures, the suggestion expected below would vanish.
    ASSERT_EQ(server.post("/api/projects/" + std::to_string(pid(2)) + "/worklogs", admin,
                          Json{{"hours", 2}, {"workDate", "2024-01-02T00:00:00.000"}}).status, 201);
    upload(Json::array({window(2, 200, 230, "Code", "proj2 more")}));
    const Json last = suggestions(from, to);
    // The first two projects are fully logged, so only the third is left. Its earlier 5 minutes
    // and these 30 make 35, which rounds to 0.5 h.
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0]["hours"], 0.5);
}

// The demo administrator's seeded week fills every grouping, and today's part gives suggestions.
TEST_F(ActivityAnalytics, DemoWeek)
{
    const std::string admin = server.signIn(kAdmin);
    // The clock is read once, so the three times below belong together even if the test runs past
    // a second or a midnight.
    const std::time_t now = std::time(nullptr);
    char to[32], from[32], midnight[32];
    std::tm tm{};
    gmtime_r(&now, &tm);
    std::strftime(to, sizeof to, "%Y-%m-%dT%H:%M:%SZ", &tm);
    // Has to be formatted before tm is filled again with the time a week ago, or it would give
    // that day's midnight.
    std::strftime(midnight, sizeof midnight, "%Y-%m-%dT00:00:00Z", &tm);
    const std::time_t weekAgo = now - 7 * 24 * 3600;
    gmtime_r(&weekAgo, &tm);
    std::strftime(from, sizeof from, "%Y-%m-%dT%H:%M:%SZ", &tm);

    const Reply s = server.get("/api/activity/summary" + range(from, to), admin);
    ASSERT_EQ(s.status, 200) << s.raw;
    EXPECT_GT(s.body["totals"]["idleSec"], 0);
    EXPECT_GT(s.body["totals"]["activeSec"], 0);
    // Seven times 24 hours starting in the middle of a day touch eight calendar days: Monday 15:00
    // to the next Monday 15:00 includes both Mondays.
    EXPECT_EQ(s.body["byDay"].size(), 8u);
    // Only lower bounds are checked, so the seeded data may grow without breaking the test.
    for (const char* grouping : {"byCategory", "byProject", "byTenant", "byTicket", "byApp"})
        EXPECT_GE(s.body[grouping].size(), 2u) << grouping;
    const Reply b = server.get("/api/activity/breakdown" + range(from, to), admin);
    ASSERT_EQ(b.status, 200);
    EXPECT_GE(b.body["apps"].size(), 5u);

    // Today's part runs from up to five hours ago: it only holds a quarter hour per project past early morning.
    gmtime_r(&now, &tm);
    if (tm.tm_hour >= 2) {
        const Reply sg = server.get("/api/activity/worklog-suggestions" + range(midnight, to), admin);
        ASSERT_EQ(sg.status, 200);
        EXPECT_GE(sg.body["suggestions"].size(), 1u) << sg.raw;
    }
}
