#include "ticket_json.h"

#include "clock.h"
#include "db.h"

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

Json optText(const Statement& st, int col)
{
    return st.isNull(col) ? Json(nullptr) : Json(st.getText(col));
}

// {id, name, email} from three columns, or null when the id is null.
Json personRef(const Statement& st, int col)
{
    if (st.isNull(col))
        return nullptr;
    return Json{{"id", st.getInt(col)}, {"name", optText(st, col + 1)}, {"email", st.getText(col + 2)}};
}

// An attachment from the columns id, name, url, type starting at COL.
Json mediaItem(const Statement& st, int col, const std::string& baseUrl)
{
    std::string url = st.getText(col + 2);
    // Files this server holds are stored by path; callers need a full address.
    if (url.rfind("/files/", 0) == 0)
        url = baseUrl + url;
    return Json{{"id", st.getInt(col)}, {"name", optText(st, col + 1)}, {"url", url}, {"type", optText(st, col + 3)}};
}

Json commentFromRow(const Statement& st, Json media)
{
    const auto userId = st.getOptInt(2);
    Json c = objectWithRoom(9);
    c["id"] = st.getInt(0);
    c["ticketId"] = st.getInt(1);
    c["body"] = st.getText(4);
    c["author"] = st.getText(3);
    c["userId"] = userId ? Json(*userId) : Json(nullptr);
    c["user"] = personRef(st, 7);
    c["createdAt"] = formatIso(st.getInt(5));
    c["updatedAt"] = formatIso(st.getInt(6));
    c["media"] = std::move(media);
    return c;
}

// Attachments of the comments of TICKETS, by comment id.
std::unordered_map<std::int64_t, Json> commentMedia(Connection& conn, const std::string& tickets,
                                                     const std::string& baseUrl)
{
    Statement st(conn, std::string("SELECT comment_id, id, name, url, type FROM media WHERE comment_id IS NOT NULL "
                                   "AND ticket_id")
                           + kIn + " ORDER BY comment_id, id");
    st.bind(1, tickets);
    std::unordered_map<std::int64_t, Json> byComment;
    while (st.step()) {
        Json& list = byComment[st.getInt(0)];
        if (list.is_null())
            list = Json::array();
        list.push_back(mediaItem(st, 1, baseUrl));
    }
    return byComment;
}

Json ccEntry(const Statement& st, int col)
{
    const User u = readUser(st, col);
    Json entry = objectWithRoom(2);
    entry["userId"] = u.id;
    entry["user"] = userRef(u);
    return entry;
}

}  // namespace

Json ticketsJson(Connection& conn, const std::vector<Ticket>& tickets, const TicketJsonOptions& options)
{
    Json out = Json::array();
    if (tickets.empty())
        return out;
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

    std::unordered_map<std::int64_t, Json> refs;
    if (!people.empty()) {
        Statement st(conn, std::string("SELECT u.id, u.name, u.email FROM users u WHERE u.id") + kIn);
        st.bind(1, idArray(people));
        while (st.step())
            refs.emplace(st.getInt(0), personRef(st, 0));
    }
    const auto refOf = [&](const std::optional<std::int64_t>& id) {
        const auto it = id ? refs.find(*id) : refs.end();
        return it == refs.end() ? Json(nullptr) : it->second;
    };
    for (const Ticket& t : tickets) {
        Json j = objectWithRoom(17);  // 16 keys, and room for "comments" or the dashboard's "reasons"
        j["id"] = t.id;
        j["title"] = t.title;
        j["description"] = t.description ? Json(*t.description) : Json(nullptr);
        j["status"] = t.status;
        j["priority"] = t.priority;
        j["tenantId"] = t.tenantId ? Json(*t.tenantId) : Json(nullptr);
        j["openedById"] = t.openedById ? Json(*t.openedById) : Json(nullptr);
        j["assigneeId"] = t.assigneeId ? Json(*t.assigneeId) : Json(nullptr);
        j["agentSkip"] = t.agentSkip;
        j["createdAt"] = formatIso(t.createdAt);
        j["updatedAt"] = formatIso(t.updatedAt);
        j["openedBy"] = refOf(t.openedById);
        j["assignee"] = refOf(t.assigneeId);
        j["_count"]["comments"] = t.commentCount;
        j["ccUsers"] = Json::array();
        j["media"] = Json::array();
        if (options.withComments)
            j["comments"] = Json::array();
        out.push_back(std::move(j));
    }
    const auto row = [&](std::int64_t ticketId) -> Json& { return out[indexOf.at(ticketId)]; };
    {
        Statement st(conn, std::string("SELECT c.ticket_id, ") + kUserColumns
                               + " FROM ticket_cc c JOIN users u ON u.id = c.user_id WHERE c.ticket_id" + kIn
                               + " ORDER BY c.ticket_id, u.id");
        st.bind(1, ids);
        while (st.step())
            row(st.getInt(0))["ccUsers"].push_back(ccEntry(st, 1));
    }
    {
        Statement st(conn, std::string("SELECT ticket_id, id, name, url, type FROM media WHERE comment_id IS NULL "
                                       "AND ticket_id")
                               + kIn + " ORDER BY ticket_id, id");
        st.bind(1, ids);
        while (st.step())
            row(st.getInt(0))["media"].push_back(mediaItem(st, 1, options.baseUrl));
    }
    if (options.withComments) {
        auto media = commentMedia(conn, ids, options.baseUrl);
        Statement st(conn, std::string("SELECT ") + kCommentColumns
                               + " FROM comments c LEFT JOIN users u ON u.id = c.user_id WHERE c.ticket_id" + kIn
                               + " ORDER BY c.ticket_id, c.created_at, c.id");
        st.bind(1, ids);
        while (st.step()) {
            const auto found = media.find(st.getInt(0));
            Json list = found == media.end() ? Json::array() : std::move(found->second);
            row(st.getInt(1))["comments"].push_back(commentFromRow(st, std::move(list)));
        }
    }
    return out;
}

Json ticketJson(Connection& conn, const Ticket& ticket, const TicketJsonOptions& options)
{
    return std::move(ticketsJson(conn, {ticket}, options)[0]);
}

Json commentJson(Connection& conn, std::int64_t commentId, const std::string& baseUrl)
{
    Statement st(conn, std::string("SELECT ") + kCommentColumns
                           + " FROM comments c LEFT JOIN users u ON u.id = c.user_id WHERE c.id = ?");
    st.bind(1, commentId);
    if (!st.step())
        throw notFound("Comment");
    Statement media(conn, "SELECT id, name, url, type FROM media WHERE comment_id = ? ORDER BY id");
    media.bind(1, commentId);
    Json list = Json::array();
    while (media.step())
        list.push_back(mediaItem(media, 0, baseUrl));
    return commentFromRow(st, std::move(list));
}

Json ccUsersJson(Connection& conn, std::int64_t ticketId)
{
    Statement st(conn, std::string("SELECT ") + kUserColumns
                           + " FROM ticket_cc c JOIN users u ON u.id = c.user_id WHERE c.ticket_id = ? ORDER BY u.id");
    st.bind(1, ticketId);
    Json list = Json::array();
    while (st.step())
        list.push_back(ccEntry(st, 0));
    return list;
}

}  // namespace corvane
