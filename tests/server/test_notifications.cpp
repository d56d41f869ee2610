// E-mail to recipients: who is offered, one outbox message per recipient,
// invalid addresses counted as failed, the send log, HTML made safe, and
// headers that cannot be split.
#include "db_file.h"
#include "server_process.h"

#include <gtest/gtest.h>

#include <set>

using namespace testing_server;

namespace {

// Each test gets its own server, so outbox and log counts are not shared between tests. The tests
// still compare with a count taken beforehand, which keeps them independent of messages that are
// already there.
class Notifications : public ::testing::Test {
protected:
    void SetUp() override { admin = server.signIn(kAdmin); }

    // The "name" key is present even when no name is given; it then holds a JSON null.
    static Json to(const std::string& email, const Json& name = nullptr)
    {
        return Json{{"email", email}, {"name", name}};
    }

    // Returns the reply unchecked, so a caller can look at the sent and failed counts itself.
    // Without a template id the request carries an explicit null, and the message then goes out
    // unwrapped.
    Reply send(const Json& recipients, const std::string& body, const Json& templateId = nullptr,
               const std::string& subject = "Planned maintenance")
    {
        return server.post("/api/notifications", admin,
                           Json{{"recipients", recipients}, {"subject", subject}, {"body", body},
                                {"emailTemplateId", templateId}});
    }

    // Outbox messages that are not sign-in codes, oldest first.
    std::vector<Json> messages() const
    {
        std::vector<Json> out;
        // Sign-in codes land in the same outbox. They are told apart by their "code" key, so the
        // tests count only what they sent themselves.
        for (const auto& m : server.outbox())
            if (!m.contains("code"))
                out.push_back(m);
        return out;
    }

    // The message that the only recipient of BODY received, as sanitised HTML.
    std::string htmlOf(const std::string& body)
    {
        // The count before and after shows that this call added exactly one message. That matters
        // because back() would otherwise return an older message and the comparison would be made
        // with the wrong text.
        const std::size_t before = messages().size();
        const Reply r = send(Json::array({to("anna.conti@acme.example")}), body);
        EXPECT_EQ(r.status, 200) << r.raw;
        const auto after = messages();
        EXPECT_EQ(after.size(), before + 1);
        // Calling back() on an empty vector is undefined, so a send that left nothing in the
        // outbox yields an empty string here, and the caller's comparison fails normally.
        return after.empty() ? std::string() : after.back()["html"].get<std::string>();
    }

    ServerProcess server;
    std::string admin;
};

}  // namespace

TEST_F(Notifications, OptionsOfferEachAddressOnceAndTheTemplates)
{
    const Reply options = server.get("/api/notifications", admin);
    ASSERT_EQ(options.status, 200) << options.raw;
    std::set<std::string> addresses;
    bool customers = false;
    for (const auto& r : options.body["recipients"]) {
        const std::string email = r["email"];
        std::string lower = email;
        // The cast to unsigned char is needed because std::tolower is undefined for negative
        // values, which a plain char can hold.
        for (auto& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // insert reports false in "second" when the lowered address is already in the set, so two
        // spellings that differ only in case count as a repeat.
        EXPECT_TRUE(addresses.insert(lower).second) << "twice: " << email;
        EXPECT_TRUE(r["kind"] == "user" || r["kind"] == "customer") << r;
        customers = customers || r["kind"] == "customer";
    }
    EXPECT_TRUE(addresses.count(kAnna));
    EXPECT_TRUE(customers);

    // A customer with a user's address, in other letters, is offered once, as the user;
    // an erased account is not offered at all.
    ASSERT_EQ(server.post("/api/customers", admin, Json{{"name", "Anna's shop"}, {"email", "Anna.Conti@ACME.example"}})
                  .status,
              201);
    // The id is looked up while the account still has its address, because the erasure request
    // takes an id.
    const long long luca = server.userByEmail(admin, kLuca)["id"];
    ASSERT_EQ(server.del("/api/gdpr?userId=" + std::to_string(luca), admin).status, 200);
    const Json again = server.get("/api/notifications", admin).body;
    int anna = 0;
    for (const auto& r : again["recipients"]) {
        EXPECT_NE(r["email"], kLuca);
        // This also catches an erased account that is still offered with some text in place of its
        // address.
        EXPECT_NE(r["email"].get<std::string>().find("@"), std::string::npos);
        if (r["email"].get<std::string>().find("conti@") != std::string::npos) {
            ++anna;
            EXPECT_EQ(r["kind"], "user");
        }
    }
    EXPECT_EQ(anna, 1);

    ASSERT_GE(again["templates"].size(), 2u);
    int defaults = 0;
    for (const auto& t : again["templates"]) {
        EXPECT_TRUE(t["id"].is_number_integer());
        EXPECT_TRUE(t["name"].is_string());
        defaults += t["isDefault"].get<bool>() ? 1 : 0;
    }
    // The sum must be exactly one: a list without a default fails just as one with two defaults
    // does.
    EXPECT_EQ(defaults, 1);
}

TEST_F(Notifications, EachRecipientGetsOneMessageAndBadAddressesFail)
{
    const std::size_t before = messages().size();
    const Reply r = send(Json::array({to("anna.conti@acme.example", "Anna Conti"), to("Luca.Ferri@acme.example"),
                                      to("a@x.it,b@y.it", "Two in one"), to("no-at-sign.example"),
                                      to("ANNA.CONTI@acme.example", "Anna again"), to("Name <c@x.it>"),
                                      to("spaced out@x.it"), to("host@localhost")}),
                         "<p>The server restarts tonight.</p>");
    ASSERT_EQ(r.status, 200) << r.raw;
    EXPECT_EQ(r.body["sent"], 2);
    EXPECT_EQ(r.body["failed"], 5) << "each text that is not exactly one address, once per address";

    const auto after = messages();
    ASSERT_EQ(after.size(), before + 2);
    EXPECT_EQ(after[before]["to"], "anna.conti@acme.example");
    // The first entry for an address wins: the name is "Anna Conti", not "Anna again" from the
    // repeated one.
    EXPECT_EQ(after[before]["name"], "Anna Conti");
    // The message keeps the address as it was typed, while the log below holds it in lower case.
    EXPECT_EQ(after[before + 1]["to"], "Luca.Ferri@acme.example");
    for (std::size_t i = before; i < after.size(); ++i) {
        EXPECT_EQ(after[i]["subject"], "Planned maintenance");
        EXPECT_EQ(after[i]["html"], "<p>The server restarts tonight.</p>");
        // The plain text part is derived from the HTML, with the paragraph tags gone.
        EXPECT_EQ(after[i]["text"], "The server restarts tonight.");
        EXPECT_TRUE(after[i]["sentAt"].is_string());
    }

    // The send log: one line per recipient, the failures with their reason.
    DbFile db(server.dataDir());
    // Ordering by id gives the rows in the order of the request, so the checks by index below line
    // up with the recipients.
    const Json log = db.rows("SELECT recipient_email AS email, status, error FROM notification_log "
                             "WHERE subject = 'Planned maintenance' ORDER BY id");
    // Two sent and five failed make seven rows; the repeated address leaves no row of its own.
    ASSERT_EQ(log.size(), 7u) << log;
    EXPECT_EQ(log[0], Json({{"email", "anna.conti@acme.example"}, {"status", "SENT"}, {"error", nullptr}}));
    EXPECT_EQ(log[1]["email"], "luca.ferri@acme.example");
    // The text with a comma is logged whole as one failure. It is not split into two addresses,
    // which would let one entry reach two people.
    EXPECT_EQ(log[2], Json({{"email", "a@x.it,b@y.it"}, {"status", "FAILED"}, {"error", "Invalid address"}}));
    const Json sender = db.rows("SELECT DISTINCT sent_by_id AS id FROM notification_log WHERE subject = 'Planned "
                                "maintenance'");
    // DISTINCT folds the seven rows into one only if each of them names the same sender, here the
    // signed-in administrator.
    EXPECT_EQ(sender, Json::array({{{"id", server.userByEmail(admin, kAdmin)["id"]}}}));
}

TEST_F(Notifications, HeadersCannotBeSplitAndBadRequestsSendNothing)
{
    const Json anna = to(kAnna);
    // Each body breaks one rule, and the error text is compared in full. A line break in an
    // address refuses the whole request with 400, unlike a merely malformed address, which is
    // counted as failed while the others are sent. Sizes sit one past the limit: 250 letters plus
    // "@x.it" make 255 characters against 254. The 201 recipients are all the same address, so the
    // limit is applied before repeats are dropped.
    const struct {
        Json body;
        std::string error;
    } cases[] = {
        {{{"recipients", Json::array({anna})}, {"subject", "Hello\r\nBcc: all@x.it"}, {"body", "x"}},
         "Subject must not contain line breaks"},
        {{{"recipients", Json::array({anna})}, {"subject", "Hello\nthere"}, {"body", "x"}},
         "Subject must not contain line breaks"},
        {{{"recipients", Json::array({to("anna.conti@acme.example\r\nBcc: all@x.it")})},
          {"subject", "Hi"},
          {"body", "x"}},
         "Recipient address must not contain line breaks"},
        {{{"recipients", Json::array({to(kAnna, "Anna\nBcc: all@x.it")})}, {"subject", "Hi"}, {"body", "x"}},
         "Recipient name must not contain line breaks"},
        {{{"recipients", Json::array({to(kAnna, "Anna\rX")})}, {"subject", "Hi"}, {"body", "x"}},
         "Recipient name must not contain line breaks"},
        {{{"recipients", Json::array({anna})}, {"subject", "Null\x01 byte"}, {"body", "x"}},
         "Subject must not contain control characters"},
        {{{"recipients", Json::array()}, {"subject", "Hi"}, {"body", "x"}}, "Select at least one recipient"},
        {{{"subject", "Hi"}, {"body", "x"}}, "\"recipients\" must be an array"},
        {{{"recipients", Json::array({"anna.conti@acme.example"})}, {"subject", "Hi"}, {"body", "x"}},
         "Each recipient must be an object"},
        {{{"recipients", Json::array({Json{{"name", "Nobody"}}})}, {"subject", "Hi"}, {"body", "x"}},
         "Each recipient needs an \"email\""},
        {{{"recipients", Json::array({anna})}, {"subject", "   "}, {"body", "x"}}, "Subject is required"},
        {{{"recipients", Json::array({anna})}, {"subject", std::string(201, 's')}, {"body", "x"}},
         "Subject is too long (at most 200 characters)"},
        {{{"recipients", Json::array({anna})}, {"subject", "Hi"}, {"body", " "}}, "Message is required"},
        {{{"recipients", Json::array({anna})}, {"subject", "Hi"}, {"body", std::string(64 * 1024 + 1, 'b')}},
         "Message is too long (at most 64 KiB)"},
        {{{"recipients", Json::array({to(std::string(250, 'a') + "@x.it")})}, {"subject", "Hi"}, {"body", "x"}},
         "Recipient address is too long (at most 254 characters)"},
        {{{"recipients", Json(std::vector<Json>(201, anna))}, {"subject", "Hi"}, {"body", "x"}},
         "At most 200 recipients per message"},
        {{{"recipients", Json::array({anna})}, {"subject", "Hi"}, {"body", "x"}, {"emailTemplateId", 9999}},
         "Unknown email template 9999"},
    };
    // The whole outbox can be counted here, codes included, because nobody signs in between this
    // line and the final check.
    const std::size_t mails = server.outbox().size();
    DbFile db(server.dataDir());
    const Json logged = db.rows("SELECT COUNT(*) AS n FROM notification_log");
    for (const auto& c : cases) {
        const Reply r = server.post("/api/notifications", admin, c.body);
        EXPECT_EQ(r.status, 400) << c.error;
        EXPECT_EQ(r.body["error"], c.error);
    }
    EXPECT_EQ(server.outbox().size(), mails);
    // A refused request leaves no log row at all, not even one with status FAILED.
    EXPECT_EQ(db.rows("SELECT COUNT(*) AS n FROM notification_log"), logged);
}

TEST_F(Notifications, MessageHtmlIsParsedAndRewrittenFromAnAllowList)
{
    // Three outcomes are covered. Tags on the list stay but lose their attributes, except for an
    // accepted href. Tags such as div and span go while their text stays. Elements such as script,
    // style, iframe, svg, textarea and title go together with their content. A link whose href is
    // refused is reduced to its text.
    const struct {
        // What the sender writes. Some links hide their scheme behind a leading space, mixed case
        // or an encoded tab: "jav&#x09;ascript:" becomes "javascript:" with a tab inside once the
        // entity is decoded, so the check has to work on the decoded value.
        std::string written;
        // What must arrive, character for character. Text is escaped again on output, so a plain
        // quote becomes &quot;, while "&amp;" stays as it is and is not escaped twice. An element
        // left open is closed.
        std::string sent;
    } cases[] = {
        {"<p>Hi <b>there</b>, <i>a</i> <em>b</em> <u>c</u> <strong>d</strong><br>next</p>",
         "<p>Hi <b>there</b>, <i>a</i> <em>b</em> <u>c</u> <strong>d</strong><br>next</p>"},
        {"<h1>A</h1><h2>B</h2><h3>C</h3><blockquote>q</blockquote><ul><li>1</li></ul><ol><li>2</li></ol>",
         "<h1>A</h1><h2>B</h2><h3>C</h3><blockquote>q</blockquote><ul><li>1</li></ul><ol><li>2</li></ol>"},
        {"<p>before<script>alert(1)</script>after</p>", "<p>beforeafter</p>"},
        {"<style>p { color: red }</style><p>styled</p>", "<p>styled</p>"},
        {"<SCRIPT src=//evil.example/x.js></SCRIPT>ok", "ok"},
        {"<p onclick=\"steal()\" onmouseover=x>click</p>", "<p>click</p>"},
        {"<b style=\"background:url(javascript:x)\">bold</b>", "<b>bold</b>"},
        {"<a href=\"javascript:alert(1)\">js</a>", "js"},
        {"<a href=\" JaVaScRiPt:alert(1)\">mixed case</a>", "mixed case"},
        {"<a href=\"jav&#x09;ascript:alert(1)\">tab inside</a>", "tab inside"},
        {"<a href=\"data:text/html,<script>x</script>\">data</a>", "data"},
        {"<a href=\"https://corvane.it/?a=1&amp;b=2\" onclick=\"x\" target=\"_blank\">site</a>",
         "<a href=\"https://corvane.it/?a=1&amp;b=2\">site</a>"},
        {"<a href=\"mailto:help@corvane.it\">mail</a> <a href=\"http://x.example\">web</a>",
         "<a href=\"mailto:help@corvane.it\">mail</a> <a href=\"http://x.example\">web</a>"},
        {"<img src=x onerror=alert(1)><iframe src=\"https://evil.example\">inside</iframe>image", "image"},
        {"<div><span class=\"x\">kept text</span></div>", "kept text"},
        {"<svg><script>alert(1)</script><a href=\"https://x.example\">svg</a></svg>after", "after"},
        {"<!-- note --><p>1 &lt; 2 &amp; \"quoted\"</p>", "<p>1 &lt; 2 &amp; &quot;quoted&quot;</p>"},
        {"<p>unclosed <b>bold", "<p>unclosed <b>bold</b></p>"},
        {"plain text, no tags", "plain text, no tags"},
        {"<textarea><p>not markup</p></textarea><title>t</title>rest", "rest"},
    };
    // Each case is a real send through the API, so the outbox shows the HTML as a recipient would
    // get it.
    for (const auto& c : cases)
        EXPECT_EQ(htmlOf(c.written), c.sent) << c.written;
}

TEST_F(Notifications, TemplatesWrapTheMessageWithSubjectAndNameEscaped)
{
    const Json templates = server.get("/api/notifications", admin).body["templates"];
    // Stays a JSON null if no template has the wanted name, and the ASSERT below then stops the
    // test before the id is used.
    Json service;
    for (const auto& t : templates)
        if (t["name"] == "Service notice")
            service = t;
    ASSERT_TRUE(service.is_object()) << templates;

    const std::size_t before = messages().size();
    // The name carries markup and a {{body}} placeholder, and the subject carries {{name}}. If the
    // server filled placeholders repeatedly, or in values it had just inserted, these would be
    // replaced as well.
    const Reply r = send(Json::array({to(kAnna, "<b>Anna</b> & co {{body}}")}), "<p>Body <script>x</script></p>",
                         service["id"], "Rates <2025> & {{name}}");
    ASSERT_EQ(r.status, 200) << r.raw;
    ASSERT_EQ(r.body["sent"], 1);
    const auto after = messages();
    ASSERT_EQ(after.size(), before + 1);
    const Json& m = after.back();
    // The template puts its prefix before the subject. The angle brackets stay as typed because
    // the subject is not HTML.
    EXPECT_EQ(m["subject"], "[Service notice] Rates <2025> & {{name}}") << "a header is text, filled once";
    const std::string html = m["html"];
    // In the HTML the same kind of characters are escaped: "<b>" turns into "&lt;b&gt;" and "&"
    // into "&amp;". The braces from the name remain as plain text.
    EXPECT_NE(html.find("Dear &lt;b&gt;Anna&lt;/b&gt; &amp; co {{body}},"), std::string::npos) << html;
    EXPECT_NE(html.find("<p>Body </p>"), std::string::npos) << html;
    EXPECT_EQ(html.find("<script>"), std::string::npos) << html;
    // The first "{{" in the message must be the one that came in with the name. A template
    // placeholder left unfilled before it would be found earlier and make the two positions
    // differ.
    EXPECT_EQ(html.find("{{"), html.find("{{body}},")) << "values are not read as placeholders: " << html;

    DbFile db(server.dataDir());
    // The highest id belongs to the message just sent, since it had a single recipient.
    EXPECT_EQ(db.rows("SELECT template_id AS t FROM notification_log ORDER BY id DESC LIMIT 1")[0]["t"], service["id"]);
}
