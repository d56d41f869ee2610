// The JSON forms of tickets and comments. Related records (people, comment
// counts, CC lists, attachments, comments) come for all the tickets at once,
// so a page of tickets takes the same number of queries whatever its size.
#pragma once

#include "http_util.h"
#include "tickets.h"

#include <cstdint>
#include <string>
#include <vector>

namespace corvane {

class Connection;

struct TicketJsonOptions {
    std::string baseUrl;  // makes the server's own attachment paths absolute
    bool withComments = false;
};

Json ticketsJson(Connection& conn, const std::vector<Ticket>& tickets, const TicketJsonOptions& options);
Json ticketJson(Connection& conn, const Ticket& ticket, const TicketJsonOptions& options);
Json commentJson(Connection& conn, std::int64_t commentId, const std::string& baseUrl);
Json ccUsersJson(Connection& conn, std::int64_t ticketId);

}  // namespace corvane
