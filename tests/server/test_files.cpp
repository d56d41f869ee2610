// Attachment files: served without a token, so only an unguessable address reads one.
#include "db_file.h"
#include "server_process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

using namespace testing_server;

namespace {

const std::regex kUnguessable(R"(.*/files/[0-9a-f]{32}-[A-Za-z0-9._-]+)");

std::vector<std::string> mediaUrls(const ServerProcess& server, const std::string& token)
{
    std::vector<std::string> urls;
    const Reply ticket = server.get("/api/tickets/1", token);
    EXPECT_EQ(ticket.status, 200) << ticket.raw.substr(0, 300);
    for (const auto& m : ticket.body["media"])
        urls.push_back(m["url"]);
    return urls;
}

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
        ASSERT_EQ(first.stop(), 0);
        dir = first.dataDir() + "-older";
        std::filesystem::copy(first.dataDir(), dir, std::filesystem::copy_options::recursive);
        // As an older server stored it: 64 random bits before the name.
        oldPath = "/files/0123456789abcdef-" + path.substr(7 + 33);
        std::filesystem::rename(dir + path, dir + oldPath);
        DbFile(dir).exec("UPDATE media SET url = '" + oldPath + "' WHERE url = '" + path + "'");
    }
    {
        ServerProcess second({}, dir);
        const std::string admin = second.signIn(kAdmin);
        const auto urls = mediaUrls(second, admin);
        ASSERT_EQ(urls.size(), 3u);
        EXPECT_TRUE(std::regex_match(urls[0], kUnguessable)) << urls[0];
        EXPECT_NE(pathOf(urls[0]), oldPath);
        EXPECT_EQ(second.get(pathOf(urls[0]), {}).raw, bytes);
        EXPECT_EQ(second.get(oldPath, {}).status, 404);
        EXPECT_FALSE(std::filesystem::exists(dir + oldPath));
        EXPECT_EQ(second.stop(), 0);
    }
    std::filesystem::remove_all(dir);
}
