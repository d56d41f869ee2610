// /api/notifications: e-mail from staff to hand-picked recipients. GET offers
// the people with an address (active users, then customers) and the e-mail
// templates; POST sends one message per recipient through the mailer and
// keeps a line per recipient in the send log.
//
// The body is HTML written by a user: it goes out only as sanitizeHtml()
// leaves it. Subject, names and addresses end up in mail headers, so a line
// break in any of them refuses the whole request.
#include "clock.h"
#include "db.h"
#include "families.h"
#include "html_sanitizer.h"
#include "mailer.h"
#include "routes.h"
#include "validation.h"

#include <algorithm>
#include <set>

namespace corvane {

namespace {

constexpr std::size_t kMaxRecipients = 200;
// Subject, name and address limits count characters through utf8Length(), while the body limit
// below counts bytes. The three character limits match the column sizes in
// notificationLogFamily(), so a header value accepted here also fits its log row.
constexpr std::size_t kMaxSubjectChars = 200;
constexpr std::size_t kMaxNameChars = 200;
constexpr std::size_t kMaxAddressChars = 254;
constexpr std::size_t kMaxBodyBytes = 64 * 1024;

// Built by readRecipients(), so both texts have passed headerText(). An empty name means none was
// given; send() then greets by address and logs the name as null.
struct Recipient {
    std::string email;  // as sent, trimmed
    std::string name;
};

struct Template {
    std::int64_t id = 0;
    std::string subject;  // "{{subject}}" stands for the subject written
    std::string html;     // "{{subject}}", "{{name}}" and "{{body}}"
};

// A header value: bounded, and never a second header line.
std::string headerText(const std::string& raw, const std::string& label, std::size_t maxChars)
{
    // Trimming comes first, so a stray line break at either end is dropped, while one inside the
    // text is refused.
    const std::string text = trim(raw);
    if (text.find_first_of("\r\n") != std::string::npos)
        throw badRequest(label + " must not contain line breaks");
    for (const char c : text) {
        // The cast matters where char is signed: bytes of a multi-byte UTF-8 character would
        // compare as negative and be refused as control characters. A tab inside the text is let
        // through.
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t')
            throw badRequest(label + " must not contain control characters");
    }
    if (utf8Length(text) > maxChars)
        throw badRequest(label + " is too long (at most " + std::to_string(maxChars) + " characters)");
    return text;
}

std::vector<Recipient> readRecipients(const Json& body)
{
    const auto it = body.find("recipients");
    if (it == body.end() || !it->is_array())
        throw badRequest("\"recipients\" must be an array");
    if (it->empty())
        throw badRequest("Select at least one recipient");
    // The limit applies to the array as sent, before duplicates are merged: 201 entries are
    // refused even if they all name one address.
    if (it->size() > kMaxRecipients)
        throw badRequest("At most " + std::to_string(kMaxRecipients) + " recipients per message");
    std::vector<Recipient> out;
    std::set<std::string> seen;
    for (const Json& item : *it) {
        if (!item.is_object())
            throw badRequest("Each recipient must be an object");
        const auto email = optString(item, "email");
        if (!email || trim(*email).empty())
            throw badRequest("Each recipient needs an \"email\"");
        // A missing name becomes an empty text. A bad value in one entry throws, so the whole list
        // is refused before any mail goes out.
        Recipient r{headerText(*email, "Recipient address", kMaxAddressChars),
                    headerText(optString(item, "name").value_or(""), "Recipient name", kMaxNameChars)};
        // One message per address, whatever its letter case.
        if (seen.insert(toLower(r.email)).second)
            out.push_back(std::move(r));
    }
    return out;
}

std::optional<Template> readTemplate(Connection& conn, const Json& body)
{
    // The outer optional tells whether the key was present, the inner one whether it was null.
    // Both cases fold into "no template".
    const auto id = optNullableId(body, "emailTemplateId").value_or(std::nullopt);
    if (!id)
        return std::nullopt;
    Statement st(conn, "SELECT id, subject, html FROM email_templates WHERE id = ?");
    st.bind(1, *id);
    if (!st.step())
        throw badRequest("Unknown email template " + std::to_string(*id));
    // A template stored without a subject falls back to the bare placeholder, so fill() yields
    // exactly the subject the sender wrote.
    return Template{st.getInt(0), st.getOptText(1).value_or("{{subject}}"), st.getText(2)};
}

// Fills the placeholders of PATTERN in one pass: what a value brings in is
// never read as a placeholder itself.
std::string fill(const std::string& pattern, const std::vector<std::pair<std::string, std::string>>& values)
{
    // With "Hi {{name}}!" the marker opens at 3 and closes at 9, so the key is the 4 characters
    // from 5, "name". The output takes "Hi " and the value, and the scan resumes at 11, leaving
    // "!" for the tail.
    std::string out;
    std::size_t pos = 0;
    while (pos < pattern.size()) {
        // On either break nothing after pos has been copied yet, so an unclosed "{{" and the text
        // before it survive unchanged through the final substr.
        const auto open = pattern.find("{{", pos);
        if (open == std::string::npos)
            break;
        const auto close = pattern.find("}}", open + 2);
        if (close == std::string::npos)
            break;
        const std::string key = pattern.substr(open + 2, close - open - 2);
        out += pattern.substr(pos, open - pos);
        bool known = false;
        for (const auto& [name, value] : values) {
            // Keys must match exactly: "{{ name }}" with inner spaces is not the key "name". The
            // loop does not stop at a match, so VALUES should hold a name once, as both calls in
            // send() do.
            if (name == key) {
                out += value;
                known = true;
            }
        }
        // An unknown placeholder is copied out with its braces, so a typing error in a template
        // shows up in the mail instead of vanishing.
        if (!known)
            out += pattern.substr(open, close + 2 - open);
        pos = close + 2;
    }
    return out + pattern.substr(std::min(pos, pattern.size()));
}

void options(Context& ctx, const httplib::Request&, httplib::Response& res, const User& me)
{
    requireAdmin(me);
    auto conn = ctx.pool.acquire();
    // Both queries run within this one transaction, so recipients and templates describe the same
    // state of the database.
    Transaction snapshot(*conn, false);
    Json recipients = Json::array();
    std::set<std::string> seen;
    // Users before customers, so an address that is both is offered as the user.
    Statement st(*conn, "SELECT email, name, kind FROM (SELECT email, name, 'user' AS kind FROM users "
                        "WHERE erased_at IS NULL UNION ALL SELECT trim(email), name, 'customer' FROM customers "
                        "WHERE email IS NOT NULL) ORDER BY kind = 'user' DESC, lower(COALESCE(NULLIF(name, ''), email)), "
                        "email");
    while (st.step()) {
        const std::string email = st.getText(0);
        // A customer's address is free text; only one that can be sent to is offered.
        if (!isSingleMailAddress(email) || !seen.insert(toLower(email)).second)
            continue;
        Json r = objectWithRoom(3);
        r["email"] = email;
        r["name"] = st.isNull(1) ? Json(nullptr) : Json(st.getText(1));
        r["kind"] = st.getText(2);
        recipients.push_back(std::move(r));
    }
    Json templates = Json::array();
    // Default templates lead the list; the id settles equal names so that the order stays the same
    // between calls.
    Statement tt(*conn, "SELECT id, name, subject, is_default FROM email_templates ORDER BY is_default DESC, "
                        "lower(name), id");
    while (tt.step()) {
        Json t = objectWithRoom(4);
        t["id"] = tt.getInt(0);
        t["name"] = tt.getText(1);
        t["subject"] = tt.isNull(2) ? Json(nullptr) : Json(tt.getText(2));
        t["isDefault"] = tt.getInt(3) != 0;
        templates.push_back(std::move(t));
    }
    sendJson(res, Json{{"recipients", std::move(recipients)}, {"templates", std::move(templates)}});
}

void send(Context& ctx, const httplib::Request& req, httplib::Response& res, const User& me)
{
    requireAdmin(me);
    // Everything that can refuse the request, from the recipients to an unknown template, is
    // checked before the first delivery: a 400 from these checks means nobody was written to.
    const Json body = parseBody(req);
    const std::vector<Recipient> recipients = readRecipients(body);
    const std::string subject = headerText(optString(body, "subject").value_or(""), "Subject", kMaxSubjectChars);
    if (subject.empty())
        throw badRequest("Subject is required");
    const std::string message = trim(optString(body, "body").value_or(""));
    if (message.empty())
        throw badRequest("Message is required");
    // The size is taken from the trimmed HTML as written, before sanitizing; 65536 bytes pass and
    // 65537 do not.
    if (message.size() > kMaxBodyBytes)
        throw badRequest("Message is too long (at most " + std::to_string(kMaxBodyBytes / 1024) + " KiB)");

    auto conn = ctx.pool.acquire();
    std::optional<Template> layout;
    {
        // The transaction ends with this block, so none is open while the mailer works through the
        // recipients. The connection itself is kept for the log below.
        Transaction snapshot(*conn, false);
        layout = readTemplate(*conn, body);
    }
    // Sanitizing once is enough: every recipient gets the same text and HTML, and only the
    // template filling differs per person.
    const SafeHtml safe = sanitizeHtml(message);

    struct Outcome {
        // Points into recipients, which is const and outlives outcomes, so the pointer stays valid
        // until the log is written.
        const Recipient* to;
        bool sent;
        std::string error;
    };
    std::vector<Outcome> outcomes;
    for (const Recipient& r : recipients) {
        // A malformed address does not refuse the request. It becomes a FAILED outcome with its
        // own error, and the loop goes on to the next recipient.
        if (!isSingleMailAddress(r.email)) {
            outcomes.push_back({&r, false, "Invalid address"});
            continue;
        }
        const std::string greeting = r.name.empty() ? r.email : r.name;
        MailMessage mail{.to = r.email, .name = r.name, .subject = subject, .text = safe.text, .html = safe.html};
        // A template changes the subject and the HTML part; the plain text part remains the
        // message alone.
        if (layout) {
            // The subject line is plain text, so its values go in unescaped; escaping would show
            // "&amp;" for "&" in the inbox.
            mail.subject = fill(layout->subject, {{"subject", subject}, {"name", greeting}});
            // Subject and greeting are plain text entering HTML and must be escaped. The body is
            // already sanitized HTML; escaping it too would make its tags visible to the reader.
            mail.html = fill(layout->html, {{"subject", escapeHtml(subject)},
                                            {"name", escapeHtml(greeting)},
                                            {"body", safe.html}});
        }
        // A false result is recorded and the remaining recipients are still tried.
        const bool sent = ctx.mailer.deliver(mail);
        outcomes.push_back({&r, sent, sent ? std::string() : "Delivery failed"});
    }

    // The log is written after the deliveries, so its write transaction does not span them, and
    // the rows are committed together.
    Transaction tx(*conn);
    Statement log(*conn, "INSERT INTO notification_log (sent_at, sent_by_id, recipient_email, recipient_name, subject, "
                         "template_id, status, error) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    // One time for the whole batch, so all rows of a request share the same sent_at.
    const std::int64_t now = nowMs();
    Json results = Json::array();
    int sent = 0;
    for (const Outcome& o : outcomes) {
        sent += o.sent ? 1 : 0;
        // The prepared statement is reused for each row and has to be reset before it takes new
        // values.
        log.reset();
        // Lower case here is what the personEmail flag of the log's field relies on to find a
        // person's rows on erasure. The reply below gives the address as it was sent.
        log.bind(1, now).bind(2, me.id).bind(3, toLower(o.to->email));
        // The logged subject is the one the sender wrote, not the result of filling the template's
        // subject.
        log.bind(4, o.to->name.empty() ? std::nullopt : std::optional<std::string>(o.to->name)).bind(5, subject);
        log.bind(6, layout ? std::optional<std::int64_t>(layout->id) : std::nullopt);
        log.bind(7, o.sent ? "SENT" : "FAILED");
        log.bind(8, o.error.empty() ? std::nullopt : std::optional<std::string>(o.error));
        log.run();
        results.push_back(Json{{"email", o.to->email},
                               {"status", o.sent ? "SENT" : "FAILED"},
                               {"error", o.error.empty() ? Json(nullptr) : Json(o.error)}});
    }
    tx.commit();
    // Counted over outcomes, after duplicates were merged: 5 entries with one repeated give 4
    // outcomes, so 3 sent means 1 failed.
    const int failed = static_cast<int>(outcomes.size()) - sent;
    sendJson(res, Json{{"sent", sent}, {"failed", failed}, {"results", std::move(results)}});
}

}  // namespace

RecordFamily emailTemplateFamily()
{
    // Without a path the family gets no record routes; the description still gives the table its
    // columns. Subject is optional because readTemplate() supplies a fallback.
    RecordFamily family{.table = "email_templates", .noun = "Email template"};
    family.fields = {
        {.json = "name", .column = "name", .label = "Name", .required = true, .maxChars = 200},
        {.json = "subject", .column = "subject", .label = "Subject", .maxChars = 200},
        {.json = "html", .column = "html", .label = "HTML", .required = true, .maxChars = 100000},
        {.json = "isDefault", .column = "is_default", .label = "Default", .type = FieldType::Boolean,
         .required = true, .defaultValue = std::int64_t{0}},
        {.json = "createdAt", .column = "created_at", .label = "Created", .type = FieldType::Timestamp,
         .stampOnCreate = true},
    };
    return family;
}

RecordFamily notificationLogFamily()
{
    // No path here either: rows come from the INSERT in send(), which names these columns itself.
    // Deleting a sender or a template only clears the reference, so the line stays, whereas
    // personEmail ties it to the recipient's account.
    RecordFamily family{.table = "notification_log", .noun = "Sent message"};
    family.fields = {
        {.json = "sentAt", .column = "sent_at", .label = "Sent", .type = FieldType::Timestamp,
         .stampOnCreate = true},
        {.json = "sentById", .column = "sent_by_id", .label = "Sender", .type = FieldType::Reference,
         .references = "users", .onDelete = OnDelete::SetNull},
        {.json = "recipientEmail", .column = "recipient_email", .label = "Recipient", .required = true,
         .maxChars = 254, .personEmail = true},
        {.json = "recipientName", .column = "recipient_name", .label = "Recipient name", .maxChars = 200},
        {.json = "subject", .column = "subject", .label = "Subject", .required = true, .maxChars = 200},
        {.json = "templateId", .column = "template_id", .label = "Template", .type = FieldType::Reference,
         .references = "email_templates", .onDelete = OnDelete::SetNull},
        {.json = "status", .column = "status", .label = "Status", .type = FieldType::Enum, .required = true,
         .values = {"SENT", "FAILED"}},
        {.json = "error", .column = "error", .label = "Error", .maxChars = 500},
    };
    return family;
}

void registerNotificationRoutes(Routes& routes)
{
    // The lambdas capture the Context object this reference names, not the local itself, so they
    // remain valid after the function returns, provided the Context outlives the routes.
    Context& ctx = routes.context();
    routes.get("/api/notifications", [&ctx](const auto& req, auto& res, const User& me) { options(ctx, req, res, me); });
    routes.post("/api/notifications", [&ctx](const auto& req, auto& res, const User& me) { send(ctx, req, res, me); });
}

}  // namespace corvane
