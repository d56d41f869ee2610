// GDPR export and erasure across every table that can name a person. The
// tables are found in the database file itself (each foreign key to users,
// every text column), not in a list kept next to the server's.
#include "db_file.h"
#include "server_process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace testing_server;

namespace {

// Gives one person a row in every role the API offers, then checks the export and the erasure
// against what the database file itself holds. The fixture fills the tables over HTTP first and
// adds the media rows by SQL afterwards, since those need the comment id the API returned. Both
// tests walk the foreign keys read from the schema, so a new table that references users fails the
// export test until the fixture fills it. The erasure test goes further: it searches every text
// for the address and the name, and looks at the files on disk.
const std::string kZed = "zed.quill@corvane.it";
const std::string kOnlyZed = std::string(32, 'a') + "-zed-only.png";
const std::string kShared = std::string(32, 'b') + "-shared.png";
const std::string kLibrary = std::string(32, 'c') + "-library.pdf";

// Serves twice: as SQL names in countNaming, and as the two nested keys under "records" in the
// export.
struct Column {
    std::string table, column;
};

class Gdpr : public ::testing::Test {
protected:
    void SetUp() override
    {
        admin = server.signIn(kAdmin);
        // The role must be ADMIN: the maintenance routes refuse customers and accept an
        // administrator as assignee, and the fixture posts a job as this person, assigned to this
        // person.
        const Reply created = server.post("/api/users", admin,
                                          Json{{"email", kZed}, {"name", "Zed Quill"}, {"password", "leaving-soon"},
                                               {"role", "ADMIN"}});
        ASSERT_EQ(created.status, 201) << created.raw;
        zedId = created.body["id"];
        zed = server.signIn(kZed);
        fillEveryTable();
    }

    // A failed ASSERT leaves this helper only, so the filling goes on after a refused request. The
    // test body is still skipped, because gtest does not run it after a fatal failure in SetUp.
    void ok(const Reply& r) { ASSERT_TRUE(r.status == 200 || r.status == 201) << r.raw; }

    // The person in every role a row can give them.
    void fillEveryTable()
    {
        const Json zedRef = zedId;
        // The erasure test looks this ticket up by its title and expects it to stay with
        // opened_by_id NULL. The calls below use ticket 1 by its fixed number, not the id returned
        // here.
        ok(server.post("/api/tickets", zed, Json{{"title", "Laptop for the new office"}}));
        ok(server.patch("/api/tickets/1", admin, Json{{"assigneeId", zedRef}}));
        ok(server.post("/api/tickets/1/cc", admin, Json{{"userId", zedRef}}));
        // The text holds the name in lower case, so the erasure's text search finds this comment
        // if it survives.
        const Reply comment = server.post("/api/tickets/1/comments", zed, Json{{"body", "zed quill private words"}});
        ok(comment);
        commentId = comment.body["id"];
        ok(server.post("/api/activity/events", zed,
                       Json{{"hostname", "zed-laptop"},
                            {"events", Json::array({{{"bucket", "window"}, {"app", "mail"}, {"title", "Inbox"},
                                                     {"startedAt", "2024-05-01T08:00:00Z"},
                                                     {"endedAt", "2024-05-01T08:05:00Z"}, {"durationSec", 300}}})}}));
        ok(server.post("/api/projects", admin, Json{{"name", "Office move"}, {"tenantId", 1}, {"managerId", zedRef}}));
        ok(server.post("/api/activity/rules", zed, Json{{"value", "office move"}, {"tenantId", 1}}));
        // Hours and date are compared exactly after the erasure, so the stored text must keep this
        // form, milliseconds included.
        ok(server.post("/api/projects/1/worklogs", admin,
                       Json{{"hours", 1.5}, {"workDate", "2024-05-01T00:00:00.000"}, {"userId", zedRef}}));
        ok(server.post("/api/maintenance/jobs", zed,
                       Json{{"title", "Cable the new desks"}, {"assetId", 1}, {"tenantId", 1}, {"assigneeId", zedRef}}));
        ok(server.post("/api/quotes", zed, Json{{"title", "Desks and cabling"}}));
        // The hours go in with a decimal comma, and the export must show them as the number 2.5.
        ok(server.post("/api/workreports", zed, Json{{"title", "Cabling done"}, {"totalHours", "2,5"}}));
        ok(server.post("/api/security-audits", zed, Json{{"title", "New office audit"}, {"auditData", {{"ok", true}}}}));
        ok(server.post("/api/feature-requests", zed, Json{{"title", "Desk booking"}, {"tenantId", 1}}));
        // Both messages get the same subject, so after the erasure a count by subject shows
        // whether exactly one of the two is left.
        const auto note = [](const std::string& email) {
            return Json{{"recipients", Json::array({{{"email", email}, {"name", nullptr}}})},
                        {"subject", "Moving day"}, {"body", "<p>See you there.</p>"}, {"emailTemplateId", nullptr}};
        };
        ok(server.post("/api/notifications", zed, note(kAnna)));
        // The mixed letter case differs from kZed on purpose: export and erasure must match the
        // address without regard to case.
        ok(server.post("/api/notifications", admin, note("Zed.Quill@Corvane.IT")));

        // Files: one only the person's comment names, one named elsewhere too,
        // and one in the media library, which the company keeps.
        const std::string dir = server.dataDir() + "/files/";
        // Each stream is a temporary that closes at the end of its statement, so the contents are
        // written out before the server is asked for anything.
        for (const auto& name : {kOnlyZed, kShared, kLibrary})
            std::ofstream(dir + name, std::ios::binary) << "file " << name;
        DbFile db(server.dataDir());
        const std::string c = std::to_string(commentId);
        // The third row belongs to ticket 2 and to no comment. It alone keeps the shared file in
        // use once the person's comment and its two media rows are gone.
        db.exec("INSERT INTO media (ticket_id, comment_id, name, url, type) VALUES "
                "(1, " + c + ", 'a.png', '/files/" + kOnlyZed + "', 'image/png'), "
                "(1, " + c + ", 'b.png', '/files/" + kShared + "', 'image/png'), "
                "(2, NULL, 'b.png', '/files/" + kShared + "', 'image/png')");
        // The row names the person as uploader, so the erasure has to clear that reference and
        // still leave the file.
        db.exec("INSERT INTO media_library (name, file_path, mime_type, size, uploaded_by_id, created_at) VALUES "
                "('library.pdf', '/files/" + kLibrary + "', 'application/pdf', 10, " + std::to_string(zedId) + ", 0)");
    }

    std::vector<Column> referencesToUsers() const
    {
        std::vector<Column> out;
        const Json rows = DbFile(server.dataDir())
                              .rows("SELECT m.name AS t, p.\"from\" AS c FROM sqlite_schema m, "
                                    "pragma_foreign_key_list(m.name) p WHERE m.type = 'table' AND p.\"table\" = 'users' "
                                    "ORDER BY 1, 2");
        for (const auto& row : rows)
            out.push_back({row["t"], row["c"]});
        return out;
    }

    // The names go into the SQL unquoted, so they must be plain identifiers. COUNT returns one row
    // even for an empty table, which makes the [0] valid.
    long long countNaming(const Column& ref) const
    {
        return DbFile(server.dataDir())
            .rows("SELECT COUNT(*) AS n FROM " + ref.table + " WHERE " + ref.column + " = " + std::to_string(zedId))[0]["n"];
    }

    ServerProcess server;
    std::string admin, zed;
    long long zedId = 0, commentId = 0;
};

}  // namespace

// Records are nested by table, then column, then row, so a row that names the person in two
// columns is expected in both lists.
TEST_F(Gdpr, ExportListsEveryRowThatNamesThePerson)
{
    const Reply exported = server.get("/api/gdpr?userId=" + std::to_string(zedId), admin);
    ASSERT_EQ(exported.status, 200) << exported.raw;
    EXPECT_EQ(exported.body["user"]["email"], kZed);
    const Json& records = exported.body["records"];

    const auto refs = referencesToUsers();
    // Guards the loop below, which would pass without checking anything if the schema query
    // returned nothing.
    ASSERT_GE(refs.size(), 15u);
    for (const Column& ref : refs) {
        SCOPED_TRACE(ref.table + "." + ref.column);
        const long long stored = countNaming(ref);
        // The fixture gives the person a row in every such table; a new one needs a line there.
        EXPECT_GT(stored, 0);
        // Must stop the test here: records is const, and indexing a const Json with a missing key
        // is undefined.
        ASSERT_TRUE(records.contains(ref.table) && records[ref.table].contains(ref.column)) << records.dump();
        const Json& rows = records[ref.table][ref.column];
        EXPECT_EQ(static_cast<long long>(rows.size()), stored);
        for (const auto& row : rows)
            EXPECT_EQ(row[ref.column], zedId);
    }
    // Rows that name the person by address, whatever its letter case when sent.
    EXPECT_EQ(records["notification_log"]["recipient_email"].size(), 1u);
    // This is the administrator's message to the mixed-case address. The one the person sent
    // carries another recipient and so is not in this list.
    EXPECT_EQ(records["notification_log"]["recipient_email"][0]["subject"], "Moving day");
    EXPECT_FALSE(records["login_requests"]["email"].empty());

    // As the API shows them: times as dates, exact hours as numbers; no token digests.
    EXPECT_EQ(records["work_reports"]["created_by_id"][0]["total_hours"], 2.5);
    EXPECT_TRUE(records["quotes"]["created_by_id"][0]["created_at"].is_string());
    EXPECT_TRUE(records["comments"]["user_id"][0]["created_at"].is_string());
    EXPECT_EQ(records["comments"]["user_id"][0]["body"], "zed quill private words");
    EXPECT_FALSE(records["sessions"]["user_id"][0].contains("token_hash"));
}

// The order of the checks matters: the text search has to run before the login near the end, which
// sends the old address to the server again.
TEST_F(Gdpr, EraseLeavesNoRowNamingThePerson)
{
    const std::string dir = server.dataDir() + "/files/";
    const Reply erased = server.del("/api/gdpr?userId=" + std::to_string(zedId), admin);
    ASSERT_EQ(erased.status, 200) << erased.raw;
    EXPECT_EQ(erased.body["deletedComments"], 1);
    EXPECT_EQ(erased.body["deletedFiles"], 1);

    // Zero is reached either by deleting a row or by setting its column to NULL. The later checks
    // tell which of the two a table needs.
    for (const Column& ref : referencesToUsers())
        EXPECT_EQ(countNaming(ref), 0) << ref.table << "." << ref.column;

    // Neither the address nor the name is left in any text of any table.
    DbFile db(server.dataDir());
    const Json columns = db.rows("SELECT m.name AS t, p.name AS c FROM sqlite_schema m, pragma_table_info(m.name) p "
                                 "WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite_%'");
    // An empty or short column list would let the search below pass with little or nothing
    // searched.
    ASSERT_GT(columns.size(), 50u);
    for (const auto& col : columns) {
        const std::string t = col["t"], c = col["c"];
        // The cast lets LIKE search numbers and blobs too, and the quotes allow column names that
        // are SQL keywords.
        const std::string text = "lower(CAST(\"" + c + "\" AS TEXT))";
        const Json hit = db.rows("SELECT COUNT(*) AS n FROM \"" + t + "\" WHERE " + text + " LIKE '%zed.quill%' OR "
                                 + text + " LIKE '%zed quill%'");
        EXPECT_EQ(hit[0]["n"], 0) << t << "." << c;
    }
    const Json account = db.rows("SELECT email, name, password_hash, erased_at FROM users WHERE id = "
                                 + std::to_string(zedId))[0];
    EXPECT_EQ(account["email"], "erased-" + std::to_string(zedId) + "@erased.invalid");
    EXPECT_TRUE(account["name"].is_null());
    EXPECT_TRUE(account["password_hash"].is_null());
    EXPECT_FALSE(account["erased_at"].is_null());

    // What the company keeps stays, without the person.
    EXPECT_EQ(db.rows("SELECT COUNT(*) AS n FROM tickets WHERE title = 'Laptop for the new office' AND "
                      "opened_by_id IS NULL")[0]["n"], 1);
    EXPECT_EQ(db.rows("SELECT COUNT(*) AS n FROM project_work_logs WHERE hours = 1.5 AND user_id IS NULL AND "
                      "work_date = '2024-05-01T00:00:00.000'")[0]["n"], 1);
    EXPECT_EQ(db.rows("SELECT COUNT(*) AS n FROM quotes WHERE title = 'Desks and cabling'")[0]["n"], 1);
    EXPECT_EQ(db.rows("SELECT COUNT(*) AS n FROM notification_log WHERE subject = 'Moving day'")[0]["n"], 1)
        << "the message the person sent stays; the one sent to them goes";

    // A file only the person's rows named goes from the disk; the others stay.
    EXPECT_FALSE(std::filesystem::exists(dir + kOnlyZed));
    EXPECT_TRUE(std::filesystem::exists(dir + kShared));
    EXPECT_TRUE(std::filesystem::exists(dir + kLibrary));
    EXPECT_EQ(server.get("/files/" + kShared, {}).status, 200);

    // The session opened in SetUp must have ended with the account.
    EXPECT_EQ(server.get("/api/quotes", zed).status, 401);
    EXPECT_EQ(server.post("/api/login", {}, Json{{"email", kZed}}).status, 200);
    // Searches the whole reply, keys included, so even a new field with "authorized" in its name
    // would fail here.
    EXPECT_EQ(server.get("/api/gdpr?userId=" + std::to_string(zedId), admin).raw.find("zed"), std::string::npos);
}
