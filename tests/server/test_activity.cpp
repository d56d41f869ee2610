// POST /api/activity/events: desktop activity stored per user, re-sent events merged.
#include "db_file.h"
#include "server_process.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace testing_server;

namespace {

Json windowEvent(const std::string& start, const std::string& end, long long seconds, const std::string& title)
{
    return Json{{"bucket", "window"}, {"app", "firefox"}, {"title", title},
                {"startedAt", start},  {"endedAt", end},  {"durationSec", seconds}};
}

Json afkEvent(const std::string& start, const std::string& end, long long seconds)
{
    return Json{{"bucket", "afk"}, {"afkStatus", "not-afk"}, {"startedAt", start}, {"endedAt", end},
                {"durationSec", seconds}};
}

// The reply expected for an upload: accepted is the sum of inserted and updated and leaves the
// skipped out. The keys stand in the server's order, because ordered_json compares members in
// sequence.
Json counts(int inserted, int updated, int skipped)
{
    return Json{{"accepted", inserted + updated}, {"inserted", inserted}, {"updated", updated}, {"skipped", skipped}};
}

class Activity : public ::testing::Test {
protected:
    void SetUp() override
    {
        admin = server.signIn(kAdmin);
        anna = server.signIn(kAnna);
    }

    Reply upload(const std::string& token, const Json& events, const std::string& host = "desk-01")
    {
        return server.post("/api/activity/events", token, Json{{"hostname", host}, {"events", events}});
    }

    // What the server holds for EMAIL, oldest first, less the demo week seeded for the administrator.
    Json stored(const std::string& email)
    {
        // Reads the database in the data folder directly, so the tests see the columns as stored.
        // The sort matters to callers that index rows: for equal start times and one host, "afk"
        // comes before "window".
        return DbFile(server.dataDir())
            .rows("SELECT e.hostname, e.bucket, e.app, e.title, e.afk_status, e.started_us, e.ended_us, e.duration_sec "
                  "FROM activity_events e JOIN users u ON u.id = e.user_id WHERE u.email = '"
                  + email + "' AND e.hostname <> 'giulia-mbp' ORDER BY e.started_us, e.hostname, e.bucket");
    }

    ServerProcess server;
    std::string admin, anna;
};

// The first and last event start at the same moment and still count as two, because they lie in
// different buckets. In stored() the order becomes afk, Inbox, Ticket 42.
const Json kDay = Json::array({
    windowEvent("2024-05-01T08:00:00.000Z", "2024-05-01T08:10:00.000Z", 600, "Inbox"),
    windowEvent("2024-05-01T08:10:00.000250Z", "2024-05-01T08:12:00.000250Z", 120, "Ticket 42"),
    afkEvent("2024-05-01T08:00:00.000Z", "2024-05-01T08:30:00.000Z", 1800),
});

}  // namespace

TEST_F(Activity, ReSentEventsAreMergedKeepingTheLongerDuration)
{
    const Reply first = upload(anna, kDay);
    ASSERT_EQ(first.status, 200) << first.raw;
    EXPECT_EQ(first.body, counts(3, 0, 0));

    // The next pass sends the same events: the window still open has grown, one
    // comes back shorter (never shrinks what is stored), and one start is written
    // with an offset and a trailing zero digit.
    Json again = kDay;
    // The end and the duration grow together here, from 120 to 600 seconds, so the stored row must
    // take both.
    again[1]["endedAt"] = "2024-05-01T08:20:00.000250Z";
    again[1]["durationSec"] = 600;
    again[2]["durationSec"] = 60;
    again[2]["endedAt"] = "2024-05-01T08:01:00.000Z";
    // 10:00 at +02:00 is 08:00 UTC, the start already stored, so the times are matched as instants
    // and not as text.
    again[0]["startedAt"] = "2024-05-01T10:00:00.0000+02:00";
    const Reply second = upload(anna, again);
    ASSERT_EQ(second.status, 200) << second.raw;
    // Even the shorter afk event counts as updated, although its stored 1800 seconds stay.
    EXPECT_EQ(second.body, counts(0, 3, 0));

    const Json rows = stored(kAnna);
    ASSERT_EQ(rows.size(), 3u) << rows;
    EXPECT_EQ(rows[0]["bucket"], "afk");
    EXPECT_EQ(rows[0]["duration_sec"], 1800);
    EXPECT_EQ(rows[0]["ended_us"], rows[0]["started_us"].get<long long>() + 1800LL * 1000000);
    EXPECT_EQ(rows[1]["bucket"], "window");
    EXPECT_EQ(rows[1]["duration_sec"], 600);
    EXPECT_EQ(rows[2]["title"], "Ticket 42");
    EXPECT_EQ(rows[2]["duration_sec"], 600);
    EXPECT_EQ(rows[2]["started_us"].get<long long>() % 1000000, 250);  // microseconds kept
    EXPECT_EQ(rows[2]["ended_us"], rows[2]["started_us"].get<long long>() + 600LL * 1000000);

    // A microsecond later is another event.
    Json next = Json::array({windowEvent("2024-05-01T08:10:00.000251Z", "2024-05-01T08:10:01.000251Z", 1, "Ticket 43")});
    EXPECT_EQ(upload(anna, next).body, counts(1, 0, 0));
}

TEST_F(Activity, EachUserAndMachineKeepsItsOwn)
{
    // The same three events are inserted three times over, so user and host name belong to what
    // identifies an event. The customer, with two machines, ends with 3 × 2 = 6 rows.
    EXPECT_EQ(upload(anna, kDay).body, counts(3, 0, 0));
    EXPECT_EQ(upload(admin, kDay).body, counts(3, 0, 0));             // staff upload too
    EXPECT_EQ(upload(anna, kDay, "laptop-02").body, counts(3, 0, 0));  // another machine
    EXPECT_EQ(stored(kAnna).size(), 6u);
    EXPECT_EQ(stored(kAdmin).size(), 3u);
    EXPECT_TRUE(stored(kLuca).empty());

    EXPECT_EQ(server.post("/api/activity/events", {}, Json{{"hostname", "h"}, {"events", kDay}}).status, 401);

    // Erasing a person erases their activity.
    const long long annaId = server.userByEmail(admin, kAnna)["id"];
    const Reply exported = server.get("/api/gdpr?userId=" + std::to_string(annaId), admin);
    const Json& exportedEvents = exported.body["records"]["activity_events"]["user_id"];
    ASSERT_EQ(exportedEvents.size(), 6u);
    // Both machines sent this event, so two entries match and the first is taken; either has the
    // title checked below. The export writes started_us as text, whereas the database rows hold a
    // number.
    const auto latest = std::find_if(exportedEvents.begin(), exportedEvents.end(), [](const Json& e) {
        return e["started_us"] == "2024-05-01T08:10:00.000250Z";  // to the microsecond
    });
    ASSERT_NE(latest, exportedEvents.end()) << exportedEvents;
    EXPECT_EQ((*latest)["title"], "Ticket 42");
    ASSERT_EQ(server.del("/api/gdpr?userId=" + std::to_string(annaId), admin).status, 200);
    // Queries by user id, because stored() joins on the e-mail address and would come back empty
    // too if erasure had only changed that address.
    EXPECT_TRUE(DbFile(server.dataDir()).rows("SELECT 1 FROM activity_events WHERE user_id = "
                                              + std::to_string(annaId)).empty());
    EXPECT_EQ(stored(kAdmin).size(), 3u);
}

TEST_F(Activity, OnlyAMalformedBodyIsRefused)
{
    // The bodies are raw text because upload() can build neither broken JSON nor a missing field.
    const struct {
        std::string body, error;
    } cases[] = {
        {"[]", "Request body must be a JSON object"},
        {"{\"hostname\": \"h\", \"events\": [", "Request body is not valid JSON"},
        {R"({"events": []})", "\"hostname\" must be a string"},
        {R"({"hostname": 7, "events": []})", "\"hostname\" must be a string"},
        {R"({"hostname": null, "events": []})", "\"hostname\" must be a string"},
        {R"({"hostname": "h"})", "\"events\" must be an array"},
        {R"({"hostname": "h", "events": {"0": {}}})", "\"events\" must be an array"},
    };
    for (const auto& c : cases) {
        const Reply r = server.call("POST", "/api/activity/events", anna, c.body);
        EXPECT_EQ(r.status, 400) << c.body;
        EXPECT_EQ(r.body, Json({{"error", c.error}})) << c.body;
    }
    EXPECT_TRUE(stored(kAnna).empty());
    EXPECT_EQ(upload(anna, Json::array()).body, counts(0, 0, 0));
}

TEST_F(Activity, BadRecordsAreSkippedAndCounted)
{
    const Json good = windowEvent("2024-05-01T09:00:00.000Z", "2024-05-01T09:01:00.000Z", 60, "Good");
    const auto with = [&](const char* key, const Json& value) {
        Json r = good;
        r[key] = value;
        return r;
    };
    const auto without = [&](const char* key) {
        Json r = good;
        r.erase(key);
        return r;
    };
    Json afk = afkEvent("2024-05-01T09:00:00.000Z", "2024-05-01T09:01:00.000Z", 60);
    afk["afkStatus"] = Json::object();
    // Four values that are not objects, then 14 records that each differ from a valid one in a
    // single field, 18 in total. Among them is a duration of ten 366-day years, 316224000 seconds.
    const Json bad = Json::array({
        42, "text", nullptr, Json::array(),
        with("bucket", "keyboard"), without("bucket"),
        without("startedAt"), with("startedAt", "yesterday"), with("startedAt", 1714554000),
        with("endedAt", "2024-05-01T08:59:59.999Z"),  // before its start
        without("durationSec"), with("durationSec", -1), with("durationSec", 2.5), with("durationSec", "60"),
        with("durationSec", 10LL * 366 * 24 * 3600),
        with("title", 5), with("app", Json::object()), afk,
    });
    Json events = bad;
    // Several of the bad records share this event's start and bucket. Had one of them been stored,
    // this one would be counted as updated and not as inserted.
    events.push_back(good);
    // Null or missing texts are fine.
    events.push_back(with("title", nullptr));
    // A start of its own keeps this record from merging with the one before. Its end equals its
    // start while the duration stays 60, and it is still accepted.
    events.back()["startedAt"] = "2024-05-01T09:05:00.000Z";
    events.back()["endedAt"] = "2024-05-01T09:05:00.000Z";
    const Reply r = upload(anna, events);
    ASSERT_EQ(r.status, 200) << r.raw;
    EXPECT_EQ(r.body, counts(2, 0, static_cast<int>(bad.size())));
    const Json rows = stored(kAnna);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]["title"], "Good");
    EXPECT_TRUE(rows[1]["title"].is_null());
}

TEST_F(Activity, FiveHundredEventsWithLongTitlesFitAndTitlesAreCut)
{
    std::string longTitle;
    // One copy is 14 characters in 17 bytes, so the loop stops after 353 copies, at 6001 bytes.
    while (longTitle.size() < 6000)
        longTitle += "Überweisung — ";  // multi-byte characters, never cut in half
    Json events = Json::array();
    for (int i = 0; i < 500; ++i) {
        char start[32];
        // One start per second keeps the events from merging: i = 499 gives 00:08:19.
        std::snprintf(start, sizeof start, "2024-05-02T%02d:%02d:%02d.000Z", i / 3600, i / 60 % 60, i % 60);
        events.push_back(windowEvent(start, start, 0, longTitle));
    }
    const Json body{{"hostname", std::string(300, 'h')}, {"events", events}};
    // 500 titles of 6001 bytes alone make 3000500 bytes, above the 2097152 compared with here.
    ASSERT_GT(body.dump().size(), 2u * 1024 * 1024);  // past the limit of the other routes
    const Reply r = server.post("/api/activity/events", anna, body);
    ASSERT_EQ(r.status, 200) << r.raw.substr(0, 200);
    EXPECT_EQ(r.body, counts(500, 0, 0));

    const Json rows = stored(kAnna);
    ASSERT_EQ(rows.size(), 500u);
    const std::string title = rows[0]["title"];
    EXPECT_EQ(longTitle.rfind(title, 0), 0u);  // a prefix, valid UTF-8 (the JSON reply would not parse otherwise)
    std::size_t characters = 0;
    // Counts the bytes that do not have the form 10xxxxxx, which is one per UTF-8 character: of
    // the two bytes C3 9C for Ü only the first counts. A cut to 1000 characters therefore keeps
    // 1214 bytes here.
    for (const char c : title)
        characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    EXPECT_EQ(characters, 1000u);
    // The host name of 300 characters is cut to 255 and the upload still accepted.
    EXPECT_EQ(rows[0]["hostname"].get<std::string>().size(), 255u);
}

TEST_F(Activity, AnUploadIsCappedAtTheClientsSlice)
{
    Json events = Json::array();
    // One event over the limit. The whole upload is refused: not even the first 500 are stored.
    for (int i = 0; i < 501; ++i) {
        char start[32];
        std::snprintf(start, sizeof start, "2024-05-02T%02d:%02d:%02d.000Z", i / 3600, i / 60 % 60, i % 60);
        events.push_back(windowEvent(start, start, 0, "Inbox"));
    }
    const Reply r = upload(anna, events);
    EXPECT_EQ(r.status, 413);
    EXPECT_EQ(r.body, Json({{"error", "Too many events in one upload (at most 500)"}}));
    EXPECT_TRUE(stored(kAnna).empty());
}

TEST_F(Activity, FourMegabytesOfEmptyEventsAreRefusedWithoutGrowingTheServer)
{
    // Some 1.4 million "{}": built as a tree, close to a hundred megabytes.
    std::string body = R"({"hostname": "h", "events": [{})";
    // Three bytes are added per round, so the loop ends at most 2 bytes past its bound and the
    // finished body stays under 4 MiB, at 4194300 bytes or fewer. The refusal is then for the
    // number of values, as the message says.
    while (body.size() < 4 * 1024 * 1024 - 8)
        body += ",{}";
    body += "]}";
    const long before = server.residentKb();
    const Reply r = server.call("POST", "/api/activity/events", anna, body);
    EXPECT_EQ(r.status, 413);
    EXPECT_EQ(r.body, Json({{"error", "Request body holds too many values (at most 50000)"}}));
    // residentKb() counts in KiB, so the limit is 32 MiB of growth, well below what the parsed
    // tree would take.
    EXPECT_LT(server.residentKb() - before, 32 * 1024);
    EXPECT_TRUE(stored(kAnna).empty());
}
