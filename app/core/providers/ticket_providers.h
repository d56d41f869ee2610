#pragma once

#include "state/provider.h"
#include "repositories/ticket_repository.h"

namespace corvane {

// The ticket providers, over one API client. The process-wide set uses ApiClient::instance();
// tests make their own. Values are kept, data or error, until a screen invalidates them; a
// ticket's detail and notes only while a screen watches them.
class TicketProviders {
public:
    explicit TicketProviders(ApiClient& api);
    static TicketProviders& instance();

    TicketRepository repository;  // ticketRepositoryProvider
    Family<TicketFilter, QList<Ticket>> tickets;  // ticketsProvider
    Family<qint64, Ticket> ticketDetail;  // ticketDetailProvider, keyed by ticket id
    Family<qint64, QList<AgentNote>> agentNotes;  // agentNotesProvider, keyed by ticket id
    // tenantsProvider: loaded once per run and never invalidated, a failure included.
    Provider<QList<TenantOption>> tenants;
};

inline TicketRepository& ticketRepositoryProvider()
{
    return TicketProviders::instance().repository;
}

inline Family<TicketFilter, QList<Ticket>>& ticketsProvider()
{
    return TicketProviders::instance().tickets;
}

inline Family<qint64, Ticket>& ticketDetailProvider()
{
    return TicketProviders::instance().ticketDetail;
}

inline Family<qint64, QList<AgentNote>>& agentNotesProvider()
{
    return TicketProviders::instance().agentNotes;
}

inline Provider<QList<TenantOption>>& tenantsProvider()
{
    return TicketProviders::instance().tenants;
}

}  // namespace corvane
