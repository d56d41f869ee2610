#pragma once

#include "net/api_client.h"
#include "models/ticket.h"
#include "models/tenant_option.h"

#include <QList>

namespace corvane {

// Tickets as records, over the API client. Every record must read whole: a ticket that breaks
// its rules fails the whole list, so no partial list is ever shown.
class TicketRepository {
public:
    explicit TicketRepository(ApiClient& api) : m_api(api) {}

    Task<QList<Ticket>> getTickets(QString scope, std::optional<QString> status = {},
                                   std::optional<QString> priority = {}, std::optional<qint64> tenantId = {});
    Task<Ticket> getTicket(qint64 id);
    Task<Ticket> createTicket(NewTicket ticket);
    Task<Json> updateTicket(qint64 id, Json changes);
    Task<> deleteTicket(qint64 id);
    // True when the server reopened the ticket because of the comment.
    Task<bool> addComment(qint64 ticketId, QString body, bool reopen = false);
    Task<Json> updateComment(qint64 ticketId, qint64 commentId, QString body);
    Task<> deleteComment(qint64 ticketId, qint64 commentId);
    Task<Json> addTicketCC(qint64 ticketId, qint64 userId);
    Task<> removeTicketCC(qint64 ticketId, qint64 userId);
    Task<QList<AgentNote>> getAgentNotes(qint64 ticketId);
    Task<QList<TenantOption>> getTenants();

private:
    ApiClient& m_api;
};

}  // namespace corvane
