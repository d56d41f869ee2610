// Quotes: numbers the server gives, the status life cycle, money kept exactly,
// the value sets and ranges, the list's filters, and the dashboard's count.
#include "db_file.h"
#include "server_process.h"

#include <gtest/gtest.h>

#include <regex>

using namespace testing_server;

namespace {

// The explicit long long picks one std::to_string overload, which a Json value can't do by itself.
// The record must hold a numeric "id".
std::string idText(const Json& record)
{
    return std::to_string(record["id"].get<long long>());
}

// Each test gets a new fixture object and with it its own server process, so quotes made,
// renumbered or deleted in one test can't affect the counts in another.
class Quotes : public ::testing::Test {
protected:
    void SetUp() override { admin = server.signIn(kAdmin); }

    // The create form's body.
    Json create(const std::string& title)
    {
        // EXPECT is used because ASSERT needs a function that returns void. After a failed create
        // the error body is returned and the test carries on with it.
        const Reply r = server.post("/api/quotes", admin,
                                    Json{{"title", title}, {"clientName", nullptr}, {"clientCompany", "Acme"},
                                         {"quoteType", "MIXED"}, {"language", "EN"}});
        EXPECT_EQ(r.status, 201) << r.raw;
        return r.body;
    }

    // Hands back the whole reply unchecked, because the life cycle test also asks for moves that
    // must be refused.
    Reply setStatus(const Json& quote, const std::string& status)
    {
        return server.patch("/api/quotes/" + idText(quote), admin, Json{{"status", status}});
    }

    // The query is put into the URL as it stands, so callers encode values that may hold special
    // characters, as the search test does with urlEncode.
    Json list(const std::string& query)
    {
        const Reply r = server.get("/api/quotes?" + query, admin);
        EXPECT_EQ(r.status, 200) << r.raw;
        return r.body;
    }

    ServerProcess server;
    std::string admin;
};

}  // namespace

TEST_F(Quotes, NewQuotesAreNumberedDraftsOfTheirAuthor)
{
    const Json first = create("Intranet");
    EXPECT_EQ(first["status"], "DRAFT");
    EXPECT_EQ(first["version"], 1);
    EXPECT_EQ(first["currency"], "EUR");
    EXPECT_EQ(first["quoteType"], "MIXED");
    EXPECT_EQ(first["language"], "EN");
    EXPECT_EQ(first["items"], Json::array());
    EXPECT_EQ(first["_count"], Json({{"items", 0}}));
    // The create body names no author: it has to come from the signed-in session.
    EXPECT_EQ(first["createdBy"]["email"], kAdmin);
    EXPECT_TRUE(first["customer"].is_null());
    EXPECT_TRUE(first["updatedAt"].is_string());

    // Year and a count within it, following the demo quotes of the same year.
    const std::regex pattern(R"(Q-(\d{4})-(\d{4}))");
    std::smatch parts;
    // Kept in a named variable because the matches in parts are iterators into this string and are
    // read further down.
    const std::string number = first["quoteNumber"];
    ASSERT_TRUE(std::regex_match(number, parts, pattern)) << number;
    // The year is compared with the quote's own createdAt, not with the clock of the test process.
    EXPECT_EQ(parts[1].str(), first["createdAt"].get<std::string>().substr(0, 4));
    // The count starts at index 7, after "Q-", four year digits and "-". For a number such as
    // Q-2024-0012, substr(7) is "0012" and stoi reads it as 12, so the next quote must give 13.
    const std::string second = create("Extranet")["quoteNumber"];
    EXPECT_EQ(std::stoi(second.substr(7)), std::stoi(parts[2].str()) + 1) << second;

    // A new quote takes neither the number nor the status that a body names.
    const Reply forced = server.post("/api/quotes", admin,
                                     Json{{"title", "Forced"}, {"quoteNumber", second}, {"status", "ACCEPTED"}});
    ASSERT_EQ(forced.status, 201) << forced.raw;
    EXPECT_EQ(forced.body["status"], "DRAFT");
    // The requested number already belongs to the second quote, yet the reply is 201 and not a
    // clash: on create the field is ignored, while the PATCH below does act on it.
    EXPECT_NE(forced.body["quoteNumber"], second);

    // Renumbering by hand is allowed, onto a free number only.
    const std::string item = "/api/quotes/" + idText(first);
    const Reply clash = server.patch(item, admin, Json{{"quoteNumber", second}});
    EXPECT_EQ(clash.status, 409) << clash.raw;
    EXPECT_EQ(clash.body["error"], "A quote with this number already exists");
    // A number set by hand need not follow the Q-year-count pattern.
    const Reply renamed = server.patch(item, admin, Json{{"quoteNumber", "ACME-2024/7"}});
    ASSERT_EQ(renamed.status, 200) << renamed.raw;
    EXPECT_EQ(renamed.body["quoteNumber"], "ACME-2024/7");
}

TEST_F(Quotes, StatusMovesThroughItsLifeCycle)
{
    // lastStatus and error describe the reply to the last step of the path, version the stored
    // quote afterwards. In the longest path the first return to DRAFT makes version 2 and the
    // second makes 3, while sending or rejecting leaves the version alone.
    const struct {
        std::vector<std::string> path;  // statuses set one after another from DRAFT
        int lastStatus;
        std::string error;
        int version;
    } cases[] = {
        {{"SENT", "ACCEPTED"}, 200, "", 1},
        {{"SENT", "REJECTED", "ACCEPTED"}, 200, "", 1},
        {{"ACCEPTED"}, 400, "Only a sent quote can be accepted or rejected", 1},
        {{"REJECTED"}, 400, "Only a sent quote can be accepted or rejected", 1},
        // Taken back to draft: the next version.
        {{"SENT", "DRAFT"}, 200, "", 2},
        {{"SENT", "REJECTED", "DRAFT", "SENT", "DRAFT"}, 200, "", 3},
        {{"SENT", "CANCELLED"}, 400, "\"status\" must be one of DRAFT, SENT, ACCEPTED, REJECTED", 1},
    };
    for (const auto& c : cases) {
        const Json quote = create("Life cycle");
        Reply last;
        // Follows the last accepted move, so a refused one must leave the stored status as it was.
        // For SENT then CANCELLED, the 200 sets it to SENT, the 400 doesn't change it, and SENT is
        // what must be stored.
        std::string expected = "DRAFT";
        for (const auto& status : c.path) {
            last = setStatus(quote, status);
            if (last.status == 200)
                expected = status;
        }
        const std::string trace = c.path.back() + " after " + std::to_string(c.path.size() - 1) + " steps";
        EXPECT_EQ(last.status, c.lastStatus) << trace << " " << last.raw;
        if (!c.error.empty()) {
            EXPECT_EQ(last.body["error"], c.error) << trace;
        }
        // The quote is read again because the reply to a refused move is an error, not a quote.
        const Json stored = server.get("/api/quotes/" + idText(quote), admin).body;
        EXPECT_EQ(stored["status"], expected) << trace;
        EXPECT_EQ(stored["version"], c.version) << trace;
    }
    // Sending the status a quote already has is no move at all.
    const Json quote = create("Same status");
    // Tells a repeated DRAFT apart from a return to DRAFT: the request succeeds, but the version
    // stays 1.
    ASSERT_EQ(setStatus(quote, "DRAFT").status, 200);
    EXPECT_EQ(server.get("/api/quotes/" + idText(quote), admin).body["version"], 1);
}

TEST_F(Quotes, MoneyIsKeptExactly)
{
    const Json quote = create("Exact money");
    const std::string item = "/api/quotes/" + idText(quote);
    // The detail page's numbers, and items as another tool writes them.
    const Reply saved = server.call(
        "PATCH", item, admin,
        R"({"globalDiscountPct": 12.5, "depositAmount": "1234567.89", "totalOneShotOverride": 0.3,
            "totalRecurringOverride": 99999999.99,
            "items": [{"title": "Ten cents", "quantity": 3, "unitPrice": 0.1},
                      {"title": "Twenty cents", "quantity": "0.125", "unitPrice": "0.20", "discountPct": 33.33,
                       "kind": "RECURRING_MONTHLY"}]})");
    ASSERT_EQ(saved.status, 200) << saved.raw;
    // The raw text is searched because parsing would hide differences in how numbers are written,
    // such as 3.0 against 3. The strings "0.125" and "0.20" must come back as the numbers 0.125
    // and 0.2, and the 0.0 discount belongs to the first item, which sent none.
    for (const char* text : {R"("globalDiscountPct":12.5)", R"("depositAmount":1234567.89)",
                             R"("totalOneShotOverride":0.3)", R"("totalRecurringOverride":99999999.99)",
                             R"("quantity":3.0)", R"("unitPrice":0.1)", R"("quantity":0.125)", R"("unitPrice":0.2)",
                             R"("discountPct":33.33)", R"("discountPct":0.0)"})
        EXPECT_NE(saved.raw.find(text), std::string::npos) << text << " in " << saved.raw;
    EXPECT_EQ(saved.body["_count"]["items"], 2);
    EXPECT_EQ(saved.body["items"][1]["kind"], "RECURRING_MONTHLY");

    // Integer units in the table: 0.1 + 0.2 is 0.3 there, not 0.30000000000000004.
    DbFile db(server.dataDir());
    // Amounts are stored in hundredths: the unit prices 0.1 and 0.20 are 10 and 20, which sum to
    // 30, the same as the override of 0.3. The deposit of 1234567.89 becomes 123456789. Quantities
    // play no part in this sum.
    const Json units = db.rows("SELECT (SELECT SUM(unit_price) FROM quote_items WHERE quote_id = q.id) AS prices, "
                               "total_one_shot_override AS override, deposit_amount AS deposit FROM quotes q "
                               "WHERE id = " + idText(quote))[0];
    EXPECT_EQ(units, Json({{"prices", 30}, {"override", 30}, {"deposit", 123456789}}));
    // SQLite can keep a value of another type than its column declares, so the type of the stored
    // value itself is checked.
    EXPECT_EQ(db.rows("SELECT typeof(deposit_amount) AS t FROM quotes WHERE id = " + idText(quote))[0]["t"],
              "integer");

    // What a binary sum sends back is more precision than money has.
    const Reply binary = server.call("PATCH", item, admin, R"({"totalOneShotOverride": 0.30000000000000004})");
    EXPECT_EQ(binary.status, 400);
    EXPECT_EQ(binary.body["error"], "One-shot total may have at most 2 decimals");
    EXPECT_EQ(server.get(item, admin).body["totalOneShotOverride"], 0.3);
}

TEST_F(Quotes, RefusedValuesSayWhyAndChangeNothing)
{
    const Json quote = create("Validated");
    const std::string item = "/api/quotes/" + idText(quote);
    // Several values lie just past a limit: 100.01 above 100, -0.01 below 0, and 10.005 with a
    // third decimal. "1.000,50" fails for its format, not for being a string, since the money test
    // saves "1234567.89" as one.
    const struct {
        Json body;
        std::string error;
    } cases[] = {
        {{{"globalDiscountPct", 100.01}}, "Global discount must be at most 100"},
        {{{"globalDiscountPct", -1}}, "Global discount must be at least 0"},
        {{{"globalDiscountPct", "ten"}}, "\"globalDiscountPct\" must be a number or null"},
        {{{"depositAmount", -0.01}}, "Deposit must be at least 0"},
        {{{"depositAmount", "1.000,50"}}, "\"depositAmount\" must be a number or null"},
        {{{"depositAmount", 10.005}}, "Deposit may have at most 2 decimals"},
        {{{"quoteType", "DESIGN"}}, "\"quoteType\" must be one of WEB_DEVELOPMENT, SYSTEM_ADMINISTRATION, MIXED"},
        {{{"language", "DE"}}, "\"language\" must be one of IT, EN"},
        {{{"currency", "JPY"}}, "\"currency\" must be one of EUR, USD, GBP, CHF"},
        {{{"title", "   "}}, "Title is required"},
        {{{"validUntil", "next week"}}, "\"validUntil\" must be an ISO-8601 date-time or null"},
        {{{"customerId", 9999}}, "Unknown customer 9999"},
        {{{"items", Json::array({{{"title", "No price"}, {"quantity", 1}}})}}, "Unit price is required"},
        {{{"items", Json::array({{{"title", "x"}, {"quantity", 1}, {"unitPrice", 1}, {"kind", "WEEKLY"}}})}},
         "\"kind\" must be one of ONE_SHOT, RECURRING_MONTHLY, RECURRING_YEARLY"},
        {{{"items", Json::array({{{"title", "x"}, {"quantity", 1}, {"unitPrice", 1}, {"discountPct", 101}}})}},
         "Item discount must be at most 100"},
    };
    // The whole quote is compared once after all the cases, updatedAt included, so a refused PATCH
    // may not even touch the time stamp. A difference there shows that some case wrote to the
    // quote, but not which one.
    const Json before = server.get(item, admin).body;
    for (const auto& c : cases) {
        const Reply r = server.patch(item, admin, c.body);
        EXPECT_EQ(r.status, 400) << c.body;
        EXPECT_EQ(r.body["error"], c.error) << c.body;
    }
    EXPECT_EQ(server.get(item, admin).body, before);
    const Reply untitled = server.post("/api/quotes", admin, Json{{"clientName", "Nobody"}});
    EXPECT_EQ(untitled.status, 400);
    EXPECT_EQ(untitled.body["error"], "Title is required");
}

TEST_F(Quotes, TheDetailPageSavesItsWholeBody)
{
    const Json quote = create("Detail page");
    // The quote is sent first so that the "SENT" in the body below repeats its present status.
    // Saving the page must then pass the life cycle rules and leave the version at 1.
    const Reply sent = setStatus(quote, "SENT");
    ASSERT_EQ(sent.status, 200) << sent.raw;
    // Every key, nulls for the empty fields, a picked date as local midnight.
    const Json body = {{"title", "Detail page, edited"}, {"quoteNumber", quote["quoteNumber"]},
                       {"clientName", "Marta"}, {"clientCompany", nullptr}, {"clientAddress", "Via Roma 1"},
                       {"introText", nullptr}, {"technicalProposal", "Two servers."}, {"economicNotes", nullptr},
                       {"hostingDetails", nullptr}, {"status", "SENT"}, {"quoteType", "WEB_DEVELOPMENT"},
                       {"language", "IT"}, {"currency", "CHF"}, {"globalDiscountPct", 12.5},
                       {"depositAmount", nullptr}, {"validUntil", "2025-03-01T00:00:00.000"}};
    const Reply saved = server.patch("/api/quotes/" + idText(quote), admin, body);
    ASSERT_EQ(saved.status, 200) << saved.raw;
    // Every key sent must come back unchanged, nulls and the date text included. The body also
    // repeats the quote's own number, which must not count as a clash with itself.
    for (const auto& [key, value] : body.items())
        EXPECT_EQ(saved.body[key], value) << key;
    EXPECT_EQ(saved.body["version"], 1);
    // The time stamps are compared as text, which orders them by time as long as they share one
    // ISO format. Equal is allowed because both writes may fall within the same tick.
    EXPECT_GE(saved.body["updatedAt"].get<std::string>(), quote["updatedAt"].get<std::string>());
}

TEST_F(Quotes, ListFiltersByStatusAndSearchWithPaging)
{
    const Json all = list("page=1&limit=20");
    // Pages of two are compared further down, and the second page needs at least a third quote to
    // exist.
    ASSERT_GT(all["total"].get<int>(), 4) << "the demo quotes";
    EXPECT_EQ(all["limit"], 20);
    EXPECT_EQ(list("page=1")["limit"], 20) << "twenty unless asked";
    for (const auto& q : all["quotes"])
        EXPECT_FALSE(q.contains("items")) << "items only in a quote's own reply";

    // The four totals must add up to the unfiltered total read above, so no quote may be created
    // between the two. "total" counts all matches, not just those on the page, so the limit of 100
    // doesn't cap the sum.
    long long counted = 0;
    for (const char* status : {"DRAFT", "SENT", "ACCEPTED", "REJECTED"}) {
        const Json page = list(std::string("page=1&limit=100&status=") + status);
        for (const auto& q : page["quotes"])
            EXPECT_EQ(q["status"], status);
        counted += page["total"].get<long long>();
    }
    EXPECT_EQ(counted, all["total"].get<long long>()) << "every quote has one of the four";
    // An unknown status is an error, not an empty list.
    const Reply bad = server.get("/api/quotes?status=OPEN", admin);
    EXPECT_EQ(bad.status, 400);
    EXPECT_EQ(bad.body["error"], "\"status\" must be one of DRAFT, SENT, ACCEPTED, REJECTED");

    const Json mine = create("Zanzibar hosting");
    ASSERT_EQ(setStatus(mine, "SENT").status, 200);
    // The lower-case word has to find the title "Zanzibar hosting", so case is ignored, and the
    // second search shows that the quote number is searched too.
    for (const std::string& q : {std::string("zanzibar"), mine["quoteNumber"].get<std::string>()}) {
        const Json found = list("page=1&limit=20&q=" + urlEncode(q));
        // Stops the test before [0] is read from a list that may be empty.
        ASSERT_EQ(found["total"], 1) << q;
        EXPECT_EQ(found["quotes"][0]["id"], mine["id"]) << q;
    }
    // Status and search must both match. The quote is SENT by now, so the same word finds nothing
    // among drafts and one quote among sent ones.
    EXPECT_EQ(list("page=1&limit=20&status=DRAFT&q=zanzibar")["total"], 0);
    EXPECT_EQ(list("page=1&limit=20&status=SENT&q=zanzibar")["total"], 1);

    const Json firstPage = list("page=1&limit=2");
    const Json secondPage = list("page=2&limit=2");
    EXPECT_EQ(firstPage["quotes"].size(), 2u);
    EXPECT_NE(firstPage["quotes"][0]["id"], secondPage["quotes"][0]["id"]);
    EXPECT_EQ(firstPage["quotes"][0]["id"], mine["id"]) << "newest first";
}

TEST_F(Quotes, DashboardCountsQuotesWaitingForAnAnswer)
{
    // Asks the dashboard anew on each call, so every check below sees the count as it is after the
    // latest change.
    const auto pending = [&] { return server.get("/api/dashboard", admin).body["pendingQuotes"].get<long long>(); };
    // The list's total serves as the expected value, so the test doesn't depend on how many sent
    // quotes the demo data holds. With n of them, the count goes n for the draft, n + 1 once it is
    // sent, and n again when it is accepted.
    const long long sentBefore = list("page=1&status=SENT")["total"];
    ASSERT_GT(sentBefore, 0) << "the demo has sent quotes";
    EXPECT_EQ(pending(), sentBefore);

    const Json quote = create("Awaiting answer");
    EXPECT_EQ(pending(), sentBefore) << "a draft is not pending yet";
    ASSERT_EQ(setStatus(quote, "SENT").status, 200);
    EXPECT_EQ(pending(), sentBefore + 1);
    ASSERT_EQ(setStatus(quote, "ACCEPTED").status, 200);
    EXPECT_EQ(pending(), sentBefore);
}

TEST_F(Quotes, DeletingTakesTheItemsAlong)
{
    const Json quote = create("Short-lived");
    const std::string item = "/api/quotes/" + idText(quote);
    // Gives the quote an item first. Without one, the count of 0 at the end would hold even if
    // deleting left items behind.
    ASSERT_EQ(server.patch(item, admin,
                           Json{{"items", Json::array({{{"title", "x"}, {"quantity", 1}, {"unitPrice", 5}}})}})
                  .status,
              200);
    const Reply deleted = server.del(item, admin);
    ASSERT_EQ(deleted.status, 200) << deleted.raw;
    EXPECT_EQ(deleted.body, Json({{"ok", true}, {"id", quote["id"]}}));
    EXPECT_EQ(server.get(item, admin).status, 404);
    EXPECT_EQ(server.get(item, admin).body["error"], "Quote not found");
    // Once the quote is gone its address answers 404, so leftover items could not be seen through
    // it. The table is read directly instead.
    DbFile db(server.dataDir());
    EXPECT_EQ(db.rows("SELECT COUNT(*) AS n FROM quote_items WHERE quote_id = " + idText(quote))[0]["n"], 0);
}
