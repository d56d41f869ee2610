// Sign-in with one-time codes, and bearer tokens.
#include "db_file.h"
#include "server_process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

using namespace testing_server;

namespace {

// The newest code mailed to EMAIL, once one has come.
std::string lastCodeFor(const ServerProcess& server, const std::string& email)
{
    // ASSERT macros need a function that returns void, so a failed wait is only recorded here and
    // the result is then an empty string. One mail satisfies the wait, even an old one: a caller
    // that expects a second code has to wait for the second mail first.
    EXPECT_TRUE(server.waitForMails(email, 1)) << email;
    std::string code;
    // There is no break on a match, so a later mail to the same address overwrites the code taken
    // from an earlier one.
    for (const auto& m : server.outbox())
        if (m["to"] == email)
            code = m["code"];
    return code;
}

// Mail goes out in order, so once a message to a known address has landed,
// any message that an earlier request caused has landed too. VIA must not
// have had a code in the last minute (it would be kept, not sent again).
void mailBarrier(const ServerProcess& server, const std::string& via = kAdmin2)
{
    // A non-empty code means the mail to VIA has landed. A failed ASSERT leaves only this helper;
    // the calling test goes on.
    ASSERT_FALSE(server.requestCode(via).empty());
}

// A six-digit text that differs from CODE.
std::string otherCode(const std::string& code)
{
    std::string wrong = code;
    // Changing just the first digit keeps the text at six digits: "312345" gives "412345", and
    // "912345" wraps to "012345" instead of running past '9'.
    wrong[0] = code[0] == '9' ? '0' : static_cast<char>(code[0] + 1);
    return wrong;
}

}  // namespace

TEST(SignIn, CodeFromOutboxGivesTokenAndUser)
{
    ServerProcess server;
    // Typed with capitals and blanks: the address is matched trimmed and lower-cased.
    const Reply requested = server.post("/api/login", {}, Json{{"email", "  Anna.Conti@ACME.example "}});
    ASSERT_EQ(requested.status, 200) << requested.raw;
    ASSERT_TRUE(requested.body.is_object());

    // The request spelled the address differently, so finding the mail under kAnna shows that it
    // went to the normalized form.
    const std::string code = lastCodeFor(server, kAnna);
    ASSERT_EQ(code.size(), 6u);
    EXPECT_EQ(code.find_first_not_of("0123456789"), std::string::npos);

    // The same endpoint serves both steps: a body without a code asks for one, a body with a code
    // trades it for a token.
    const Reply verified = server.post("/api/login", {}, Json{{"email", kAnna}, {"code", code}});
    ASSERT_EQ(verified.status, 200) << verified.raw;
    const std::string token = verified.body["token"];
    EXPECT_EQ(token.size(), 64u);  // 256 bits in hex
    const Json user = verified.body["user"];
    EXPECT_EQ(user["email"], kAnna);
    EXPECT_EQ(user["role"], "CUSTOMER");
    EXPECT_TRUE(user["id"].is_number_integer());
    EXPECT_TRUE(user["tenantId"].is_number_integer());

    EXPECT_EQ(server.get("/api/tickets?scope=mine&page=1&limit=20", token).status, 200);

    // The code is single use.
    const Reply again = server.post("/api/login", {}, Json{{"email", kAnna}, {"code", code}});
    // A used code gets the same text as a wrong one, so the reply does not say which it was.
    EXPECT_EQ(again.status, 400);
    EXPECT_EQ(again.body["error"], "Invalid or expired code");

    // Neither the token nor the code reach the request log; only the mailer line names the code.
    const std::string log = server.log();
    EXPECT_EQ(log.find(token), std::string::npos);
    // Finding the request line shows that the log was really captured; on an empty log the search
    // for the token would pass as well.
    EXPECT_NE(log.find("POST /api/login 200"), std::string::npos);
}

TEST(SignIn, UnknownAddressGetsSameReplyAndNoCode)
{
    ServerProcess server;
    const Reply known = server.post("/api/login", {}, Json{{"email", kAnna}});
    const Reply unknown = server.post("/api/login", {}, Json{{"email", "nobody@nowhere.example"}});
    EXPECT_EQ(unknown.status, known.status);
    // The raw text is compared, so even a different key order or spacing would tell a known
    // address from an unknown one and fail here.
    EXPECT_EQ(unknown.raw, known.raw);
    // Zero mails prove nothing while one could still be on its way. kAdmin2 has not asked for a
    // code in this test, so the barrier gets a mail of its own to wait for.
    mailBarrier(server);
    EXPECT_EQ(server.mailsTo("nobody@nowhere.example"), 0u);

    const Reply verify = server.post("/api/login", {}, Json{{"email", "nobody@nowhere.example"}, {"code", "123456"}});
    // No code exists for this address, yet the answer is that for a wrong code, not one about a
    // missing account.
    EXPECT_EQ(verify.status, 400);
    EXPECT_EQ(verify.body["error"], "Invalid or expired code");
}

TEST(SignIn, FiveWrongTriesKillTheCode)
{
    ServerProcess server;
    ASSERT_EQ(server.post("/api/login", {}, Json{{"email", kAnna}}).status, 200);
    const std::string code = lastCodeFor(server, kAnna);
    // The same wrong code is sent five times, so repeats of one guess count as separate tries. The
    // fifth reply reads like the first: the lockout is not announced.
    for (int i = 0; i < 5; ++i) {
        const Reply wrong = server.post("/api/login", {}, Json{{"email", kAnna}, {"code", otherCode(code)}});
        ASSERT_EQ(wrong.status, 400) << "try " << i;
        EXPECT_EQ(wrong.body["error"], "Invalid or expired code");
    }
    // The right code no longer works after the lockout.
    const Reply right = server.post("/api/login", {}, Json{{"email", kAnna}, {"code", code}});
    EXPECT_EQ(right.status, 400);

    // A fresh code works again.
    EXPECT_NO_THROW(server.signIn(kAnna));
}

TEST(SignIn, FewerWrongTriesKeepTheCode)
{
    ServerProcess server;
    ASSERT_EQ(server.post("/api/login", {}, Json{{"email", kAnna}}).status, 200);
    const std::string code = lastCodeFor(server, kAnna);
    // Four misses are one short of the five that kill a code, so the right code still passes as
    // the fifth try. Together with the test above this pins the limit from both sides.
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(server.post("/api/login", {}, Json{{"email", kAnna}, {"code", otherCode(code)}}).status, 400);
    EXPECT_EQ(server.post("/api/login", {}, Json{{"email", kAnna}, {"code", code}}).status, 200);
}

TEST(SignIn, CodeRequestsAreRateLimitedPerAddressKnownOrNot)
{
    ServerProcess server;
    // The second address has no account and gets the same allowance, so the limit does not reveal
    // who is registered. It is spelled as std::string because the braced list needs a single
    // element type.
    for (const std::string& email : {kAnna, std::string("ghost@nowhere.example")}) {
        for (int i = 0; i < 5; ++i)
            ASSERT_EQ(server.post("/api/login", {}, Json{{"email", email}}).status, 200) << email << " " << i;
        // This is the sixth request within the window. The four before it that sent no new mail
        // were counted too, or the limit would not be reached yet.
        const Reply limited = server.post("/api/login", {}, Json{{"email", email}});
        EXPECT_EQ(limited.status, 429) << email;
        EXPECT_TRUE(limited.body["error"].is_string());
    }
    // Another address is not affected.
    EXPECT_EQ(server.post("/api/login", {}, Json{{"email", kLuca}}).status, 200);
    // Luca's code was asked for after Anna's, so once his mail is there no mail to Anna can still
    // be pending, and her count below is final.
    EXPECT_TRUE(server.waitForMails(kLuca, 1));
    // Asked for within the minute, the first code was kept each time.
    EXPECT_EQ(server.mailsTo(kAnna), 1u);
}

TEST(SignIn, BadRequestsAreRefusedClearly)
{
    ServerProcess server;
    const struct {
        // The body is raw text, not Json, so that it goes out exactly as written, wrong types
        // included.
        std::string body;
        std::string error;
    } cases[] = {
        {R"({})", "Email is required"},
        {R"({"email": "   "})", "Email is required"},
        {R"({"email": "no-at-sign"})", "Enter a valid email address"},
        {R"({"email": 42})", "\"email\" must be a string"},
        {R"({"email": "anna.conti@acme.example", "code": 123456})", "\"code\" must be a string"},
    };
    // A blank address is reported like a missing one. In the last case the address is good but the
    // code is a number: that must be refused, not taken as a request for a new code.
    for (const auto& c : cases) {
        const Reply r = server.call("POST", "/api/login", {}, c.body);
        EXPECT_EQ(r.status, 400) << c.body;
        EXPECT_EQ(r.body["error"], c.error) << c.body;
    }
}

TEST(Tokens, MissingUnknownOrMalformedTokensAre401)
{
    ServerProcess server;
    const std::string paths[] = {"/api/tickets?scope=all", "/api/users", "/api/tenants", "/api/dashboard",
                                 "/api/tickets/1", "/api/gdpr?userId=1", "/api/comment-feed/stream"};
    // The 64 letters have the length of a real token, so they are refused for being unknown and
    // not for their shape.
    const std::string tokens[] = {"", "not-a-token", std::string(64, 'a'), "Bearer"};
    for (const auto& path : paths) {
        for (const auto& token : tokens) {
            const Reply r = server.get(path, token);
            // Seven paths with four tokens give 28 calls. The single ticket answers 401 as well,
            // never 404, and the stream is refused like the plain endpoints.
            EXPECT_EQ(r.status, 401) << path << " with '" << token << "'";
            EXPECT_EQ(r.body, Json({{"error", "Unauthorized"}})) << path;
        }
    }
}

TEST(Tokens, ExpiredTokenIs401)
{
    ServerProcess server({"--seed", "demo", "--token-ttl", "1"});
    const std::string token = server.signIn(kAnna);
    // This waits in real time, more than twice the lifetime of 1 given above, so the token has
    // surely run out.
    std::this_thread::sleep_for(std::chrono::milliseconds(2200));
    const Reply r = server.get("/api/tickets?scope=mine", token);
    EXPECT_EQ(r.status, 401);
    EXPECT_EQ(r.body["error"], "Unauthorized");
}

TEST(Tokens, SessionsAndDataSurviveARestart)
{
    std::string dir;
    std::string token;
    {
        ServerProcess first;
        token = first.signIn(kAnna);
        dir = first.dataDir() + "-copy";
        // The server has to be stopped before the copy, so that no file in the folder is still
        // being written while it is read.
        ASSERT_EQ(first.stop(), 0) << first.log();
        std::filesystem::copy(first.dataDir(), dir, std::filesystem::copy_options::recursive);
    }
    // No options are passed, so this run does not ask for demo data: the session and the tickets
    // found below come from the copied folder.
    ServerProcess second({}, dir);
    const Reply r = second.get("/api/tickets?scope=mine", token);
    EXPECT_EQ(r.status, 200);
    EXPECT_FALSE(r.body["tickets"].empty());
    EXPECT_EQ(second.stop(), 0);
    // The test made this copy itself, so it also removes it, after the second server has stopped
    // using it.
    std::filesystem::remove_all(dir);
}

TEST(SignIn, CodeRequestsAreRateLimitedPerClientWhateverTheAddresses)
{
    ServerProcess server({"--seed", "demo", "--code-requests-per-client", "6"});
    // Six addresses with one request each use up the client's allowance of 6 while staying far
    // below the five per address. The two ghosts count like the real accounts.
    const std::string addresses[] = {kAnna, kLuca, kSara, "ghost1@nowhere.example", "ghost2@nowhere.example", kAdmin};
    for (const auto& email : addresses)
        ASSERT_EQ(server.post("/api/login", {}, Json{{"email", email}}).status, 200) << email;
    // Neither address has asked before, so a refusal can come only from the count per client.
    for (const std::string& email : {std::string("ghost3@nowhere.example"), kAdmin2}) {
        const Reply limited = server.post("/api/login", {}, Json{{"email", email}});
        EXPECT_EQ(limited.status, 429) << email;
        EXPECT_EQ(limited.body["error"], "Too many code requests from this computer; try again later");
    }
    // Codes already sent still sign in.
    const std::string code = lastCodeFor(server, kAnna);
    // Trying a code is not a request for one, so the spent allowance does not block it.
    EXPECT_EQ(server.post("/api/login", {}, Json{{"email", kAnna}, {"code", code}}).status, 200);
}

TEST(SignIn, RequestCountsAndPruningUseIndexes)
{
    ServerProcess server;
    server.signIn(kAnna);
    const DbFile db(server.dataDir());
    const std::string queries[] = {
        "DELETE FROM login_requests WHERE requested_at < 1",
        "SELECT COUNT(*) FROM login_requests WHERE client = '127.0.0.1' AND requested_at >= 1",
        "SELECT COUNT(*) FROM login_requests WHERE email = 'x@y.z' AND requested_at >= 1",
        "SELECT COUNT(*), COALESCE(SUM(requested_at >= 5), 0), MAX(requested_at) FROM login_requests "
        "WHERE email = 'x@y.z' AND requested_at >= 1",
        "DELETE FROM login_attempts WHERE attempted_at < 1",
        "SELECT COUNT(*) FROM login_attempts WHERE client = '127.0.0.1' AND attempted_at >= 1",
    };
    for (const auto& sql : queries) {
        // EXPLAIN QUERY PLAN describes a statement without running it, so the DELETE queries
        // remove nothing.
        const Json plan = db.rows("EXPLAIN QUERY PLAN " + sql);
        // Without this check an empty plan would skip the loop below and pass unseen.
        ASSERT_FALSE(plan.empty()) << sql;
        // SQLite names an index with USING, as in "SEARCH login_requests USING INDEX ...", while a
        // plain pass over the table reads "SCAN login_requests" and fails.
        for (const auto& step : plan)
            EXPECT_NE(step["detail"].get<std::string>().find("USING"), std::string::npos) << sql << ": " << step;
    }
}

TEST(Tokens, SignOutRevokesThatTokenOnly)
{
    ServerProcess server({"--seed", "demo", "--feed-keepalive", "1"});
    // Two sign-ins of one user give two independent sessions; the second one shows later that
    // signing out does not reach beyond its own token.
    const std::string phone = server.signIn(kAnna);
    const std::string laptop = server.signIn(kAnna);
    FeedClient feed(server.port(), phone);
    // The stream must be up before the sign-out, or its end would not show that an open stream
    // gets closed.
    ASSERT_TRUE(feed.waitFor("ready"));

    const Reply out = server.post("/api/logout", phone, Json::object());
    ASSERT_EQ(out.status, 200) << out.raw;
    EXPECT_EQ(out.body, Json({{"ok", true}}));
    EXPECT_EQ(server.get("/api/tickets?scope=mine", phone).status, 401);
    EXPECT_TRUE(feed.waitForEnd());  // the open stream ends with the session
    EXPECT_EQ(server.get("/api/tickets?scope=mine", laptop).status, 200);

    // Signing out again, or without a token, is unauthorized like any other call.
    for (const std::string& token : {phone, std::string()}) {
        const Reply again = server.post("/api/logout", token, Json::object());
        EXPECT_EQ(again.status, 401);
        EXPECT_EQ(again.body, Json({{"error", "Unauthorized"}}));
    }
}

TEST(SignIn, CodesStayOutOfTheLogAndTheDataFolderIsPrivate)
{
    namespace fs = std::filesystem;
    // A folder an older run left open to everyone, with an outbox to match.
    const fs::path open = fs::temp_directory_path() / ("corvane-open-" + std::to_string(::getpid()));
    fs::create_directories(open);
    // The modes are set explicitly because the umask decides what a newly created folder or file
    // gets. This one is 0755, and the outbox below becomes 0644.
    fs::permissions(open, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec
                              | fs::perms::others_read | fs::perms::others_exec);
    { std::ofstream(open / "outbox.jsonl"); }
    fs::permissions(open / "outbox.jsonl", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read
                                               | fs::perms::others_read);
    {
        ServerProcess server({"--seed", "demo"}, open.string());
        server.signIn(kAnna);
        server.signIn(kAdmin);
        // The barrier sends a third code after those for kAnna and kAdmin, which is why at least
        // three are expected below.
        mailBarrier(server);
        const std::string log = server.log();
        std::size_t codes = 0;
        for (const auto& m : server.outbox()) {
            if (!m.contains("code"))
                continue;
            // The counter guards the search: with no codes in the outbox, the loop would check
            // nothing and still pass.
            ++codes;
            EXPECT_EQ(log.find(m["code"].get<std::string>()), std::string::npos) << m["code"];
        }
        EXPECT_GE(codes, 3u);
        EXPECT_NE(log.find("mail to " + kAnna), std::string::npos) << log;  // the mail itself is still logged

        // Every file the server made (database, key, outbox, seeded attachments)
        // is its owner's alone; the open folder itself is only warned about.
        for (const auto& entry : fs::recursive_directory_iterator(open)) {
            const auto mode = entry.status().permissions();
            // The mask keeps only the bits of group and others: 0600 leaves nothing, while the
            // outbox's earlier 0644 would leave 0044. So the server must have tightened the file
            // it found. The iterator visits what is inside the folder, not the folder itself.
            EXPECT_EQ(mode & (fs::perms::group_all | fs::perms::others_all), fs::perms::none)
                << entry.path() << " " << std::oct << static_cast<unsigned>(mode);
        }
        EXPECT_NE(log.find("is open to other users"), std::string::npos) << log;
    }
    fs::remove_all(open);
}

TEST(SignIn, AskingAgainWithinAMinuteKeepsTheCodeOnItsWay)
{
    ServerProcess server;
    const auto ask = [&](const std::string& email) { return server.post("/api/login", {}, Json{{"email", email}}); };
    const auto tryCode = [&](const std::string& email, const std::string& code) {
        return server.post("/api/login", {}, Json{{"email", email}, {"code", code}}).status;
    };

    // Asked twice: answered alike, one mail, and its code works.
    const Reply first = ask(kAnna);
    // The code is read before the second request, so it is known to belong to the first.
    const std::string code = lastCodeFor(server, kAnna);
    const Reply again = ask(kAnna);
    EXPECT_EQ(again.status, 200);
    EXPECT_EQ(again.raw, first.raw);
    mailBarrier(server);
    EXPECT_EQ(server.mailsTo(kAnna), 1u);
    EXPECT_EQ(tryCode(kAnna, code), 200);

    // Asking again does not win back the tries spent on the code.
    ASSERT_EQ(ask(kLuca).status, 200);
    const std::string guessed = lastCodeFor(server, kLuca);
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(tryCode(kLuca, otherCode(guessed)), 400);
    // Four misses, this request and one more miss make five, so the right code then fails. Had the
    // request reset the count, the right code would be only the second try and would pass.
    ASSERT_EQ(ask(kLuca).status, 200);
    ASSERT_EQ(tryCode(kLuca, otherCode(guessed)), 400);
    EXPECT_EQ(tryCode(kLuca, guessed), 400);
    // kAdmin2 already got a code from the barrier above, less than a minute ago, and would get no
    // new mail, so another address is needed.
    mailBarrier(server, kAdmin);
    EXPECT_EQ(server.mailsTo(kLuca), 1u);

    // A minute on, asking again sends a new code, which replaces the old one.
    ASSERT_EQ(ask(kSara).status, 200);
    const std::string old = lastCodeFor(server, kSara);
    server.advanceClock(std::chrono::seconds(61));
    ASSERT_EQ(ask(kSara).status, 200);
    // lastCodeFor is content with one mail and could return the old code, so the second mail is
    // awaited here first.
    ASSERT_TRUE(server.waitForMails(kSara, 2));
    const std::string fresh = lastCodeFor(server, kSara);
    // Two codes can happen to be equal. The old one would then be right, so a wrong code is sent
    // in its place to keep the expected 400.
    EXPECT_EQ(tryCode(kSara, old == fresh ? otherCode(fresh) : old), 400);
    EXPECT_EQ(tryCode(kSara, fresh), 200);
}

TEST(SignIn, AnAddressGetsTenCodesADayEachWaitingLongerAfterTheFifth)
{
    ServerProcess server;
    using std::chrono::minutes;
    const std::string email = "ghost@nowhere.example";  // limited like any address
    // Times are relative to the step before. Counted from the start in minutes, codes are granted
    // at 0 (five times), 15, 45, 105, 225 and 465, with waits that double from 15 to 240. At 945
    // ten still lie within a day; at 1441 the first five are older than 1440 minutes and drop out.
    const struct {
        minutes advance;
        int status;
        const char* why;
    } steps[] = {
        {minutes(0), 200, "1st"},
        {minutes(0), 200, "2nd"},
        {minutes(0), 200, "3rd"},
        {minutes(0), 200, "4th"},
        {minutes(0), 200, "5th"},
        {minutes(0), 429, "five in 15 minutes"},
        {minutes(15), 200, "6th, 15 minutes after the 5th"},
        {minutes(29), 429, "7th waits 30 minutes"},
        {minutes(1), 200, "7th"},
        {minutes(59), 429, "8th waits an hour"},
        {minutes(1), 200, "8th"},
        {minutes(120), 200, "9th, after two hours"},
        {minutes(239), 429, "10th waits four hours"},
        {minutes(1), 200, "10th"},
        {minutes(8 * 60), 429, "ten in a day, however long the wait"},
        {minutes(8 * 60 + 16), 200, "a day after the first five, they no longer count"},
    };
    for (const auto& step : steps) {
        // A second past each mark, as the server's own clock runs on too.
        if (step.advance.count() > 0)
            server.advanceClock(step.advance + std::chrono::seconds(1));
        // Refused requests do not restart the wait: the seventh is turned down at minute 44 and
        // granted at minute 45.
        const Reply r = server.post("/api/login", {}, Json{{"email", email}});
        EXPECT_EQ(r.status, step.status) << step.why << ": " << r.raw;
        if (step.status == 429) {
            EXPECT_EQ(r.body, Json({{"error", "Too many code requests for this address; try again later"}}))
                << step.why;
        }
    }
}

TEST(SignIn, EachClientHasACapOnCodesTriedWhateverTheAddresses)
{
    ServerProcess server({"--seed", "demo", "--sign-in-attempts-per-client", "4"});
    const std::string code = server.requestCode(kAnna);
    ASSERT_FALSE(code.empty());
    // Wrong codes spread over addresses, known or not.
    const std::string addresses[] = {kLuca, "ghost1@nowhere.example", kSara, "ghost2@nowhere.example"};
    for (const auto& email : addresses)
        ASSERT_EQ(server.post("/api/login", {}, Json{{"email", email}, {"code", "000000"}}).status, 400) << email;
    // Even the right code is not looked at now.
    const Reply limited = server.post("/api/login", {}, Json{{"email", kAnna}, {"code", code}});
    // The status is 429 and not 400, which shows that the cap is checked before the code.
    EXPECT_EQ(limited.status, 429);
    EXPECT_EQ(limited.body, Json({{"error", "Too many sign-in attempts from this computer; try again later"}}));
    // The window passes; the code, asked for anew, works.
    server.advanceClock(std::chrono::minutes(15) + std::chrono::seconds(1));
    EXPECT_NO_THROW(server.signIn(kAnna));
}
