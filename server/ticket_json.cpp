/*
 * Turns ticket, comment and CC rows into JSON text. For lists of tickets, TicketRelations first
 * collects the ticket and user ids, then reads the related rows with at most four queries and
 * keeps them as finished JSON fragments. Its write method runs no query and only pastes those
 * fragments between the tickets' own fields. Single comments and CC lists are read and written
 * directly, through the same row writers, so both routes give the same shape. Fragments are
 * inserted raw, which means every list must be closed before it is used.
 */
#include "ticket_json.h"

#include "clock.h"
#include "db.h"

#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace corvane {

namespace {

// The ids are bound as one JSON array, so the SQL text stays the same for any number of them and
// can be kept in a static string.
constexpr const char* kIn = " IN (SELECT value FROM json_each(?))";

// FROM comments c LEFT JOIN users u ON u.id = c.user_id
const char* const kCommentColumns =
    "c.id, c.ticket_id, c.user_id, c.author, c.body, c.created_at, c.updated_at, u.id, u.name, u.email";

// Takes a vector or a set. The size test finds out whether an id already follows the bracket: 3
// and 8 give "[3,8]", no ids give "[]".
template <typename Ids>
std::string idArray(const Ids& ids)
{
    std::string out = "[";
    for (const std::int64_t id : ids) {
        if (out.size() > 1)
            out += ',';
        out += std::to_string(id);
    }
    return out + "]";
}

void textOrNull(JsonWriter& out, const Statement& st, int col)
{
    if (st.isNull(col))
        out.null();
    else
        out.string(st.getTextView(col));
}

// {id, name, email} from three columns, or null when the id is null.
void writePerson(JsonWriter& out, const Statement& st, int col)
{
    // The id is null when a LEFT JOIN found no user.
    if (st.isNull(col)) {
        out.null();
        return;
    }
    out.beginObject().key("id").number(st.getInt(col)).key("name");
    textOrNull(out, st, col + 1);
    out.key("email").string(st.getTextView(col + 2)).endObject();
}

// An attachment from the columns id, name, url, type starting at COL.
void writeMedia(JsonWriter& out, const Statement& st, int col, const std::string& baseUrl)
{
    // The base URL goes directly before a path that starts with a slash, so it should not end in
    // one. The test below matches "/files/" only at the very start; other addresses pass
    // unchanged.
    out.beginObject().key("id").number(st.getInt(col)).key("name");
    textOrNull(out, st, col + 1);
    const std::string_view url = st.getTextView(col + 2);
    // Files this server holds are stored by path; callers need a full address.
    if (url.rfind("/files/", 0) == 0)
        out.key("url").string(baseUrl + std::string(url));
    else
        out.key("url").string(url);
    out.key("type");
    textOrNull(out, st, col + 3);
    out.endObject();
}

// The keys of a comment from a row of kCommentColumns; MEDIA is its attachments' array.
void writeCommentRow(JsonWriter& out, const Statement& st, std::string_view media)
{
    // Column numbers follow the order of kCommentColumns, so a change there must be made here too.
    // userId is the comment's own column while user comes from the joined row, so a comment whose
    // user is not found keeps its userId beside a null user.
    out.key("id").number(st.getInt(0));
    out.key("ticketId").number(st.getInt(1));
    out.key("body").string(st.getTextView(4));
    out.key("author").string(st.getTextView(3));
    out.key("userId").numberOrNull(st.getOptInt(2));
    out.key("user");
    writePerson(out, st, 7);
    out.key("createdAt").string(isoTime(st.getInt(5)).view());
    out.key("updatedAt").string(isoTime(st.getInt(6)).view());
    out.key("media").raw(media);
}

// A CC entry from the columns user id, name, email starting at COL.
void writeCcEntry(JsonWriter& out, const Statement& st, int col)
{
    out.beginObject().key("userId").number(st.getInt(col)).key("user");
    writePerson(out, st, col);
    out.endObject();
}

// Lists whose rows arrive grouped by another order than the one written are
// gathered as texts first: "" while empty, then "[first,second" until closed.
JsonWriter nextElement(std::string& list)
{
    // Each element gets a new writer that knows nothing of the earlier ones, so the comma has to
    // be added here.
    list += list.empty() ? '[' : ',';
    return JsonWriter(list);
}

// Call this once per list: a second call would turn "[]" into "[]]". Lists that never got an
// element become "[]", not empty text, which would break the JSON around them.
void closeList(std::string& list)
{
    if (list.empty())
        list = "[]";
    else
        list += ']';
}

}  // namespace

// Reads everything up front; afterwards the object no longer needs the connection. The people
// query is skipped when no ticket has an opener or assignee, and the comments query unless
// comments are wanted.
TicketRelations::TicketRelations(Connection& conn, const std::vector<const std::vector<Ticket>*>& lists,
                                 const TicketJsonOptions& options)
    : withComments_(options.withComments)
{
    std::vector<std::int64_t> ticketIds;
    // A set, because one user often opens or handles several tickets.
    std::unordered_set<std::int64_t> people;
    for (const auto* list : lists) {
        for (const Ticket& t : *list) {
            // A ticket in two lists is read once.
            if (byTicket_.try_emplace(t.id).second)
                ticketIds.push_back(t.id);
            for (const auto& id : {t.openedById, t.assigneeId})
                if (id)
                    people.insert(*id);
        }
    }
    // With no tickets there is nothing for write to look up, so no query is run.
    if (ticketIds.empty())
        return;
    const std::string ids = idArray(ticketIds);
    // The lookup cannot miss, as each query below is limited to the ids gathered above.
    const auto of = [&](std::int64_t ticketId) -> Lists& { return byTicket_.at(ticketId); };

    if (!people.empty()) {
        static const std::string sql = std::string("SELECT u.id, u.name, u.email FROM users u WHERE u.id") + kIn;
        Statement st(conn, sql);
        st.bind(1, idArray(people));
        while (st.step()) {
            JsonWriter ref(people_[st.getInt(0)]);
            writePerson(ref, st, 0);
        }
    }
    {
        static const std::string sql = std::string("SELECT c.ticket_id, u.id, u.name, u.email FROM ticket_cc c "
                                                   "JOIN users u ON u.id = c.user_id WHERE c.ticket_id")
                                       + kIn + " ORDER BY c.ticket_id, u.id";
        Statement st(conn, sql);
        st.bind(1, ids);
        while (st.step()) {
            JsonWriter item = nextElement(of(st.getInt(0)).cc);
            writeCcEntry(item, st, 1);
        }
    }
    // With comments, their attachments come in the same query as the tickets' own.
    std::unordered_map<std::int64_t, std::string> commentMedia;
    {
        // Both queries return the same columns in the same order, so one loop reads either. The
        // wider one relies on a comment's attachments carrying the ticket's id as well.
        static const std::string own = std::string("SELECT ticket_id, comment_id, id, name, url, type FROM media "
                                                   "WHERE comment_id IS NULL AND ticket_id")
                                       + kIn + " ORDER BY ticket_id, id";
        static const std::string all = std::string("SELECT ticket_id, comment_id, id, name, url, type FROM media "
                                                   "WHERE ticket_id")
                                       + kIn + " ORDER BY ticket_id, comment_id, id";
        Statement st(conn, withComments_ ? all : own);
        st.bind(1, ids);
        while (st.step()) {
            // A row without a comment id belongs to the ticket itself, any other to its comment's
            // list.
            JsonWriter item = nextElement(st.isNull(1) ? of(st.getInt(0)).media : commentMedia[st.getInt(1)]);
            writeMedia(item, st, 2, options.baseUrl);
        }
        // These lists must be closed before the comments are read, since their text is copied into
        // each comment.
        for (auto& [id, list] : commentMedia)
            closeList(list);
    }
    if (withComments_) {
        // The id settles the order of comments created at the same moment.
        static const std::string sql = std::string("SELECT ") + kCommentColumns
                                       + " FROM comments c LEFT JOIN users u ON u.id = c.user_id WHERE c.ticket_id"
                                       + kIn + " ORDER BY c.ticket_id, c.created_at, c.id";
        Statement st(conn, sql);
        st.bind(1, ids);
        while (st.step()) {
            const auto found = commentMedia.find(st.getInt(0));
            JsonWriter item = nextElement(of(st.getInt(1)).comments);
            item.beginObject();
            // A comment without attachments has no entry in the map and gets an empty array.
            writeCommentRow(item, st, found == commentMedia.end() ? std::string_view("[]") : found->second);
            item.endObject();
        }
    }
    // Done for every ticket, including those for which no row came back.
    for (auto& [id, related] : byTicket_) {
        closeList(related.cc);
        closeList(related.media);
        closeList(related.comments);
    }
}

// TICKETS must come from the lists given to the constructor; an unknown id makes the lookup throw.
// Nothing is changed here, so it can be called once for each list.
void TicketRelations::write(JsonWriter& out, const std::vector<Ticket>& tickets,
                            const TicketExtraKeys& extraKeys) const
{
    // Gives "null" both for an absent id and for a user the query did not find. The views stay
    // valid because the map is not altered while writing.
    const auto personOf = [&](const std::optional<std::int64_t>& id) -> std::string_view {
        const auto it = id ? people_.find(*id) : people_.end();
        return it == people_.end() ? std::string_view("null") : std::string_view(it->second);
    };
    for (std::size_t i = 0; i < tickets.size(); ++i) {
        const Ticket& t = tickets[i];
        const Lists& related = byTicket_.at(t.id);
        out.beginObject();
        out.key("id").number(t.id);
        out.key("title").string(t.title);
        out.key("description").stringOrNull(t.description);
        out.key("status").string(t.status);
        out.key("priority").string(t.priority);
        out.key("tenantId").numberOrNull(t.tenantId);
        out.key("openedById").numberOrNull(t.openedById);
        out.key("assigneeId").numberOrNull(t.assigneeId);
        out.key("agentSkip").boolean(t.agentSkip);
        out.key("createdAt").string(isoTime(t.createdAt).view());
        out.key("updatedAt").string(isoTime(t.updatedAt).view());
        out.key("openedBy").raw(personOf(t.openedById));
        out.key("assignee").raw(personOf(t.assigneeId));
        out.key("_count").beginObject().key("comments").number(t.commentCount).endObject();
        out.key("ccUsers").raw(related.cc);
        out.key("media").raw(related.media);
        // Without comments the key is left out entirely, so readers can tell "not loaded" from
        // "none".
        if (withComments_)
            out.key("comments").raw(related.comments);
        if (extraKeys)
            extraKeys(out, i);
        out.endObject();
    }
}

void writeTickets(JsonWriter& out, Connection& conn, const std::vector<Ticket>& tickets,
                  const TicketJsonOptions& options, const TicketExtraKeys& extraKeys)
{
    TicketRelations(conn, {&tickets}, options).write(out, tickets, extraKeys);
}

// The ticket is copied into a list of one. No array is opened around it, so the text is a bare
// object.
std::string ticketJson(Connection& conn, const Ticket& ticket, const TicketJsonOptions& options)
{
    std::string text;
    JsonWriter out(text);
    writeTickets(out, conn, {ticket}, options);
    return text;
}

// The comment is looked up before anything is written, so when it is missing the exception leaves
// OUT untouched.
void writeCommentKeys(JsonWriter& out, Connection& conn, std::int64_t commentId, const std::string& baseUrl)
{
    static const std::string sql = std::string("SELECT ") + kCommentColumns
                                   + " FROM comments c LEFT JOIN users u ON u.id = c.user_id WHERE c.id = ?";
    Statement st(conn, sql);
    st.bind(1, commentId);
    if (!st.step())
        throw notFound("Comment");
    Statement media(conn, "SELECT id, name, url, type FROM media WHERE comment_id = ? ORDER BY id");
    media.bind(1, commentId);
    std::string list;
    while (media.step()) {
        JsonWriter item = nextElement(list);
        writeMedia(item, media, 0, baseUrl);
    }
    closeList(list);
    writeCommentRow(out, st, list);
}

// A ticket with no CC entries, or an id that matches no ticket, gives an empty array rather than
// an error.
void writeCcUsers(JsonWriter& out, Connection& conn, std::int64_t ticketId)
{
    Statement st(conn, "SELECT u.id, u.name, u.email FROM ticket_cc c JOIN users u ON u.id = c.user_id "
                       "WHERE c.ticket_id = ? ORDER BY u.id");
    st.bind(1, ticketId);
    out.beginArray();
    while (st.step())
        writeCcEntry(out, st, 0);
    out.endArray();
}

}  // namespace corvane
