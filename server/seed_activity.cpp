/*
 * Writes about a week of computer activity for one user, so that activity views have something to
 * group. Names and ids of rows seeded earlier are read back and built into window titles; a local
 * function then fills working sessions with window events and a parallel track of presence events,
 * through a small writer that holds the values common to all rows. One step counter runs across
 * the sessions, so the titles keep rotating. Events are stored without a project, and attribution
 * runs last, over the finished rows.
 */
#include "seed_activity.h"

#include "activity_attribution.h"
#include "db.h"

#include <ctime>
#include <string>
#include <vector>

namespace corvane {

namespace {

// Event times are in microseconds, while NOW arrives in milliseconds.
constexpr std::int64_t kMinuteUs = 60LL * 1'000'000;
constexpr std::int64_t kHourUs = 60 * kMinuteUs;
constexpr const char* kHost = "giulia-mbp";

struct Window {
    std::string app;
    std::string title;
};

// Goes through calendar fields instead of subtracting 24-hour spans, since a day with a clock
// change is not 24 hours long. mktime normalizes a day of the month below 1 into the month before,
// and tm_isdst = -1 makes it work out daylight saving for the target date instead of reusing
// today's.
std::int64_t localMidnightUs(std::int64_t us, int daysBack)
{
    const std::time_t seconds = static_cast<std::time_t>(us / 1'000'000);
    std::tm tm{};
    localtime_r(&seconds, &tm);
    tm.tm_hour = tm.tm_min = tm.tm_sec = 0;
    tm.tm_mday -= daysBack;
    tm.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&tm)) * 1'000'000;
}

// First column of each row. A NULL becomes an empty string, so the size still counts the rows;
// numeric ids come out as text, ready for a title.
std::vector<std::string> texts(Connection& conn, const std::string& sql)
{
    std::vector<std::string> out;
    Statement st(conn, sql);
    while (st.step())
        out.push_back(st.getOptText(0).value_or(""));
    return out;
}

// Window rows carry app and title, presence rows only a status; the unused columns stay NULL.
// Keeps a reference to the connection, which must outlive it.
class Writer {
public:
    Writer(Connection& conn, std::int64_t userId, std::int64_t receivedAt)
        : conn_(conn), userId_(userId), receivedAt_(receivedAt)
    {
    }

    void window(const Window& w, std::int64_t start, std::int64_t end)
    {
        insert("window", w.app, w.title, std::nullopt, start, end);
    }
    void afk(bool away, std::int64_t start, std::int64_t end)
    {
        insert("afk", std::nullopt, std::nullopt, std::string(away ? "afk" : "not-afk"), start, end);
    }

private:
    void insert(const char* bucket, const std::optional<std::string>& app, const std::optional<std::string>& title,
                const std::optional<std::string>& status, std::int64_t start, std::int64_t end)
    {
        Statement st(conn_, "INSERT INTO activity_events (user_id, hostname, bucket, app, title, afk_status, started_us, "
                            "ended_us, duration_sec, received_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        st.bind(1, userId_).bind(2, kHost).bind(3, bucket).bind(4, app).bind(5, title).bind(6, status);
        // The duration is in whole seconds, with any remainder cut off.
        st.bind(7, start).bind(8, end).bind(9, (end - start) / 1'000'000).bind(10, receivedAt_).run();
    }

    Connection& conn_;
    std::int64_t userId_;
    std::int64_t receivedAt_;
};

}  // namespace

void seedActivity(Connection& conn, std::int64_t adminId, std::int64_t now)
{
    const std::vector<std::string> projects = texts(conn, "SELECT name FROM projects ORDER BY id LIMIT 3");
    const std::vector<std::string> tenants = texts(conn, "SELECT name FROM tenants ORDER BY id LIMIT 3");
    const std::vector<std::string> slugs = texts(conn, "SELECT url FROM tenants ORDER BY id LIMIT 3");
    const std::vector<std::string> tickets = texts(conn, "SELECT id FROM tickets ORDER BY id LIMIT 2");
    // Guards the fixed indexes below and the rule's third project. slugs needs no test of its own:
    // it reads the same table with the same limit as tenants.
    if (projects.size() < 3 || tenants.size() < 3 || tickets.size() < 2)
        return;

    // A keyword rule: the maintenance spreadsheet belongs to the third project.
    {
        // The keyword has to stay part of the spreadsheet title in the cycle below, or the rule
        // matches none of these windows. OFFSET 2 picks the third project in the same id order as
        // the query above.
        Statement rule(conn, "INSERT INTO activity_rules (user_id, keyword, project_id, created_at) "
                             "VALUES (?, 'Piano manutenzione', (SELECT id FROM projects ORDER BY id LIMIT 1 OFFSET 2), ?)");
        rule.bind(1, adminId).bind(2, now).run();
    }
    // Every grouping gets something: projects by name and by rule, tickets by
    // number, tenants by name and slug, and plain categories.
    const std::vector<Window> cycle = {
        {"Code", "activity_sync.cpp - " + projects[0]},
        {"firefox", "Ticket #" + tickets[0] + " - Corvane - Mozilla Firefox"},
        {"Slack", "#general - Corvane"},
        {"Code", "README.md - " + projects[1]},
        {"thunderbird", "Re: " + tenants[0] + " - rinnovo contratto"},
        {"LibreOffice Calc", "Piano manutenzione 2025.ods"},
        {"firefox", "GitHub - pull request review"},
        {"Figma", "Mockup dashboard - " + projects[1]},
        {"Terminal", "ssh backup@" + slugs[2]},
        {"firefox", "Ticket #" + tickets[1] + " - Corvane - Mozilla Firefox"},
        {"Spotify", "Spotify Premium"},
        {"Code", "main.cpp - " + projects[0]},
    };
    // Runs in step with the twelve windows, one length each, 153 minutes in all, so even the
    // 210-minute afternoon shows every window.
    const std::vector<int> minutes = {25, 12, 6, 18, 9, 15, 11, 14, 7, 10, 4, 22};

    Writer writer(conn, adminId, now);
    const std::int64_t nowUs = now * 1000;
    std::size_t step = 0;
    // Window events back to back from FROM to TO, with a coffee break at half time
    // where the window stays open but nobody is there.
    const auto work = [&](std::int64_t from, std::int64_t to) {
        // Also covers a span that ends before it starts, as can happen just after local midnight.
        if (to - from < 10 * kMinuteUs)
            return;
        std::int64_t at = from;
        while (at < to) {
            // Cuts the last window at the session's end. In a first four-hour morning, one full
            // round and six more windows take 238 minutes, so the next one gets 2 minutes instead
            // of 11.
            const std::int64_t end = std::min(to, at + minutes[step % minutes.size()] * kMinuteUs);
            writer.window(cycle[step % cycle.size()], at, end);
            at = end;
            ++step;
        }
        // From 9:00 to 13:00 the break runs from 11:00 to 11:08. The presence rows join without
        // gaps and lie over the windows, which do not stop for it.
        const std::int64_t coffee = from + (to - from) / 2;
        writer.afk(false, from, coffee);
        writer.afk(true, coffee, coffee + 8 * kMinuteUs);
        writer.afk(false, coffee + 8 * kMinuteUs, to);
    };
    // Oldest day first; today is handled after the loop because it ends at the present.
    for (int back = 6; back >= 1; --back) {
        const std::int64_t day = localMidnightUs(nowUs, back);
        std::tm tm{};
        const std::time_t seconds = static_cast<std::time_t>(day / 1'000'000);
        localtime_r(&seconds, &tm);
        if (tm.tm_wday == 0 || tm.tm_wday == 6)
            continue;  // an empty weekend shows in the day bars
        work(day + 9 * kHourUs, day + 13 * kHourUs);
        writer.afk(true, day + 13 * kHourUs, day + 14 * kHourUs);  // lunch
        work(day + 14 * kHourUs, day + 17 * kHourUs + 30 * kMinuteUs);
    }
    // Today up to a few minutes ago, however early it is: the suggestions need it.
    const std::int64_t today = localMidnightUs(nowUs, 0);
    // Reaches back five hours but not into yesterday: at 15:00 it covers 10:00 to 14:58, at 03:00
    // it starts at midnight.
    work(std::max(today, nowUs - 5 * kHourUs), nowUs - 2 * kMinuteUs);

    // Comes after the rule and the last event, so that both are in place when attribution runs.
    reattributeActivity(conn, adminId);
}

}  // namespace corvane
