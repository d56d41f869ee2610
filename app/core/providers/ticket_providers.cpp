#include "ticket_providers.h"

namespace corvane {

TicketProviders::TicketProviders(ApiClient& api)
    : repository(api)
    , tickets([this](const TicketFilter& f) { return repository.getTickets(f.scope, f.status, f.priority, f.tenantId); })
    // A ticket's page holds its ticket and notes while open; once no page shows them they are
    // dropped, so a day of opened tickets (some with thousands of comments) does not pile up.
    , ticketDetail([this](const qint64& id) { return repository.getTicket(id); }, true)
    , agentNotes([this](const qint64& id) { return repository.getAgentNotes(id); }, true)
    , tenants([this] { return repository.getTenants(); })
{
}

TicketProviders& TicketProviders::instance()
{
    static TicketProviders* providers = new TicketProviders(ApiClient::instance());
    return *providers;
}

}  // namespace corvane
