// The JSON forms of tickets, comments and CC lists, written straight into the
// reply text (json_writer.h). Related records (people, comment counts, CC
// lists, attachments, comments) come for all the tickets at once, so a page of
// tickets takes the same number of queries whatever its size.
#pragma once

#include "json_writer.h"
#include "tickets.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace corvane {

class Connection;

struct TicketJsonOptions {
    std::string baseUrl;  // makes the server's own attachment paths absolute
    bool withComments = false;
};

// Keys a caller adds at the end of a ticket's object; the index is the ticket's place in the list.
using TicketExtraKeys = std::function<void(JsonWriter&, std::size_t)>;

// What the tickets of one or more lists hold besides their own columns
// (people, CC lists, attachments, comments), read for all of them at once and
// kept as JSON text until the tickets are written.
class TicketRelations {
public:
    TicketRelations(Connection& conn, const std::vector<const std::vector<Ticket>*>& lists,
                    const TicketJsonOptions& options);

    // Each ticket of TICKETS (one of the lists) as an object, into an array the caller has opened.
    void write(JsonWriter& out, const std::vector<Ticket>& tickets, const TicketExtraKeys& extraKeys = {}) const;

private:
    struct Lists {
        std::string cc, media, comments;  // JSON arrays
    };
    std::unordered_map<std::int64_t, Lists> byTicket_;
    std::unordered_map<std::int64_t, std::string> people_;  // {id, name, email} by user id
    bool withComments_;
};

// Each ticket as an object, one after the other, into an array the caller has opened.
void writeTickets(JsonWriter& out, Connection& conn, const std::vector<Ticket>& tickets,
                  const TicketJsonOptions& options, const TicketExtraKeys& extraKeys = {});
// One ticket as the whole reply.
std::string ticketJson(Connection& conn, const Ticket& ticket, const TicketJsonOptions& options);
// The keys of a comment's object, into an object the caller has opened (so
// that it may add its own); 404 when there is no such comment.
void writeCommentKeys(JsonWriter& out, Connection& conn, std::int64_t commentId, const std::string& baseUrl);
// The ticket's CC list as an array.
void writeCcUsers(JsonWriter& out, Connection& conn, std::int64_t ticketId);

}  // namespace corvane
