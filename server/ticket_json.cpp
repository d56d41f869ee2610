#include "ticket_json.h"

#include "clock.h"
#include "db.h"

#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace corvane {

namespace {

constexpr const char* kIn = " IN (SELECT value FROM json_each(?))";

// FROM comments c LEFT JOIN users u ON u.id = c.user_id
const char* const kCommentColumns =
    "c.id, c.ticket_id, c.user_id, c.author, c.body, c.created_at, c.updated_at, u.id, u.name, u.email";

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
    list += list.empty() ? '[' : ',';
    return JsonWriter(list);
}

void closeList(std::string& list)
{
    if (list.empty())
        list = "[]";
    else
        list += ']';
}

// Attachments of the comments of TICKETS, as closed lists by comment id.
std::unordered_map<std::int64_t, std::string> commentMedia(Connection& conn, const std::string& tickets,
                                                           const std::string& baseUrl)
{
    static const std::string sql = std::string("SELECT comment_id, id, name, url, type FROM media "
                                               "WHERE comment_id IS NOT NULL AND ticket_id")
                                   + kIn + " ORDER BY comment_id, id";
    Statement st(conn, sql);
    st.bind(1, tickets);
    std::unordered_map<std::int64_t, std::string> byComment;
    while (st.step()) {
        JsonWriter item = nextElement(byComment[st.getInt(0)]);
        writeMedia(item, st, 1, baseUrl);
    }
    for (auto& [id, list] : byComment)
        closeList(list);
    return byComment;
}

}  // namespace

void writeTickets(JsonWriter& out, Connection& conn, const std::vector<Ticket>& tickets,
                  const TicketJsonOptions& options, const TicketExtraKeys& extraKeys)
{
    if (tickets.empty())
        return;
    std::unordered_map<std::int64_t, std::size_t> indexOf;
    std::vector<std::int64_t> ticketIds;
    std::unordered_set<std::int64_t> people;
    for (const Ticket& t : tickets) {
        indexOf.emplace(t.id, ticketIds.size());
        ticketIds.push_back(t.id);
        for (const auto& id : {t.openedById, t.assigneeId})
            if (id)
                people.insert(*id);
    }
    const std::string ids = idArray(ticketIds);

    std::unordered_map<std::int64_t, std::string> refs;
    if (!people.empty()) {
        static const std::string sql = std::string("SELECT u.id, u.name, u.email FROM users u WHERE u.id") + kIn;
        Statement st(conn, sql);
        st.bind(1, idArray(people));
        while (st.step()) {
            std::string& ref = refs[st.getInt(0)];
            JsonWriter text(ref);
            writePerson(text, st, 0);
        }
    }
    const auto refOf = [&](const std::optional<std::int64_t>& id) -> std::string_view {
        const auto it = id ? refs.find(*id) : refs.end();
        return it == refs.end() ? std::string_view("null") : std::string_view(it->second);
    };

    std::vector<std::string> cc(tickets.size());
    std::vector<std::string> media(tickets.size());
    std::vector<std::string> comments(options.withComments ? tickets.size() : 0);
    const auto at = [&](std::int64_t ticketId) { return indexOf.at(ticketId); };
    {
        static const std::string sql = std::string("SELECT c.ticket_id, u.id, u.name, u.email FROM ticket_cc c "
                                                   "JOIN users u ON u.id = c.user_id WHERE c.ticket_id")
                                       + kIn + " ORDER BY c.ticket_id, u.id";
        Statement st(conn, sql);
        st.bind(1, ids);
        while (st.step()) {
            JsonWriter item = nextElement(cc[at(st.getInt(0))]);
            writeCcEntry(item, st, 1);
        }
    }
    {
        static const std::string sql = std::string("SELECT ticket_id, id, name, url, type FROM media "
                                                   "WHERE comment_id IS NULL AND ticket_id")
                                       + kIn + " ORDER BY ticket_id, id";
        Statement st(conn, sql);
        st.bind(1, ids);
        while (st.step()) {
            JsonWriter item = nextElement(media[at(st.getInt(0))]);
            writeMedia(item, st, 1, options.baseUrl);
        }
    }
    if (options.withComments) {
        const auto attachments = commentMedia(conn, ids, options.baseUrl);
        static const std::string sql = std::string("SELECT ") + kCommentColumns
                                       + " FROM comments c LEFT JOIN users u ON u.id = c.user_id WHERE c.ticket_id"
                                       + kIn + " ORDER BY c.ticket_id, c.created_at, c.id";
        Statement st(conn, sql);
        st.bind(1, ids);
        while (st.step()) {
            const auto found = attachments.find(st.getInt(0));
            JsonWriter item = nextElement(comments[at(st.getInt(1))]);
            item.beginObject();
            writeCommentRow(item, st, found == attachments.end() ? std::string_view("[]") : found->second);
            item.endObject();
        }
    }

    for (std::size_t i = 0; i < tickets.size(); ++i) {
        const Ticket& t = tickets[i];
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
        out.key("openedBy").raw(refOf(t.openedById));
        out.key("assignee").raw(refOf(t.assigneeId));
        out.key("_count").beginObject().key("comments").number(t.commentCount).endObject();
        closeList(cc[i]);
        out.key("ccUsers").raw(cc[i]);
        closeList(media[i]);
        out.key("media").raw(media[i]);
        if (options.withComments) {
            closeList(comments[i]);
            out.key("comments").raw(comments[i]);
        }
        if (extraKeys)
            extraKeys(out, i);
        out.endObject();
    }
}

std::string ticketJson(Connection& conn, const Ticket& ticket, const TicketJsonOptions& options)
{
    std::string text;
    JsonWriter out(text);
    writeTickets(out, conn, {ticket}, options);
    return text;
}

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
