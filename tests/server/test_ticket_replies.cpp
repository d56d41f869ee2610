// Ticket replies byte for byte. The list, a ticket, the dashboard and the
// ticket, comment and CC replies of the writes must read exactly as a Json tree
// of the record dumped by dumpJson(): the client and its contract tests were
// written against those bytes. Each reply is rebuilt here from the database as
// such a tree, on the demo desk and on rows made to be awkward: quotes,
// backslashes, control characters, NUL, non-ASCII and broken UTF-8, empty and
// null fields, numbers past what a double holds, times before 1970.
#include "db_file.h"
#include "library_time.h"
#include "server_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

using namespace testing_server;

namespace {

// Milliseconds in a day, the unit of the database's time columns. The LL keeps the product and
// what is built on it in 64 bits.
constexpr long long kDayMs = 24LL * 3600 * 1000;

// Ids past 2^53, where a double would round them.
constexpr long long kTenant = 9007199254740993;
// These ids are all odd on purpose. From 2^53 = 9007199254740992 up to 2^54 a double holds only
// even integers, so an id that passed through one would come back changed: 9007199254740993 would
// read as 9007199254740992.
constexpr long long kOddUser = 9007199254740995;
// This user's row has a NULL name and an email with quotes, a backslash and a control character.
constexpr long long kNamelessUser = 9007199254740997;
// The ticket that carries the awkward comments, attachments and CC users. It is HIGH, unassigned
// and created at -1 ms, so it meets all three reasons of the dashboard's attention list.
constexpr long long kOddTicket = 9007199254740999;
// The opposite case: no tenant, opener, assignee or description, an empty title, and a comment
// count at the top of the signed 64-bit range.
constexpr long long kBareTicket = 9007199254741001;

// The NUL is added as a char because a string built from a literal stops at the first NUL. After
// the valid two, three and four byte characters come the broken ones: a lead byte alone, a three
// byte sequence cut short, an encoded surrogate (ED A0 80), a code point above U+10FFFF (F4 90 80
// 80) and FF, which UTF-8 does not use. The text ends inside a sequence, so a decoder that reads
// ahead meets the end of the string.
const std::string kOdd = std::string("Quote \" back \\ slash\ttab\nline\r\x01\x1f\x7f nul ") + '\0'
                         + " Caff\xC3\xA8 \xE2\x82\xAC \xF0\x9F\x98\x80 broken \xC3 \xE2\x82 \xED\xA0\x80 "
                           "\xF4\x90\x80\x80 \xFF end \xE2\x82";

std::string dumped(const Json& value)
{
    // With the replace handler invalid UTF-8 becomes U+FFFD. The default strict handler would
    // throw on kOdd.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Any bytes as an SQL text literal.
std::string sqlText(const std::string& bytes)
{
    // The bytes travel as a hex blob, so quotes, NUL and broken UTF-8 need no escaping, and the
    // CAST makes the stored value TEXT rather than BLOB. The letter Q, byte 0x51, is written as
    // 51.
    static const char* hex = "0123456789ABCDEF";
    std::string out = "CAST(X'";
    // The byte must be unsigned: where char is signed, 0xC3 would be negative and c >> 4 would
    // index before the table. As unsigned it gives 12 and 3, written C3.
    for (const unsigned char c : bytes) {
        out += hex[c >> 4];
        out += hex[c & 15];
    }
    return out + "' AS TEXT)";
}


// Unix time in milliseconds from the system clock, comparable with created_at and updated_at as
// they are stored.
long long nowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// The replies as the server built them, from its tables.
class Expected {
public:
    // Keeps a reference to the database, which must outlive this object. The base URL has no
    // trailing slash, since stored paths begin with one.
    Expected(const DbFile& db, std::string baseUrl) : db_(db), base_(std::move(baseUrl)) {}

    // Gives null both for a null id and for an id without a row, so a ticket without an assignee
    // and a comment without a user take the same path. A NULL name stays null inside the object.
    Json person(const Json& id) const
    {
        if (id.is_null())
            return nullptr;
        // dump() writes the integer's digits exactly, which the ids past 2^53 need.
        const Json rows = db_.rows("SELECT id, name, email FROM users WHERE id = " + id.dump());
        if (rows.empty())
            return nullptr;
        return Json{{"id", rows[0]["id"]}, {"name", rows[0]["name"]}, {"email", rows[0]["email"]}};
    }

    // The condition is pasted into the SQL as it stands. Callers pass either the media of one
    // comment or those of a ticket that belong to no comment.
    Json media(const std::string& where) const
    {
        Json list = Json::array();
        for (const Json& m : db_.rows("SELECT id, name, url, type FROM media WHERE " + where + " ORDER BY id")) {
            // The url must be text: converting a null to std::string throws. The name and type may
            // be null and are passed on as they are.
            std::string url = m["url"];
            if (url.rfind("/files/", 0) == 0)
                url = base_ + url;
            list.push_back(Json{{"id", m["id"]}, {"name", m["name"]}, {"url", url}, {"type", m["type"]}});
        }
        return list;
    }

    // The author text and the user come from separate columns, so a comment whose user_id is NULL
    // still shows its author while userId and user are null.
    Json comment(long long id) const
    {
        const Json c = one("SELECT * FROM comments WHERE id = " + std::to_string(id));
        return Json{{"id", c["id"]},
                    {"ticketId", c["ticket_id"]},
                    {"body", c["body"]},
                    {"author", c["author"]},
                    {"userId", c["user_id"]},
                    {"user", person(c["user_id"])},
                    {"createdAt", libraryIso(c["created_at"])},
                    {"updatedAt", libraryIso(c["updated_at"])},
                    {"media", media("comment_id = " + std::to_string(id))}};
    }

    Json ccUsers(long long ticketId) const
    {
        Json list = Json::array();
        // The order is by user id, not by insertion: the suite adds ...997 before ...995, and the
        // reply must list ...995 first. The join drops a CC row whose user has no record.
        for (const Json& u : db_.rows("SELECT u.id FROM ticket_cc c JOIN users u ON u.id = c.user_id "
                                      "WHERE c.ticket_id = "
                                      + std::to_string(ticketId) + " ORDER BY u.id"))
            list.push_back(Json{{"userId", u["id"]}, {"user", person(u["id"])}});
        return list;
    }

    // Without comments the key is absent altogether, not an empty array. The list and the
    // dashboard use that form, the detail and the ticket writes the longer one.
    Json ticket(long long id, bool withComments) const
    {
        // The count is read from the kept comment_count column rather than counted, so the bare
        // ticket shows 9223372036854775807 beside an empty thread. agent_skip is an integer in the
        // table and must leave as a boolean. Files attached to a comment are left out of the
        // ticket's own media and appear under that comment.
        const Json t = one("SELECT * FROM tickets WHERE id = " + std::to_string(id));
        Json j = {{"id", t["id"]},
                  {"title", t["title"]},
                  {"description", t["description"]},
                  {"status", t["status"]},
                  {"priority", t["priority"]},
                  {"tenantId", t["tenant_id"]},
                  {"openedById", t["opened_by_id"]},
                  {"assigneeId", t["assignee_id"]},
                  {"agentSkip", t["agent_skip"] != 0},
                  {"createdAt", libraryIso(t["created_at"])},
                  {"updatedAt", libraryIso(t["updated_at"])},
                  {"openedBy", person(t["opened_by_id"])},
                  {"assignee", person(t["assignee_id"])},
                  {"_count", {{"comments", t["comment_count"]}}},
                  {"ccUsers", ccUsers(id)},
                  {"media", media("comment_id IS NULL AND ticket_id = " + std::to_string(id))}};
        if (withComments) {
            Json comments = Json::array();
            // Comments with the same created_at fall back to id. The odd ticket has two at time 0,
            // so without the id their order would be open.
            for (const Json& c : db_.rows("SELECT id FROM comments WHERE ticket_id = " + std::to_string(id)
                                          + " ORDER BY created_at, id"))
                comments.push_back(comment(c["id"]));
            j["comments"] = comments;
        }
        return j;
    }

    // A page of the administrators' list: every ticket, latest activity first.
    Json page(long long page, long long limit) const
    {
        const long long total = one("SELECT COUNT(*) AS n FROM tickets")["n"];
        Json tickets = Json::array();
        // The id breaks ties in updated_at, so pages neither repeat nor skip a ticket. Page 2 with
        // a limit of 7 starts at offset 7.
        for (const Json& t : db_.rows("SELECT id FROM tickets ORDER BY updated_at DESC, id DESC LIMIT "
                                      + std::to_string(limit) + " OFFSET " + std::to_string((page - 1) * limit)))
            tickets.push_back(ticket(t["id"], false));
        // totalPages rounds up: 41 tickets at 20 a page give (41 + 19) / 20 = 3, and none give 0.
        // A page past the end keeps its number and the total, with an empty ticket array.
        return Json{{"tickets", tickets},
                    {"total", total},
                    {"page", page},
                    {"limit", limit},
                    {"totalPages", (total + limit - 1) / limit}};
    }

    // The time is a parameter so that a caller can rebuild the same desk as of different moments.
    Json dashboard(long long now) const
    {
        const std::string active = "status IN ('OPEN', 'IN_PROGRESS')";
        const auto count = [&](const std::string& from) { return one("SELECT COUNT(*) AS n FROM " + from)["n"]; };
        // MIN over no rows still returns one row, holding NULL, so one() accepts it and the age
        // below becomes 0.
        const Json oldest = one("SELECT MIN(created_at) AS at FROM tickets WHERE " + active)["at"];
        // Tickets created strictly before this moment are stale; one that is exactly seven days
        // old is not.
        const long long stale = now - 7 * kDayMs;
        Json recent = Json::array();
        for (const Json& t : db_.rows("SELECT id FROM tickets ORDER BY created_at DESC, id DESC LIMIT 8"))
            recent.push_back(ticket(t["id"], false));
        Json attention = Json::array();
        // The comparison in ORDER BY yields 1 or 0, so DESC puts HIGH tickets first, then the
        // oldest, with the id to settle ties. The limit applies after that order.
        for (const Json& t : db_.rows("SELECT id, priority, assignee_id, created_at FROM tickets WHERE " + active
                                      + " AND (priority = 'HIGH' OR assignee_id IS NULL OR created_at < "
                                      + std::to_string(stale)
                                      + ") ORDER BY priority = 'HIGH' DESC, created_at, id LIMIT 20")) {
            // The reasons repeat the three conditions of the query, so each item has at least one.
            // Their order is fixed as high, unassigned, stale, because the bytes of the array are
            // compared too.
            Json item = ticket(t["id"], false);
            Json reasons = Json::array();
            if (t["priority"] == "HIGH")
                reasons.push_back("high");
            if (t["assignee_id"].is_null())
                reasons.push_back("unassigned");
            if (t["created_at"].get<long long>() < stale)
                reasons.push_back("stale");
            item["reasons"] = reasons;
            attention.push_back(item);
        }
        // Today begins at midnight UTC: now - now % kDayMs turns 90000000 into 86400000. There is
        // no upper bound, so the bare ticket, created in 2100, counts as opened today. The age is
        // in whole days, so 10 days and 23 hours give 10. It covers tickets in progress as well as
        // open ones.
        return Json{
            {"openTickets", count("tickets WHERE status = 'OPEN'")},
            {"inProgressTickets", count("tickets WHERE status = 'IN_PROGRESS'")},
            {"unassignedTickets", count("tickets WHERE " + active + " AND assignee_id IS NULL")},
            {"highPriorityTickets", count("tickets WHERE " + active + " AND priority = 'HIGH'")},
            {"openedTodayTickets", count("tickets WHERE created_at >= " + std::to_string(now - now % kDayMs))},
            {"oldestOpenAgeDays", oldest.is_null() ? 0 : (now - oldest.get<long long>()) / kDayMs},
            {"totalCustomers", count("customers")},
            {"totalProjects", count("projects")},
            {"pendingQuotes", count("quotes WHERE status = 'SENT'")},
            {"totalUsers", count("users WHERE erased_at IS NULL")},
            {"recentTickets", recent},
            {"needsAttention", attention},
        };
    }

private:
    // Throws unless exactly one row matches, so a missing record stops the test with its SQL
    // instead of being compared as nulls.
    Json one(const std::string& sql) const
    {
        const Json rows = db_.rows(sql);
        if (rows.size() != 1)
            throw std::runtime_error("expected one row of " + sql);
        return rows[0];
    }

    const DbFile& db_;
    std::string base_;
};

// One server and one database serve the whole suite, so tests see the rows earlier ones wrote.
// That is harmless to the comparison because the expected tree is read from the tables at the time
// of each check.
class TicketReplies : public ::testing::Test {
protected:
    // The order matters: the database is opened in the data directory of the server, and Expected
    // needs both the open database and the server's port.
    static void SetUpTestSuite()
    {
        server = new ServerProcess();
        admin = server->signIn(kAdmin);
        db = new DbFile(server->dataDir());
        const std::string odd = sqlText(kOdd);
        const std::string tenant = std::to_string(kTenant);
        const std::string oddUser = std::to_string(kOddUser);
        const std::string nameless = std::to_string(kNamelessUser);
        const std::string ticket = std::to_string(kOddTicket);
        // One transaction, so the running server sees all of these rows or none. Comment ids are
        // left to the database, which is why the third attachment finds its comment by the empty
        // author. The odd ticket's updated_at is one millisecond above the bare ticket's, while
        // the bare ticket has the later created_at, so the two change places between the list and
        // the dashboard's recent tickets.
        db->exec("BEGIN;"
                 "INSERT INTO tenants (id, name, url, created_at) VALUES (" + tenant + ", " + odd + ", 'odd', 0);"
                 "INSERT INTO users (id, email, name, role, tenant_id, created_at) VALUES (" + oddUser
                 + ", 'odd@odd.example', " + odd + ", 'CUSTOMER', " + tenant + ", 0), (" + nameless + ", "
                 + sqlText("\"nameless\"\\\x01@odd.example") + ", NULL, 'CUSTOMER', " + tenant + ", 0);"
                 // Opened before 1970, active until 2100; an empty description.
                 "INSERT INTO tickets (id, title, description, status, priority, tenant_id, opened_by_id, "
                 "assignee_id, agent_skip, created_at, updated_at) VALUES (" + ticket + ", " + odd + ", '', 'OPEN', "
                 "'HIGH', " + tenant + ", " + oddUser + ", NULL, 1, -1, 4102444800000);"
                 // Nobody's, and nothing in it.
                 "INSERT INTO tickets (id, title, description, status, priority, tenant_id, opened_by_id, "
                 "assignee_id, agent_skip, created_at, updated_at) VALUES (" + std::to_string(kBareTicket)
                 + ", '', NULL, 'CLOSED', 'LOW', NULL, NULL, NULL, 0, 4102444800001, 4102444799999);"
                 // A comment whose author is gone, two at the same time, an empty one.
                 "INSERT INTO comments (ticket_id, user_id, author, body, created_at, updated_at) VALUES ("
                 + ticket + ", NULL, " + odd + ", " + odd + ", 0, 0), (" + ticket + ", " + nameless + ", '', '', 0, 1), ("
                 + ticket + ", " + oddUser + ", 'Odd', 'plain', 5, 5);"
                 "INSERT INTO media (ticket_id, comment_id, name, url, type) VALUES (" + ticket
                 + ", NULL, NULL, '/files/odd \"name\".bin', NULL), (" + ticket + ", NULL, " + odd
                 + ", 'https://elsewhere.example/a?b=\"c\"\\', 'text/plain'), (" + ticket
                 + ", (SELECT MAX(id) FROM comments WHERE author = ''), 'x', '/files/x', NULL);"
                 "INSERT INTO ticket_cc (ticket_id, user_id) VALUES (" + ticket + ", " + nameless + "), (" + ticket
                 + ", " + oddUser + ");"
                 "UPDATE tickets SET comment_count = 9223372036854775807 WHERE id = " + std::to_string(kBareTicket)
                 + ";"
                 "COMMIT;");
        expected = new Expected(*db, "http://127.0.0.1:" + std::to_string(server->port()));
    }
    static void TearDownTestSuite()
    {
        // Reverse order of creation: Expected refers to the database, and the database file lies
        // in the server's data directory.
        delete expected;
        delete db;
        delete server;
    }

    // The reply must be EXPECTED's dump, byte for byte, sent as JSON.
    static void expectBytes(const Reply& reply, const Json& expected, int status = 200)
    {
        // ASSERT leaves only this helper, not the test that called it. The test goes on with its
        // next check.
        ASSERT_EQ(reply.status, status) << reply.raw;
        EXPECT_EQ(reply.headers.find("Content-Type")->second, "application/json; charset=utf-8");
        const std::string want = dumped(expected);
        if (reply.raw == want)
            return;
        // The four iterator form stops at the shorter end, so a reply that was cut off reports the
        // position where it ends.
        const auto [at, _] = std::mismatch(want.begin(), want.end(), reply.raw.begin(), reply.raw.end());
        // Shows 60 bytes before the difference, clamped at the start: a difference at byte 200
        // prints from 140, one at byte 30 from 0. Since the start is not past the common part,
        // both substr calls stay in range.
        const auto from = static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, at - want.begin() - 60));
        ADD_FAILURE() << "first difference at byte " << (at - want.begin()) << "\n  expected …"
                      << want.substr(from, 160) << "\n  sent     …" << reply.raw.substr(from, 160);
    }

    // Raw pointers, because these must live from SetUpTestSuite to TearDownTestSuite and not per
    // test. The suite owns them.
    static inline ServerProcess* server = nullptr;
    static inline DbFile* db = nullptr;
    static inline Expected* expected = nullptr;
    static inline std::string admin;
};

// Asks for the detail of each ticket in the table, including the two awkward ones.
TEST_F(TicketReplies, EveryTicketWithItsComments)
{
    const Json ids = db->rows("SELECT id FROM tickets ORDER BY id");
    // Guards against a desk that was not filled, where the loop would check little or nothing.
    ASSERT_GT(ids.size(), 30u);
    for (const Json& row : ids) {
        const long long id = row["id"];
        SCOPED_TRACE("ticket " + std::to_string(id));
        expectBytes(server->get("/api/tickets/" + std::to_string(id), admin), expected->ticket(id, true));
    }
}

TEST_F(TicketReplies, ListPages)
{
    // Covers the first page, the largest limit these tests use, a page that starts in the middle
    // (offset 7), and offset 19980, past the end of any desk smaller than that.
    const struct {
        long long page, limit;
    } cases[] = {{1, 20}, {1, 100}, {2, 7}, {1000, 20}};
    for (const auto& c : cases) {
        const std::string query = "page=" + std::to_string(c.page) + "&limit=" + std::to_string(c.limit);
        SCOPED_TRACE(query);
        expectBytes(server->get("/api/tickets?scope=all&" + query, admin), expected->page(c.page, c.limit));
    }
}

TEST_F(TicketReplies, Dashboard)
{
    // Its figures move with the clock (today, age in days, stale after a week):
    // the reply must match the desk as of a moment while it was asked for.
    const long long before = nowMs();
    const Reply reply = server->get("/api/dashboard", admin);
    const long long after = nowMs();
    // Both trees read the same tables after the reply came, so they differ only in the time given.
    // The later moment is tried first. The earlier one covers a figure that changed between the
    // answer and the second clock reading, such as midnight passing.
    const Json asOfAfter = expected->dashboard(after);
    if (reply.raw != dumped(asOfAfter))
        expectBytes(reply, expected->dashboard(before));
    else
        expectBytes(reply, asOfAfter);
}

TEST_F(TicketReplies, WritesAnswerWithTheSameForms)
{
    // Quotes, a backslash, control characters and multibyte text go in through the JSON parser
    // here, while the rows of the suite were written straight into the tables.
    const std::string text = "Line one\nline \"two\" \\ tab\t\x01 Caff\xC3\xA8 \xF0\x9F\x98\x80";
    const Reply created = server->post("/api/tickets", admin,
                                       Json{{"title", text}, {"description", text}, {"tenantId", 1}});
    ASSERT_EQ(created.status, 201) << created.raw;
    const long long id = created.body["id"];
    const std::string path = "/api/tickets/" + std::to_string(id);
    // The reply to a new ticket is the full detail form, with an empty comments array, under
    // status 201.
    expectBytes(created, expected->ticket(id, true), 201);
    // Each reply is taken before the database is read for what it should say.
    const Reply patched = server->patch(path, admin, Json{{"priority", "HIGH"}, {"description", nullptr}});
    expectBytes(patched, expected->ticket(id, true));

    const Reply comment = server->post(path + "/comments", admin, Json{{"body", text}});
    ASSERT_EQ(comment.status, 201) << comment.raw;
    const long long commentId = comment.body["id"];
    // The reply to a new comment is the comment's form plus two keys about the ticket. The ticket
    // was never closed, so nothing was reopened and its status is still OPEN. The reply to an edit
    // has no such keys.
    Json posted = expected->comment(commentId);
    posted["reopened"] = false;
    posted["ticketStatus"] = "OPEN";
    expectBytes(comment, posted, 201);
    const Reply edited =
        server->patch(path + "/comments/" + std::to_string(commentId), admin, Json{{"body", "edited " + text}});
    expectBytes(edited, expected->comment(commentId));

    const long long anna = server->userByEmail(admin, kAnna)["id"];
    const Reply added = server->post(path + "/cc", admin, Json{{"userId", anna}});
    // Both CC replies carry the list as it stands after the write, so the tables are read again
    // for each.
    expectBytes(added, Json{{"ok", true}, {"ticketId", id}, {"ccUsers", expected->ccUsers(id)}});
    const Reply removed = server->del(path + "/cc?userId=" + std::to_string(anna), admin);
    expectBytes(removed, Json{{"ok", true}, {"removed", true}, {"ccUsers", expected->ccUsers(id)}});

    // The awkward ticket's detail after a comment lands on it.
    const std::string odd = "/api/tickets/" + std::to_string(kOddTicket);
    // The new comment is dated now and so sorts after those at times 0 and 5. The detail must
    // still match with the awkward rows around it.
    ASSERT_EQ(server->post(odd + "/comments", admin, Json{{"body", "one more"}}).status, 201);
    const Reply detail = server->get(odd, admin);
    expectBytes(detail, expected->ticket(kOddTicket, true));
}

}  // namespace
