/*
 * Fills a database without users with linked demo rows, all dated back from one clock reading. Ids
 * gathered on insert feed the later steps: tenants come first, then users, then the helpers and
 * tickets that point at both, and activity last because it reads earlier rows back. Variety comes
 * from remainders of the loop index instead of random numbers, so the rows and their links come
 * out alike on each run. One transaction spans the inserts and is committed at the very end; the
 * attachment files are written before it opens and are not part of it.
 */
#include "seed.h"

#include "clock.h"
#include "crypto.h"
#include "db.h"
#include "seed_activity.h"
#include "seed_companies.h"
#include "seed_files.h"
#include "seed_media.h"
#include "seed_records.h"
#include "seed_work.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace corvane {

namespace {

// Milliseconds, the unit of nowMs() and the created_at values. LL makes the arithmetic 64-bit.
constexpr std::int64_t kHour = 3600LL * 1000;
constexpr std::int64_t kDay = 24 * kHour;

// The name may be null; the user row then gets NULL and comments are signed with the part of the
// e-mail before the @.
struct Person {
    const char* email;
    const char* name;
    int tenant;  // index into the tenants, -1 for staff
};

// The order is relied on: two staff first, then two customers for each tenant in tenant order.
// customerOf() computes positions from it, and the comment loop maps a user id back to its entry
// here.
const std::array<Person, 8> kPeople = {{
    {"admin@corvane.it", "Giulia Rinaldi", -1},
    {"marco.bassi@corvane.it", "Marco Bassi", -1},
    {"anna.conti@acme.example", "Anna Conti", 0},
    {"luca.ferri@acme.example", "Luca Ferri", 0},
    {"sara.gallo@borealis.example", "Sara Gallo", 1},
    {"paolo.riva@borealis.example", nullptr, 1},
    {"elena.moretti@cobalto.example", "Elena Moretti", 2},
    {"davide.villa@cobalto.example", "Davide Villa", 2},
}};

const std::array<const char*, 12> kTitles = {
    "VPN drops every few minutes",     "Printer on second floor offline", "New laptop for onboarding",
    "Outlook keeps asking for password", "Website contact form not sending", "Backup job failed last night",
    "Slow Wi-Fi in meeting room",       "Renew SSL certificate",           "Add user to shared drive",
    "Invoice PDF shows wrong VAT",      "Phishing e-mail reported",        "Server disk almost full",
};

const std::array<const char*, 6> kReplies = {
    "Thanks for reporting, we are looking into it.",
    "Could you send a screenshot of the error message?",
    "Here it is, the error appears right after login.",
    "We applied a fix on our side. Can you confirm it works now?",
    "Still happening this morning, unfortunately.",
    "Confirmed, everything works again. Thank you!",
};

struct TenantRow {
    const char* name;
    const char* url;
    std::array<const char*, 7> colors;  // primary, secondary, background, surface, sidebar text, content, text
};

// The loops below assume three tenants with two customers each. A fourth row needs two more
// people, or customerOf() would index past the end of users.
const std::array<TenantRow, 3> kTenants = {{
    {"Acme Srl", "acme", {"#6366f1", "#8b5cf6", "#08080a", "#111115", "#f1f0f5", "#0c0c0f", "#f1f0f5"}},
    {"Borealis SpA", "borealis", {"#0ea5e9", "#22d3ee", "#06141d", "#0c1f2b", "#e0f2fe", "#081821", "#e0f2fe"}},
    {"Cobalto Studio", "cobalto", {"#f97316", "#fb923c", "#140b05", "#1f130a", "#fff7ed", "#190e06", "#fff7ed"}},
}};

// The ticket loop writes the sizes of these two lists, 4 and 3, as plain numbers, so a change of
// length must be made there as well.
const std::array<const char*, 4> kStatuses = {"OPEN", "IN_PROGRESS", "RESOLVED", "CLOSED"};
const std::array<const char*, 3> kPriorities = {"LOW", "MEDIUM", "HIGH"};
const std::array<const char*, 4> kNoteKinds = {"info", "success", "warning", "error"};

}  // namespace

bool seedDemo(Connection& conn, const std::string& dataDir)
{
    // Users are the sign of a filled database; nothing, files included, is written before this
    // test.
    if (conn.scalarInt("SELECT COUNT(*) FROM users").value_or(0) > 0)
        return false;

    // The returned strings are what the media rows below store as their url, and several tickets
    // share the same file.
    const std::string image = writeSeedFile(dataDir, "screenshot.bmp", bitmapFile(64, 40));
    const std::string photo = writeSeedFile(dataDir, "rack-photo.bmp", bitmapFile(40, 56));
    const std::string report = writeSeedFile(dataDir, "report.pdf", pdfFile("Corvane demo report"));
    const std::int64_t now = nowMs();

    Transaction tx(conn);
    std::vector<std::int64_t> tenants;
    for (const auto& row : kTenants) {
        Statement st(conn, "INSERT INTO tenants (name, url, primary_color, secondary_color, background_color, "
                           "surface_color, sidebar_text_color, content_bg_color, text_color, created_at) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        st.bind(1, row.name).bind(2, row.url);
        // The seven colors fill parameters 3 to 9, so their order in TenantRow must follow the
        // column list; created_at is the tenth.
        for (int c = 0; c < 7; ++c)
            st.bind(3 + c, row.colors[static_cast<std::size_t>(c)]);
        st.bind(10, now - 60 * kDay).run();
        tenants.push_back(conn.lastInsertId());
    }
    seedCompanies(conn, tenants, now);
    std::vector<std::int64_t> users;
    for (const auto& p : kPeople) {
        Statement st(conn, "INSERT INTO users (email, name, role, tenant_id, created_at) VALUES (?, ?, ?, ?, ?)");
        st.bind(1, p.email).bind(2, p.name ? std::optional<std::string>(p.name) : std::nullopt);
        // A negative tenant makes the user staff: role ADMIN and a NULL tenant_id. It must not
        // reach the tenants lookup on the next line.
        st.bind(3, p.tenant < 0 ? "ADMIN" : "CUSTOMER");
        st.bind(4, p.tenant < 0 ? std::nullopt : std::optional<std::int64_t>(tenants[static_cast<std::size_t>(p.tenant)]));
        st.bind(5, now - 50 * kDay).run();
        users.push_back(conn.lastInsertId());
    }
    // Skips the two staff, then two users per tenant: tenant 1, which 0 gives users[4]. WHICH must
    // be 0 or 1.
    const auto customerOf = [&](int tenant, int which) { return users[static_cast<std::size_t>(2 + tenant * 2 + which)]; };
    std::vector<std::vector<std::int64_t>> people;
    for (int t = 0; t < static_cast<int>(kTenants.size()); ++t)
        people.push_back({customerOf(t, 0), customerOf(t, 1)});
    seedWork(conn, tenants, {users[0], users[1]}, people, now);
    seedRecords(conn, tenants, {users[0], users[1]}, people, now);
    seedMedia(conn, dataDir, {users[0], users[1]}, now);

    for (int i = 0; i < 33; ++i) {
        const int tenant = i % 3;
        // Tickets 6, 13, 20 and 27 are opened by staff. Otherwise i / 3 alternates the tenant's
        // two customers: tickets 0 to 2 take the first of each tenant, 3 to 5 the second.
        const std::int64_t opener = i % 7 == 6 ? users[0] : customerOf(tenant, (i / 3) % 2);
        const std::optional<std::int64_t> assignee =
            i % 4 == 3 ? std::nullopt : std::optional<std::int64_t>(users[static_cast<std::size_t>(i % 2)]);
        // 37 and 40 share no factor, so the 33 tickets fall on different day offsets, at most 39
        // and thus after their users were created 50 days back. Only ticket 0 has offset 0, and it
        // has no comments; the longest thread adds 12 hours, so no comment lands in the future.
        const std::int64_t created = now - (i * 37 % 40) * kDay - (i % 9) * kHour - 5 * kHour;
        const int comments = i % 5;
        const std::int64_t updated = created + comments * 3 * kHour;
        std::string title = kTitles[static_cast<std::size_t>(i) % kTitles.size()];
        // Titles repeat after 12 tickets, so later rounds are numbered: ticket 12 gets " (#2)",
        // ticket 24 " (#3)".
        if (i >= static_cast<int>(kTitles.size()))
            title += " (#" + std::to_string(i / kTitles.size() + 1) + ")";

        Statement st(conn, "INSERT INTO tickets (title, description, status, priority, tenant_id, opened_by_id, "
                           "assignee_id, agent_skip, created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        st.bind(1, title).bind(2, "Reported by the customer: " + title + ". Details in the comments below.");
        // The status runs 0, 3, 2, 1 through its list. Priority uses the same remainder as the
        // tenant, so each tenant's tickets share one priority.
        st.bind(3, kStatuses[static_cast<std::size_t>(i * 3 % 4)]).bind(4, kPriorities[static_cast<std::size_t>(i % 3)]);
        st.bind(5, tenants[static_cast<std::size_t>(tenant)]).bind(6, opener).bind(7, assignee).bind(8, i % 6 == 5 ? 1 : 0);
        st.bind(9, created).bind(10, updated).run();
        // Must be read before the inserts below, which change the last insert id.
        const std::int64_t ticket = conn.lastInsertId();

        for (int c = 0; c < comments; ++c) {
            // Staff and opener take turns, staff first. The staff author is picked like the
            // assignee, so an assigned ticket is answered by its own assignee.
            const bool staff = c % 2 == 0;
            const std::int64_t author = staff ? users[static_cast<std::size_t>(i % 2)] : opener;
            // Works because users and kPeople run in parallel; the author is always taken from
            // users, so the search finds an entry.
            const auto& person = kPeople[static_cast<std::size_t>(
                std::find(users.begin(), users.end(), author) - users.begin())];
            const std::string authorName = person.name ? person.name : std::string(person.email).substr(0, std::string(person.email).find('@'));
            // Comments come three hours apart; the last falls exactly on the ticket's updated
            // time.
            const std::int64_t at = created + (c + 1) * 3 * kHour;
            Statement cm(conn, "INSERT INTO comments (ticket_id, user_id, author, body, created_at, updated_at) "
                               "VALUES (?, ?, ?, ?, ?, ?)");
            cm.bind(1, ticket).bind(2, author).bind(3, authorName).bind(4, kReplies[static_cast<std::size_t>(c + i) % kReplies.size()]);
            cm.bind(5, at).bind(6, at).run();
            if (c == 1 && i % 2 == 0) {
                Statement md(conn, "INSERT INTO media (ticket_id, comment_id, name, url, type) VALUES (?, ?, ?, ?, ?)");
                // The last insert id is still the comment's here, since this media row has not
                // been written yet.
                md.bind(1, ticket).bind(2, conn.lastInsertId()).bind(3, "error-screenshot.bmp").bind(4, image);
                md.bind(5, "image/bmp").run();
            }
        }
        if (i % 4 == 0) {
            Statement cc(conn, "INSERT INTO ticket_cc (ticket_id, user_id) VALUES (?, ?)");
            // The index is the reverse of the opener's, so the copy goes to the tenant's other
            // customer and never to the opener.
            cc.bind(1, ticket).bind(2, customerOf(tenant, 1 - (i / 3) % 2)).run();
        }
        if (i % 3 == 0) {
            for (int n = 0; n < 2; ++n) {
                Statement note(conn, "INSERT INTO agent_notes (ticket_id, kind, body, created_at) VALUES (?, ?, ?, ?)");
                note.bind(1, ticket).bind(2, kNoteKinds[static_cast<std::size_t>(i + n) % kNoteKinds.size()]);
                note.bind(3, n == 0 ? "Triage agent: matched known issue pattern." : "Agent checked the monitoring: no alerts.");
                // One and two hours after opening, both ahead of the first comment at three hours.
                note.bind(4, created + (n + 1) * kHour).run();
            }
        }
        if (i % 5 == 0) {
            Statement md(conn, "INSERT INTO media (ticket_id, name, url, type) VALUES (?, ?, ?, ?)");
            md.bind(1, ticket).bind(2, "screenshot.bmp").bind(3, image).bind(4, "image/bmp").run();
            // One prepared statement serves three rows; it has to be reset before new values are
            // bound. These rows leave out comment_id and so belong to the ticket itself.
            md.reset();
            md.bind(1, ticket).bind(2, "rack-photo.bmp").bind(3, photo).bind(4, "image/bmp").run();
            md.reset();
            md.bind(1, ticket).bind(2, "report.pdf").bind(3, report).bind(4, "application/pdf").run();
        }
    }
    // Has to follow the tickets and helpers: it looks up project, tenant and ticket rows and
    // writes nothing if it finds too few.
    seedActivity(conn, users[0], now);
    tx.commit();
    return true;
}

}  // namespace corvane
