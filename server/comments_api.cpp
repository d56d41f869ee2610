// A ticket's comments, CC list and agent notes.
#include "clock.h"
#include "db.h"
#include "feed.h"
#include "routes.h"
#include "ticket_json.h"
#include "validation.h"

namespace corvane {

namespace {

constexpr std::size_t kMaxComment = 20000;

struct CommentOwner {
    std::optional<std::int64_t> userId;
};

// The comment when it belongs to the ticket; 404 otherwise.
CommentOwner findComment(Connection& conn, std::int64_t ticketId, std::int64_t commentId)
{
    // Asks for both ids, so a comment of another ticket is reported as not found. The visibility
    // check on the ticket in the path therefore covers the comment too.
    Statement st(conn, "SELECT user_id FROM comments WHERE id = ? AND ticket_id = ?");
    st.bind(1, commentId).bind(2, ticketId);
    if (!st.step())
        throw notFound("Comment");
    return {st.getOptInt(0)};
}

void requireCommentAuthor(const CommentOwner& owner, const User& me)
{
    // A comment without a user has an empty userId, which differs from every id, so only an
    // administrator may change it.
    if (!me.isAdmin() && owner.userId != me.id)
        throw forbidden();
}

// Adds a comment and, if asked, reopens a closed ticket in the same transaction. The input is
// checked before the connection and the clock are taken, so a bad request holds up nobody else's
// comment.
void addComment(Context& ctx, const httplib::Request& req, httplib::Response& res, const User& me)
{
    const std::int64_t ticketId = pathId(req, 1, "Ticket");
    const Json body = parseBody(req);
    const std::string text = requiredText(optString(body, "body"), "Comment", kMaxComment);
    const bool reopen = optBool(body, "reopen").value_or(false);

    // Lives outside the block so that it outlasts it: the transaction, clock lock and connection
    // are released before the reply is sent.
    std::string reply;
    {
        // Taken before the clock lock, so that waiting for a free connection does not keep the
        // clock from others.
        auto conn = ctx.pool.acquire();
        // The clock stays locked until the insert is committed, so the feed never
        // hands out a cursor that a slower, earlier-stamped comment could fall behind.
        auto clockLock = ctx.clock.lock();
        // Declared after the clock lock and so destroyed before it: when something below throws,
        // the transaction ends while the clock is still locked.
        Transaction tx(*conn);
        Ticket t = visibleTicket(*conn, ticketId, me);
        // Asking to reopen a ticket that is not closed just adds the comment, and the reply says
        // "reopened": false.
        const bool reopened = reopen && t.isClosed();
        const std::int64_t stamp = ctx.clock.stamp();
        Statement insert(*conn, "INSERT INTO comments (ticket_id, user_id, author, body, created_at, updated_at) "
                                "VALUES (?, ?, ?, ?, ?, ?)");
        // The author's name is stored beside the id, as it reads at this moment. One stamp serves
        // as both times of the comment and as the ticket's updated_at.
        insert.bind(1, ticketId).bind(2, me.id).bind(3, me.displayName()).bind(4, text).bind(5, stamp).bind(6, stamp);
        insert.run();
        const std::int64_t commentId = conn->lastInsertId();
        // Only a reopening comment writes the status; the others touch the time alone, so the
        // status and its index are not rewritten with the value they already hold.
        Statement touch(*conn, reopened ? "UPDATE tickets SET updated_at = ?, status = 'OPEN' WHERE id = ?"
                                        : "UPDATE tickets SET updated_at = ? WHERE id = ?");
        touch.bind(1, stamp).bind(2, ticketId).run();
        JsonWriter out(reply);
        out.beginObject();
        writeCommentKeys(out, *conn, commentId, publicBaseUrl(req));
        out.key("reopened").boolean(reopened);
        // t was read before the update, so after a reopening its status is out of date and the new
        // one is given here.
        out.key("ticketStatus").string(reopened ? std::string("OPEN") : t.status);
        out.endObject();
        tx.commit();
    }
    // Comes after the commit, since a listener told earlier could look for the comment before it
    // is visible.
    ctx.feed.publish();
    sendJsonText(res, std::move(reply), 201);
}

void editComment(Context& ctx, const httplib::Request& req, httplib::Response& res, const User& me)
{
    const std::int64_t ticketId = pathId(req, 1, "Ticket");
    const std::int64_t commentId = pathId(req, 2, "Comment");
    const Json body = parseBody(req);
    const std::string text = requiredText(optString(body, "body"), "Comment", kMaxComment);
    auto conn = ctx.pool.acquire();
    Transaction tx(*conn);
    // Called for its check alone; the ticket it returns is not needed. It runs first, so someone
    // who may not see the ticket learns nothing about its comments.
    visibleTicket(*conn, ticketId, me);
    requireCommentAuthor(findComment(*conn, ticketId, commentId), me);
    Statement update(*conn, "UPDATE comments SET body = ?, updated_at = ? WHERE id = ?");
    // Uses the plain time and not a stamp: created_at stays as it was, and only new comments take
    // their time from the comment clock.
    update.bind(1, text).bind(2, nowMs()).bind(3, commentId).run();
    std::string reply;
    JsonWriter out(reply);
    out.beginObject();
    writeCommentKeys(out, *conn, commentId, publicBaseUrl(req));
    out.endObject();
    // The reply is written before the commit, to read the changed row in the same transaction, but
    // sent after it, so a failed commit is not answered as a success.
    tx.commit();
    sendJsonText(res, std::move(reply));
}

void deleteComment(Context& ctx, const httplib::Request& req, httplib::Response& res, const User& me)
{
    const std::int64_t ticketId = pathId(req, 1, "Ticket");
    const std::int64_t commentId = pathId(req, 2, "Comment");
    auto conn = ctx.pool.acquire();
    Transaction tx(*conn);
    visibleTicket(*conn, ticketId, me);
    requireCommentAuthor(findComment(*conn, ticketId, commentId), me);
    Statement del(*conn, "DELETE FROM comments WHERE id = ?");
    del.bind(1, commentId).run();
    tx.commit();
    sendJson(res, Json{{"ok", true}, {"id", commentId}});
}

void addCc(Context& ctx, const httplib::Request& req, httplib::Response& res, const User& me)
{
    const std::int64_t ticketId = pathId(req, 1, "Ticket");
    const Json body = parseBody(req);
    // Folds a missing "userId" and a null one into the same empty value, and both are refused.
    const auto userId = optNullableId(body, "userId").value_or(std::nullopt);
    if (!userId)
        throw badRequest("\"userId\" is required");
    auto conn = ctx.pool.acquire();
    Transaction tx(*conn);
    const Ticket t = visibleTicket(*conn, ticketId, me);
    // Seeing the ticket is not enough to change who is copied in; that takes the right to manage
    // it.
    if (!mayManage(t, me))
        throw forbidden();
    // CC never reaches across tenants: it would show the ticket to an outsider.
    requireParticipantFor(*conn, me, *userId, t.tenantId, "CC user");
    // A pair that the table's unique key already holds is skipped without an error, so a repeated
    // request still answers with ok and the current list.
    Statement insert(*conn, "INSERT OR IGNORE INTO ticket_cc (ticket_id, user_id) VALUES (?, ?)");
    insert.bind(1, ticketId).bind(2, *userId).run();
    std::string reply;
    JsonWriter out(reply);
    out.beginObject().key("ok").boolean(true).key("ticketId").number(ticketId).key("ccUsers");
    writeCcUsers(out, *conn, ticketId);
    out.endObject();
    tx.commit();
    sendJsonText(res, std::move(reply));
}

void removeCc(Context& ctx, const httplib::Request& req, httplib::Response& res, const User& me)
{
    const std::int64_t ticketId = pathId(req, 1, "Ticket");
    const std::int64_t userId = queryId(req, "userId");
    auto conn = ctx.pool.acquire();
    Transaction tx(*conn);
    const Ticket t = visibleTicket(*conn, ticketId, me);
    if (!mayManage(t, me))
        throw forbidden();
    Statement del(*conn, "DELETE FROM ticket_cc WHERE ticket_id = ? AND user_id = ?");
    del.bind(1, ticketId).bind(2, userId).run();
    // Read right after the DELETE, before another statement can change the count. Removing someone
    // who was not on the list is no error: the reply has "ok": true and "removed": false.
    const bool removed = conn->changes() > 0;
    std::string reply;
    JsonWriter out(reply);
    out.beginObject().key("ok").boolean(true).key("removed").boolean(removed).key("ccUsers");
    writeCcUsers(out, *conn, ticketId);
    out.endObject();
    tx.commit();
    sendJsonText(res, std::move(reply));
}

void agentNotes(Context& ctx, const httplib::Request& req, httplib::Response& res, const User& me)
{
    const std::int64_t ticketId = pathId(req, 1, "Ticket");
    auto conn = ctx.pool.acquire();
    visibleTicket(*conn, ticketId, me);
    // Checked after visibility, so a user who cannot see the ticket gets the same answer here as
    // from the other ticket routes.
    requireAdmin(me);
    // The id settles the order of notes with the same created_at, so the list comes out alike each
    // time.
    Statement st(*conn, "SELECT id, kind, body, created_at FROM agent_notes WHERE ticket_id = ? ORDER BY created_at, id");
    st.bind(1, ticketId);
    Json list = Json::array();
    while (st.step())
        list.push_back(Json{{"id", st.getInt(0)},
                            {"ticketId", ticketId},
                            {"kind", st.getText(1)},
                            {"body", st.getText(2)},
                            {"createdAt", formatIso(st.getInt(3))}});
    sendJson(res, list);
}

}  // namespace

void registerCommentRoutes(Routes& routes)
{
    // The handlers capture this reference and run long after this function has returned, so the
    // context has to outlive the routes.
    Context& ctx = routes.context();
    // The groups count from 1 and the handlers read them by number through pathId(): 1 is the
    // ticket, 2 the comment. A group added in front would shift both.
    const std::string comments = R"(/api/tickets/([^/]+)/comments)";
    const std::string comment = R"(/api/tickets/([^/]+)/comments/([^/]+))";
    const std::string cc = R"(/api/tickets/([^/]+)/cc)";
    routes.post(comments, [&ctx](const auto& req, auto& res, const User& me) { addComment(ctx, req, res, me); });
    routes.patch(comment, [&ctx](const auto& req, auto& res, const User& me) { editComment(ctx, req, res, me); });
    routes.del(comment, [&ctx](const auto& req, auto& res, const User& me) { deleteComment(ctx, req, res, me); });
    routes.post(cc, [&ctx](const auto& req, auto& res, const User& me) { addCc(ctx, req, res, me); });
    routes.del(cc, [&ctx](const auto& req, auto& res, const User& me) { removeCc(ctx, req, res, me); });
    routes.get(R"(/api/tickets/([^/]+)/agent-notes)",
               [&ctx](const auto& req, auto& res, const User& me) { agentNotes(ctx, req, res, me); });
}

}  // namespace corvane
