// Sign-in, users, GDPR, dashboard, tickets and the tenant directory.
#include "api_client.h"

namespace corvane {

namespace {

// Common stem for each call about a single ticket: id 42 gives "/api/tickets/42", and the callers
// below append "/cc", "/comments/7" or "/agent-notes" to it.
QString ticketPath(qint64 id)
{
    return QStringLiteral("/api/tickets/%1").arg(id);
}

}  // namespace

// Title and priority are written unconditionally, even when empty. The other fields leave their
// key out when unset, so the body never carries a null for them.
Json NewTicket::toJson() const
{
    Json body = Json::object();
    body["title"] = toStd(title);
    // An empty description counts as none. The id fields below are tested only for being set, so
    // an id of 0 would still be sent.
    if (description && !description->isEmpty())
        body["description"] = toStd(*description);
    body["priority"] = toStd(priority);
    if (assigneeId)
        body["assigneeId"] = *assigneeId;
    if (tenantId)
        body["tenantId"] = *tenantId;
    if (openedById)
        body["openedById"] = *openedById;
    return body;
}

// First step of signing in. It posts to the same path as verifyLoginCode, and only the lack of
// "code" in the body tells the two apart. Parameters here are taken by value because a coroutine's
// frame then owns them; a reference could dangle once the call suspends.
Task<Json> ApiClient::requestLoginCode(QString email)
{
    Json body = Json::object();
    body["email"] = toStd(email);
    co_return co_await object("POST", QStringLiteral("/api/login"), {}, std::move(body), false);
}

Task<Json> ApiClient::verifyLoginCode(QString email, QString code)
{
    Json body = Json::object();
    body["email"] = toStd(email);
    body["code"] = toStd(code);
    Json reply = co_await object("POST", QStringLiteral("/api/login"), {}, std::move(body), false);
    // The values read here are dropped: both calls serve as checks that "token" and "user" are
    // present, and the caller gets the whole reply.
    const JsonObject read(reply, "login");
    read.requireString("token");
    read.requireObject("user");
    co_return reply;
}

// Goes through send and parse instead of object, so that this one request can carry its own token
// and timeout.
Task<Json> ApiClient::logout(QString token)
{
    // A named value: g++ 12 destroys a braced temporary twice inside a co_await expression.
    SendOptions options;
    options.token = std::move(token);
    options.timeout = kLogoutTimeout;
    const Reply reply = co_await send("POST", QStringLiteral("/api/logout"), {}, Json::object(), true, std::move(options));
    // The session is ending anyway: a token the server no longer takes is not news to report.
    co_return parse(reply, false);
}

Task<Json> ApiClient::getUsers(QString search)
{
    // An empty search leaves "q" out, so the plain user list is requested.
    co_return parseList(co_await send("GET", QStringLiteral("/api/users"), Query().addIfNotEmpty("q", search),
                                      std::nullopt));
}

Task<Json> ApiClient::createUser(QString email, std::optional<QString> name, QString password, QString role,
                                 std::optional<qint64> tenantId)
{
    Json body = Json::object();
    body["email"] = toStd(email);
    // Only an unset name is left out; one that is set but empty goes out as "", unlike a ticket's
    // description.
    if (name)
        body["name"] = toStd(*name);
    body["password"] = toStd(password);
    body["role"] = toStd(role);
    if (tenantId)
        body["tenantId"] = *tenantId;
    co_return co_await object("POST", QStringLiteral("/api/users"), {}, std::move(body));
}

// Users are addressed by query, "/api/users?id=7", where tickets have the id in the path.
Task<Json> ApiClient::updateUser(qint64 id, Json changes)
{
    co_return co_await object("PATCH", QStringLiteral("/api/users"), Query().add("id", id), std::move(changes));
}

Task<> ApiClient::deleteUser(qint64 id)
{
    co_await discard(QStringLiteral("/api/users"), Query().add("id", id));
}

Task<Json> ApiClient::gdprExport(qint64 userId)
{
    co_return co_await object("GET", QStringLiteral("/api/gdpr"), Query().add("userId", userId));
}

// Shares its path and "userId" parameter with gdprExport, so the method alone separates erasing
// from exporting.
Task<> ApiClient::gdprErase(qint64 userId)
{
    co_await discard(QStringLiteral("/api/gdpr"), Query().add("userId", userId));
}

Task<Json> ApiClient::getDashboard()
{
    co_return co_await object("GET", QStringLiteral("/api/dashboard"));
}

// The page is fixed at 1, so a caller wanting more tickets has to raise query.limit. A limit of 50
// gives "page=1&limit=50" after the scope, with the filters last.
Task<Json> ApiClient::getTickets(QString scope, TicketQuery query)
{
    Query q;
    q.add("scope", scope).add("page", "1").add("limit", qint64(query.limit));
    q.addIf("status", query.status).addIf("priority", query.priority).addIf("tenantId", query.tenantId);
    co_return co_await object("GET", QStringLiteral("/api/tickets"), std::move(q));
}

Task<Json> ApiClient::getTicket(qint64 id)
{
    co_return co_await object("GET", ticketPath(id));
}

Task<Json> ApiClient::createTicket(NewTicket ticket)
{
    co_return co_await object("POST", QStringLiteral("/api/tickets"), {}, ticket.toJson());
}

// The changes go out exactly as given; nothing is filtered as NewTicket::toJson does for a new
// ticket.
Task<Json> ApiClient::updateTicket(qint64 id, Json changes)
{
    co_return co_await object("PATCH", ticketPath(id), {}, std::move(changes));
}

Task<> ApiClient::deleteTicket(qint64 id)
{
    co_await discard(ticketPath(id));
}

Task<Json> ApiClient::getAgentNotes(qint64 ticketId)
{
    co_return co_await list(ticketPath(ticketId) + QStringLiteral("/agent-notes"));
}

Task<Json> ApiClient::addTicketCC(qint64 ticketId, qint64 userId)
{
    Json body = Json::object();
    body["userId"] = userId;
    co_return co_await object("POST", ticketPath(ticketId) + QStringLiteral("/cc"), {}, std::move(body));
}

// The user to remove goes in the query, as in "/api/tickets/42/cc?userId=7", whereas addTicketCC
// sends the same id in the body.
Task<> ApiClient::removeTicketCC(qint64 ticketId, qint64 userId)
{
    co_await discard(ticketPath(ticketId) + QStringLiteral("/cc"), Query().add("userId", userId));
}

Task<Json> ApiClient::addComment(qint64 ticketId, QString body, bool reopen)
{
    Json json = Json::object();
    json["body"] = toStd(body);
    // The key is sent only when true, so a plain comment says nothing about the ticket's state.
    // Comment and reopening travel in one request.
    if (reopen)
        json["reopen"] = true;
    co_return co_await object("POST", ticketPath(ticketId) + QStringLiteral("/comments"), {}, std::move(json));
}

// Needs both ids, since comments are addressed beneath their ticket: "/api/tickets/42/comments/7".
// deleteComment builds the same path.
Task<Json> ApiClient::updateComment(qint64 ticketId, qint64 commentId, QString body)
{
    Json json = Json::object();
    json["body"] = toStd(body);
    co_return co_await object("PATCH", ticketPath(ticketId) + QStringLiteral("/comments/%1").arg(commentId), {},
                              std::move(json));
}

Task<> ApiClient::deleteComment(qint64 ticketId, qint64 commentId)
{
    co_await discard(ticketPath(ticketId) + QStringLiteral("/comments/%1").arg(commentId));
}

}  // namespace corvane
