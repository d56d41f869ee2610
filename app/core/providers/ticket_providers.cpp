#include "ticket_providers.h"

namespace corvane {

TicketProviders::TicketProviders(ApiClient& api)
    : repository(api)
    , tickets([this](const TicketFilter& f) { return repository.getTickets(f.scope, f.status, f.priority, f.tenantId); })
    , ticketDetail([this](const qint64& id) { return repository.getTicket(id); })
    , agentNotes([this](const qint64& id) { return repository.getAgentNotes(id); })
    , tenants([this] { return repository.getTenants(); })
{
}

TicketProviders& TicketProviders::instance()
{
    static TicketProviders* providers = new TicketProviders(ApiClient::instance());
    return *providers;
}

}  // namespace corvane
