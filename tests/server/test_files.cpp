// Attachment files: served without a token, so only an unguessable address reads one.
#include "db_file.h"
#include "server_process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <utility>

using namespace testing_server;

namespace {

// Checks who can read attachment files and how long they live. A stored name starts with 32 hex
// digits, which is 128 bits, and this pattern is what the URLs in a ticket's media list must
// match. Files are fetched with an empty token throughout, as the name alone gives access. The
// tests cover new names, the renaming of shorter ones when a server starts on an existing folder,
// and the removal of a file together with the last media row that names it.
const std::regex kUnguessable(R"(.*/files/[0-9a-f]{32}-[A-Za-z0-9._-]+)");

// Reads the media of ticket 1, which the demo data supplies. A failed request is reported with the
// first 300 bytes of the reply.
std::vector<std::string> mediaUrls(const ServerProcess& server, const std::string& token)
{
    std::vector<std::string> urls;
    const Reply ticket = server.get("/api/tickets/1", token);
    EXPECT_EQ(ticket.status, 200) << ticket.raw.substr(0, 300);
    for (const auto& m : ticket.body["media"])
        urls.push_back(m["url"]);
    return urls;
}

// Drops whatever stands before "/files/", so the result serves both as a request path and,
// appended to the data folder, as a path on disk. A URL without that part makes substr throw.
std::string pathOf(const std::string& url)
{
    return url.substr(url.find("/files/"));
}

}  // namespace

TEST(Files, StoredNamesCarry128RandomBits)
{
    ServerProcess server;
    const std::string admin = server.signIn(kAdmin);
    const auto urls = mediaUrls(server, admin);
    ASSERT_EQ(urls.size(), 3u);
    for (const auto& url : urls) {
        EXPECT_TRUE(std::regex_match(url, kUnguessable)) << url;
        const Reply file = server.get(pathOf(url), {});
        EXPECT_EQ(file.status, 200) << url;
        EXPECT_FALSE(file.raw.empty());
    }
    // Shorter or missing random parts name nothing, even for a file that exists.
    const std::string name = pathOf(urls[0]).substr(7 + 33);
    // Four guesses: no random part, one of 16 digits, an encoded step up to the database file, and
    // a prefix of the right length with the wrong digits.
    for (const std::string& guess : {"/files/" + name, "/files/0123456789abcdef-" + name, std::string("/files/..%2Fcorvane.db"),
                                     "/files/" + std::string(32, '0') + "-" + name})
        EXPECT_EQ(server.get(guess, {}).status, 404) << guess;
}

TEST(Files, GuessableNamesOfAnOlderFolderAreRenamedAtStart)
{
    std::string dir;
    std::string oldPath;
    std::string bytes;
    {
        ServerProcess first;
        const std::string admin = first.signIn(kAdmin);
        const auto urls = mediaUrls(first, admin);
        ASSERT_FALSE(urls.empty());
        const std::string path = pathOf(urls[0]);
        bytes = first.get(path, {}).raw;
        // The server is stopped before its folder is copied, so the database is not being written
        // meanwhile.
        ASSERT_EQ(first.stop(), 0);
        dir = first.dataDir() + "-older";
        std::filesystem::copy(first.dataDir(), dir, std::filesystem::copy_options::recursive);
        // As an older server stored it: 64 random bits before the name.
        oldPath = "/files/0123456789abcdef-" + path.substr(7 + 33);
        std::filesystem::rename(dir + path, dir + oldPath);
        // The row is changed along with the file, so the copied folder is consistent when the
        // second server starts on it. The temporary DbFile is gone by the end of this statement.
        DbFile(dir).exec("UPDATE media SET url = '" + oldPath + "' WHERE url = '" + path + "'");
    }
    {
        ServerProcess second({}, dir);
        const std::string admin = second.signIn(kAdmin);
        const auto urls = mediaUrls(second, admin);
        ASSERT_EQ(urls.size(), 3u);
        EXPECT_TRUE(std::regex_match(urls[0], kUnguessable)) << urls[0];
        EXPECT_NE(pathOf(urls[0]), oldPath);
        // The content must survive the renaming, and the old name must fail both over HTTP and on
        // disk.
        EXPECT_EQ(second.get(pathOf(urls[0]), {}).raw, bytes);
        EXPECT_EQ(second.get(oldPath, {}).status, 404);
        EXPECT_FALSE(std::filesystem::exists(dir + oldPath));
        EXPECT_EQ(second.stop(), 0);
    }
    // Runs after the block above has ended, when no server uses the copy any more.
    std::filesystem::remove_all(dir);
}

TEST(Files, AFileGoesWithTheLastRowThatNamesIt)
{
    namespace fs = std::filesystem;
    ServerProcess server;
    const std::string admin = server.signIn(kAdmin);
    const DbFile db(server.dataDir());
    const auto newTicket = [&] {
        const Reply r = server.post("/api/tickets", admin, Json{{"title", "With a file"}});
        EXPECT_EQ(r.status, 201) << r.raw;
        return std::to_string(r.body["id"].get<std::int64_t>());
    };
    // A stored file and a media row naming it, as an upload leaves them.
    int files = 0;
    // The comment id is pasted into the SQL without quotes, so the default becomes a real NULL.
    // Names are 31 zeros and a counter, which gives the required 32 digits as long as fewer than
    // ten files are made; this test makes four. The temporary stream closes at the end of its
    // statement, so the bytes are on disk before the GET that proves the file readable.
    const auto attach = [&](const std::string& ticket, const std::string& comment = "NULL") {
        const std::string name = std::string(31, '0') + std::to_string(++files) + "-owned.txt";
        std::ofstream(server.dataDir() + "/files/" + name) << "bytes";
        db.exec("INSERT INTO media (ticket_id, comment_id, name, url, type) VALUES (" + ticket + ", " + comment
                + ", 'owned.txt', '/files/" + name + "', 'text/plain')");
        EXPECT_EQ(server.get("/files/" + name, {}).status, 200);
        return name;
    };
    // Both are needed: the file must have left the disk, and its address must answer 404.
    const auto gone = [&](const std::string& name) {
        return !fs::exists(server.dataDir() + "/files/" + name) && server.get("/files/" + name, {}).status == 404;
    };

    // A case builds its owner and file when it is called, then returns the stored name with the
    // path whose deletion should remove it.
    const struct {
        std::string owner;
        std::function<std::pair<std::string, std::string>()> attachAndOwner;  // stored name, DELETE path
    } cases[] = {
        {"ticket",
         [&] {
             const std::string t = newTicket();
             return std::pair(attach(t), "/api/tickets/" + t);
         }},
        {"comment",
         [&] {
             const std::string t = newTicket();
             const Reply c = server.post("/api/tickets/" + t + "/comments", admin, Json{{"body", "see attached"}});
             const std::string id = std::to_string(c.body["id"].get<std::int64_t>());
             return std::pair(attach(t, id), "/api/tickets/" + t + "/comments/" + id);
         }},
        {"tenant, through its tickets",
         [&] {
             const Reply tenant = server.post("/api/tenants", admin, Json{{"name", "Gone"}, {"url", "gone"}});
             const std::string id = std::to_string(tenant.body["id"].get<std::int64_t>());
             const std::string t = newTicket();
             // The ticket is moved to the new tenant directly in the database, so deleting the
             // tenant has to reach the file by way of the ticket.
             db.exec("UPDATE tickets SET tenant_id = " + id + " WHERE id = " + t);
             return std::pair(attach(t), "/api/tenants/" + id);
         }},
    };
    for (const auto& c : cases) {
        const auto [name, owner] = c.attachAndOwner();
        const Reply deleted = server.del(owner, admin);
        EXPECT_EQ(deleted.status, 200) << c.owner << ": " << deleted.raw;
        EXPECT_TRUE(gone(name)) << c.owner;
    }

    // A file that two tickets name stays until the second goes.
    const std::string first = newTicket(), second = newTicket();
    const std::string shared = attach(first);
    // Copies the media row to the second ticket with the same url, so two rows name one file on
    // disk.
    db.exec("INSERT INTO media (ticket_id, name, url, type) SELECT " + second
            + ", name, url, type FROM media WHERE ticket_id = " + first);
    ASSERT_EQ(server.del("/api/tickets/" + first, admin).status, 200);
    EXPECT_EQ(server.get("/files/" + shared, {}).status, 200);
    ASSERT_EQ(server.del("/api/tickets/" + second, admin).status, 200);
    EXPECT_TRUE(gone(shared));

    // Stored names are what lets anyone read a file: the log never shows one.
    const std::string log = server.log();
    // The zeros occur in all names made here, so one search covers them. The check after it shows
    // that file requests were logged at all; an empty log would pass this one.
    EXPECT_EQ(log.find(std::string(31, '0')), std::string::npos) << log;
    EXPECT_NE(log.find("GET /files/"), std::string::npos);
}
