// Ticket records: loading, and who may see and change them.
#pragma once

#include "http_util.h"
#include "sql_args.h"
#include "user.h"

#include <cstdint>
#include <optional>
#include <string>

namespace corvane {

class Connection;
class Statement;

struct Ticket {
    std::int64_t id = 0;
    std::string title;
    std::optional<std::string> description;
    std::string status = "OPEN";
    std::string priority = "MEDIUM";
    std::optional<std::int64_t> tenantId;
    std::optional<std::int64_t> openedById;
    std::optional<std::int64_t> assigneeId;
    bool agentSkip = false;
    std::int64_t createdAt = 0;
    std::int64_t updatedAt = 0;
    std::int64_t commentCount = 0;  // kept by the database as comments come and go

    bool isClosed() const { return status == "RESOLVED" || status == "CLOSED"; }
};

extern const char* const kTicketColumns;  // for "FROM tickets t"
Ticket readTicket(const Statement& st, int firstColumn = 0);

// SQL condition on the alias "t": the tickets USER may see. Customers see the
// tickets of their own tenant that they opened, are assigned to or are CC on.
std::string visibleTicketsClause(const User& user, SqlArgs& args);

// The ticket whatever the caller; 404 when there is none.
Ticket loadTicket(Connection& conn, std::int64_t id);

// The ticket when USER may see it; 404 otherwise (also for other tenants'
// tickets, so that their existence does not leak).
Ticket visibleTicket(Connection& conn, std::int64_t id, const User& user);

// Admins, the opener and the assignee may delete a ticket and manage its CC list.
bool mayManage(const Ticket& ticket, const User& user);

bool isValidStatus(const std::string& status);
bool isValidPriority(const std::string& priority);

// A user that may take part in TICKET-like records of TENANT: staff, or a
// member of that tenant. 400 naming ROLE otherwise.
User requireParticipant(Connection& conn, std::int64_t userId, const std::optional<std::int64_t>& tenantId,
                        const std::string& role);
// The same for CALLER: staff learn why a user does not fit; anybody else gets
// one reply for every user outside their reach, so that it tells them nothing
// about which ids exist or where they belong.
User requireParticipantFor(Connection& conn, const User& caller, std::int64_t userId,
                           const std::optional<std::int64_t>& tenantId, const std::string& role);

}  // namespace corvane
