/*
 * Turns ticket API replies into typed records. Each method awaits one client call; reads of
 * tickets, notes and tenants, and the creation of a ticket, pass the reply through fromJson, while
 * edits of tickets, comments and CC entries return the server's JSON as it came. Nothing is cached
 * or caught here, so a failed call or an unreadable record reaches whoever awaits the task.
 */
#include "repositories/ticket_repository.h"

#include "net/record_collection.h"

namespace corvane {

namespace {

// Reads each array element with T::fromJson and copies the results into a QList. `path` names the
// array for readList.
template <typename T>
QList<T> readAll(const Json& array, const std::string& path)
{
    const auto list = readList<T>(array, path, [](const JsonObject& o) { return T::fromJson(o); });
    return QList<T>(list.begin(), list.end());
}

}  // namespace

Task<QList<Ticket>> TicketRepository::getTickets(QString scope, std::optional<QString> status,
                                                 std::optional<QString> priority, std::optional<qint64> tenantId)
{
    // A named query: g++ 12 destroys a braced temporary inside a co_await expression twice.
    const TicketQuery query{.priority = priority, .status = status, .tenantId = tenantId};
    // The filters travel in the query while the scope is a separate argument; an empty optional is
    // passed on as it is.
    const Json reply = co_await m_api.getTickets(scope, query);
    co_return readAll<Ticket>(listIn(reply, "tickets"), "tickets");
}

Task<Ticket> TicketRepository::getTicket(qint64 id)
{
    co_return Ticket::fromJson(co_await m_api.getTicket(id));
}

Task<Ticket> TicketRepository::createTicket(NewTicket ticket)
{
    co_return Ticket::fromJson(co_await m_api.createTicket(std::move(ticket)));
}

Task<Json> TicketRepository::updateTicket(qint64 id, Json changes)
{
    co_return co_await m_api.updateTicket(id, std::move(changes));
}

Task<> TicketRepository::deleteTicket(qint64 id)
{
    co_await m_api.deleteTicket(id);
}

Task<bool> TicketRepository::addComment(qint64 ticketId, QString body, bool reopen)
{
    const Json reply = co_await m_api.addComment(ticketId, std::move(body), reopen);
    // Only a JSON true counts. A reply without the key, or with 1 or "true" in it, gives false
    // rather than a type error.
    const auto it = reply.find("reopened");
    co_return it != reply.end() && it->is_boolean() && it->get<bool>();
}

Task<Json> TicketRepository::updateComment(qint64 ticketId, qint64 commentId, QString body)
{
    co_return co_await m_api.updateComment(ticketId, commentId, std::move(body));
}

Task<> TicketRepository::deleteComment(qint64 ticketId, qint64 commentId)
{
    co_await m_api.deleteComment(ticketId, commentId);
}

Task<Json> TicketRepository::addTicketCC(qint64 ticketId, qint64 userId)
{
    co_return co_await m_api.addTicketCC(ticketId, userId);
}

Task<> TicketRepository::removeTicketCC(qint64 ticketId, qint64 userId)
{
    co_await m_api.removeTicketCC(ticketId, userId);
}

Task<QList<AgentNote>> TicketRepository::getAgentNotes(qint64 ticketId)
{
    co_return readAll<AgentNote>(co_await m_api.getAgentNotes(ticketId), "agentNotes");
}

Task<QList<TenantOption>> TicketRepository::getTenants()
{
    // The temporary collection lives until the whole expression ends, so it is still there while
    // list() is awaited.
    co_return readAll<TenantOption>(co_await RecordCollection(m_api, endpoints::tenants()).list(), "tenants");
}

}  // namespace corvane
