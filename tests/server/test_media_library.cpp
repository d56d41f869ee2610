// The media library: real files behind absolute addresses, their sizes, and
// the category list that a filter leaves whole.
#include "server_process.h"

#include <gtest/gtest.h>

#include <set>

using namespace testing_server;

namespace {

// GoogleTest builds a new fixture object for each test, so each test talks to its own
// ServerProcess and signs in again before its body runs.
class MediaLibrary : public ::testing::Test {
protected:
    void SetUp() override { admin = server.signIn(kAdmin); }

    // The query is appended as it stands, so callers pass the leading "?" and percent-encode the
    // values. A wrong status is reported but does not stop the test, because ASSERT macros cannot
    // be used in a function that returns a value.
    Json media(const std::string& query = {})
    {
        const Reply r = server.get("/api/media-library" + query, admin);
        EXPECT_EQ(r.status, 200) << r.raw;
        return r.body;
    }

    ServerProcess server;
    std::string admin;
};

}  // namespace

TEST_F(MediaLibrary, ItemsPointAtTheirFilesWithRealSizes)
{
    const Json all = media();
    ASSERT_GE(all["items"].size(), 4u) << all;
    const std::string base = "http://127.0.0.1:" + std::to_string(server.port()) + "/files/";
    std::set<std::string> kinds;
    for (const auto& item : all["items"]) {
        const std::string url = item["url"];
        ASSERT_EQ(url.rfind(base, 0), 0u) << "absolute: " << url;
        const Reply file = server.get(url.substr(url.find("/files/")), {});
        ASSERT_EQ(file.status, 200) << url;
        EXPECT_EQ(item["size"], file.raw.size()) << url;
        EXPECT_GT(item["size"].get<long long>(), 0);
        EXPECT_TRUE(item["createdAt"].is_string());
        EXPECT_TRUE(item["name"].is_string());
        kinds.insert(item["mimeType"]);
        if (item["mimeType"] == "image/png") {
            // The length 8 is given explicitly, so exactly the PNG signature is compared.
            EXPECT_EQ(file.raw.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8)) << url;
        }
    }
    EXPECT_TRUE(kinds.count("image/png"));
    EXPECT_TRUE(kinds.count("application/pdf"));
}

TEST_F(MediaLibrary, FiltersLeaveTheCategoryListWhole)
{
    const Json all = media();
    const Json categories = all["categories"];
    ASSERT_GE(categories.size(), 3u);
    std::set<std::string> used;
    // Items whose category is not a string are skipped, so the list needs no entry for them.
    for (const auto& item : all["items"])
        if (item["category"].is_string())
            used.insert(item["category"]);
    EXPECT_EQ(std::set<std::string>(categories.begin(), categories.end()), used) << "every category in use, once";

    for (const auto& category : categories) {
        const std::string name = category;
        const Json filtered = media("?category=" + urlEncode(name));
        ASSERT_FALSE(filtered["items"].empty()) << name;
        for (const auto& item : filtered["items"])
            EXPECT_EQ(item["category"], name);
        EXPECT_EQ(filtered["categories"], categories) << "filtered by " << name;
    }
    const Json none = media("?category=Nothing%20here");
    EXPECT_TRUE(none["items"].empty());
    EXPECT_EQ(none["categories"], categories);
}

TEST_F(MediaLibrary, SearchMatchesNamesAndDescriptions)
{
    const Json byName = media("?q=LOGO");
    ASSERT_FALSE(byName["items"].empty());
    // "ogo" leaves out the first letter, so "Logo" and "logo" both pass although the search was
    // sent as "LOGO".
    for (const auto& item : byName["items"])
        EXPECT_NE(item.dump().find("ogo"), std::string::npos) << item;
    const Json byDescription = media("?q=" + urlEncode("routine visit"));
    ASSERT_EQ(byDescription["items"].size(), 1u) << byDescription;
    EXPECT_EQ(byDescription["items"][0]["mimeType"], "text/plain");
    EXPECT_TRUE(media("?q=" + urlEncode("100%")).at("items").empty()) << "% is matched as text";
    // Both filters apply together: "logo" alone finds items, but none of them is in Documents.
    EXPECT_TRUE(media("?q=logo&category=Documents")["items"].empty());
    // 201 characters is one over the limit.
    const Reply tooLong = server.get("/api/media-library?q=" + std::string(201, 'x'), admin);
    EXPECT_EQ(tooLong.status, 400);
    EXPECT_EQ(tooLong.body["error"], "Search text is too long (at most 200 characters)");
}
