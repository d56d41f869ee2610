// A record family's routes from its description: GET the list (filters
// "q", "tenantId" and the family's own, paging), GET / PATCH / DELETE an
// item, POST a new one; POST, PATCH and DELETE for addressable child rows.
#include "db.h"
#include "record_store.h"
#include "record_values.h"
#include "routes.h"
#include "validation.h"

#include <memory>

namespace corvane {

namespace {

// Counted in characters through utf8Length, not in bytes, so accented text gets the same allowance
// as plain ASCII.
constexpr std::size_t kMaxSearchChars = 200;
// Bounds the offset computed as (page - 1) * limit: with a limit of 100 the largest offset is
// 99,999,900, far inside 64 bits.
constexpr std::int64_t kMaxPage = 1000000;

// The condition text and its bound values grow together: whoever appends a '?' to the text must
// add its value at the same moment, because values are matched to marks by order. The starting
// condition is true for every row, so later parts can be appended with " AND " without asking
// whether they are the first.
struct Filter {
    std::string where = "1 = 1";
    SqlArgs args;
};

// What ME may read: everything for administrators; in a family open to all,
// others see what its scope lets them.
Filter readable(const RecordFamily& family, const User& me)
{
    if (!family.readableByAll)
        requireAdmin(me);
    Filter filter;
    // The scope adds its own values while it builds its text, so they come first in the argument
    // list, as its marks do in the condition. The parentheses keep an OR inside the scope from
    // escaping the conditions that are ANDed on later.
    if (!me.isAdmin() && family.readScope)
        filter.where = "(" + family.readScope(me, filter.args) + ")";
    return filter;
}

// Adds one LIKE per search column, joined by OR. With columns "name" and "code" the filter gains "
// AND (r.name LIKE ? ... OR r.code LIKE ? ...)", and the same pattern is bound twice, once for
// each mark.
void addSearch(const RecordFamily& family, const std::string& q, Filter& filter)
{
    if (q.empty() || family.searchColumns.empty())
        return;
    if (utf8Length(q) > kMaxSearchChars)
        throw badRequest("Search text is too long (at most " + std::to_string(kMaxSearchChars) + " characters)");
    // Matched as plain text: '%' and '_' are escaped, and the text is bound, never spliced.
    const std::string pattern = likePattern(q);
    std::string any;
    for (const auto& column : family.searchColumns) {
        any += (any.empty() ? "r." : " OR r.") + column + " LIKE ? ESCAPE '\\'";
        filter.args.add(pattern);
    }
    // The parentheses matter: AND binds tighter than OR, so without them a match in the second
    // column would bypass the read scope.
    filter.where += " AND (" + any + ")";
}

// Builds one condition from the read scope, search text, tenant and family filters, then uses it
// unchanged for both the page and the total. That is what makes the total agree with the rows a
// caller can page through.
void listRecords(Context& ctx, const RecordStore& store, const httplib::Request& req, httplib::Response& res,
                 const User& me)
{
    const RecordFamily& family = store.family();
    Filter filter = readable(family, me);
    addSearch(family, queryText(req, "q").value_or(""), filter);
    if (!family.tenantColumn.empty()) {
        if (const auto tenant = queryInt(req, "tenantId")) {
            filter.where += " AND r." + family.tenantColumn + " = ?";
            filter.args.add(*tenant);
        }
    }
    for (const std::string& key : family.filters) {
        const auto text = queryText(req, key);
        // An empty parameter counts as no filter, not as a search for empty values.
        if (!text || text->empty())
            continue;
        for (const Field& f : family.fields) {
            if (f.json == key) {
                filter.where += " AND r." + f.column + " = ?";
                filter.args.addValue(readQueryValue(f, *text));
            }
        }
    }
    std::int64_t page = 1;
    // A family without paging ignores "page" and "limit" and returns its first maxLimit rows from
    // offset 0.
    std::int64_t limit = family.maxLimit;
    if (family.paged) {
        page = queryInt(req, "page").value_or(1);
        limit = queryInt(req, "limit").value_or(family.defaultLimit);
        if (page < 1 || page > kMaxPage)
            throw badRequest("\"page\" must be between 1 and " + std::to_string(kMaxPage));
        if (limit < 1 || limit > family.maxLimit)
            throw badRequest("\"limit\" must be between 1 and " + std::to_string(family.maxLimit));
    }

    auto conn = ctx.pool.acquire();
    // The rows, their embedded objects, child lists, counts and the total come from separate
    // statements. One transaction around them makes them describe the same state of the database.
    // Nothing is written, so there is no commit.
    Transaction snapshot(*conn, false);
    // Pages start at 1: page 3 with a limit of 20 skips 40 rows.
    Json rows = store.select(*conn, filter.where, filter.args, limit, (page - 1) * limit);
    // Without a list key the reply is the bare array, and the count query is not run at all.
    if (family.listKey.empty()) {
        sendJson(res, rows);
        return;
    }
    const std::int64_t total = store.count(*conn, filter.where, filter.args);
    sendJson(res, pageJson(family.listKey, std::move(rows), total, page, limit));
}

void getRecord(Context& ctx, const RecordStore& store, const httplib::Request& req, httplib::Response& res,
               const User& me)
{
    // The read scope becomes part of the lookup itself, so a row outside the caller's scope gives
    // the same "not found" as a row that does not exist.
    const Filter filter = readable(store.family(), me);
    const std::int64_t id = pathId(req, 1, store.family().noun);
    auto conn = ctx.pool.acquire();
    Transaction snapshot(*conn, false);
    sendJson(res, store.load(*conn, id, filter.where, filter.args));
}

// The new row is read back inside the transaction, so the reply shows the stored values, including
// defaults, stamps and whatever the write hook changed. The reply is filled only after the commit
// has succeeded; an exception on the way leaves the commit undone.
void createRecord(Context& ctx, const RecordStore& store, const httplib::Request& req, httplib::Response& res,
                  const User& me)
{
    requireAdmin(me);
    const Json body = parseBody(req);
    auto conn = ctx.pool.acquire();
    Transaction tx(*conn);
    const std::int64_t id = store.create(*conn, body, me);
    Json saved = store.load(*conn, id);
    tx.commit();
    sendJson(res, saved, 201);
}

void updateRecord(Context& ctx, const RecordStore& store, const httplib::Request& req, httplib::Response& res,
                  const User& me)
{
    requireAdmin(me);
    const std::int64_t id = pathId(req, 1, store.family().noun);
    // The body is parsed before a connection is taken, so a malformed request does not occupy one
    // from the pool.
    const Json body = parseBody(req);
    auto conn = ctx.pool.acquire();
    Transaction tx(*conn);
    store.update(*conn, id, body, me);
    Json saved = store.load(*conn, id);
    tx.commit();
    sendJson(res, saved);
}

// PATCH on the collection, the row named in the body (a status change from a list).
void updateByBodyKey(Context& ctx, const RecordStore& store, const httplib::Request& req, httplib::Response& res,
                     const User& me)
{
    requireAdmin(me);
    const std::string& key = store.family().patchByBodyKey;
    const Json body = parseBody(req);
    const auto it = body.find(key);
    // A string such as "5" and a fraction such as 1.5 are refused too. The lower bound also
    // matters to the store, where id 0 in the stored-value checks means a row that is being
    // created.
    if (it == body.end() || !it->is_number_integer() || it->get<std::int64_t>() < 1)
        throw badRequest("\"" + key + "\" must be a positive integer");
    const std::int64_t id = it->get<std::int64_t>();
    auto conn = ctx.pool.acquire();
    Transaction tx(*conn);
    store.update(*conn, id, body, me);
    Json saved = store.load(*conn, id);
    tx.commit();
    sendJson(res, saved);
}

void deleteRecord(Context& ctx, const RecordStore& store, const httplib::Request& req, httplib::Response& res,
                  const User& me)
{
    requireAdmin(me);
    const std::int64_t id = pathId(req, 1, store.family().noun);
    auto conn = ctx.pool.acquire();
    Transaction tx(*conn);
    store.remove(*conn, id);
    tx.commit();
    sendJson(res, Json{{"ok", true}, {"id", id}});
}

// Child rows with routes of their own: the parent is the path's id, the row
// the query parameter the list names ("logId").
struct ChildTarget {
    std::int64_t parentId;
    std::int64_t childId;
};

// Reads the parent id from the path first, then the child id from the query. The store needs both,
// since it checks that the child belongs to that parent.
ChildTarget childTarget(const RecordStore& store, std::size_t child, const httplib::Request& req)
{
    const std::int64_t parentId = pathId(req, 1, store.family().noun);
    return {parentId, queryId(req, store.family().children[child].idParam)};
}

// The child index is the list's position in the family's children; the store keeps its prepared
// SQL texts in the same order.
void createChild(Context& ctx, const RecordStore& store, std::size_t child, const httplib::Request& req,
                 httplib::Response& res, const User& me)
{
    requireAdmin(me);
    const std::int64_t parentId = pathId(req, 1, store.family().noun);
    const Json body = parseBody(req);
    auto conn = ctx.pool.acquire();
    Transaction tx(*conn);
    const std::int64_t id = store.createChild(*conn, child, parentId, body, me);
    Json saved = store.loadChild(*conn, child, id);
    tx.commit();
    sendJson(res, saved, 201);
}

void updateChild(Context& ctx, const RecordStore& store, std::size_t child, const httplib::Request& req,
                 httplib::Response& res, const User& me)
{
    requireAdmin(me);
    const ChildTarget target = childTarget(store, child, req);
    const Json body = parseBody(req);
    auto conn = ctx.pool.acquire();
    Transaction tx(*conn);
    store.updateChild(*conn, child, target.parentId, target.childId, body);
    Json saved = store.loadChild(*conn, child, target.childId);
    tx.commit();
    sendJson(res, saved);
}

void deleteChild(Context& ctx, const RecordStore& store, std::size_t child, const httplib::Request& req,
                 httplib::Response& res, const User& me)
{
    requireAdmin(me);
    const ChildTarget target = childTarget(store, child, req);
    auto conn = ctx.pool.acquire();
    Transaction tx(*conn);
    store.removeChild(*conn, child, target.parentId, target.childId);
    tx.commit();
    sendJson(res, Json{{"ok", true}, {"id", target.childId}});
}

}  // namespace

// Wraps the family in one store and registers handlers that share it. A wrapper supplies the
// context and the store, so the plain functions above fit the routes' three-argument handlers.
void registerRecordRoutes(Routes& routes, RecordFamily family)
{
    Context& ctx = routes.context();
    // Copied before the family is moved into the store below.
    const std::string path = family.path;
    // The single group is the id that the handlers read as path part 1. It cannot contain a slash,
    // so a child path such as "/5/logs" is not taken for an item.
    const std::string item = path + "/([^/]+)";
    // Each registered handler holds a share of the store, which keeps it alive after this function
    // returns. It is const because requests use it at the same time.
    auto store = std::make_shared<const RecordStore>(std::move(family));
    using Handler = void (*)(Context&, const RecordStore&, const httplib::Request&, httplib::Response&, const User&);
    // The context is captured by reference and must therefore outlive the registered routes.
    const auto bind = [&ctx, store](Handler handler) {
        return [&ctx, store, handler](const httplib::Request& req, httplib::Response& res, const User& me) {
            handler(ctx, *store, req, res, me);
        };
    };
    routes.get(path, bind(listRecords));
    routes.post(path, bind(createRecord));
    if (!store->family().patchByBodyKey.empty())
        routes.patch(path, bind(updateByBodyKey));
    routes.get(item, bind(getRecord));
    routes.patch(item, bind(updateRecord));
    routes.del(item, bind(deleteRecord));

    using ChildHandler = void (*)(Context&, const RecordStore&, std::size_t, const httplib::Request&,
                                  httplib::Response&, const User&);
    for (std::size_t c = 0; c < store->family().children.size(); ++c) {
        const ChildList& list = store->family().children[c];
        // Other child lists get no routes of their own.
        if (list.mode != ChildMode::Addressable)
            continue;
        // The index is captured by value, because the handlers run long after the loop has ended.
        const auto bindChild = [&ctx, store, c](ChildHandler handler) {
            return [&ctx, store, c, handler](const httplib::Request& req, httplib::Response& res, const User& me) {
                handler(ctx, *store, c, req, res, me);
            };
        };
        const std::string rows = item + "/" + list.segment;
        routes.post(rows, bindChild(createChild));
        routes.patch(rows, bindChild(updateChild));
        routes.del(rows, bindChild(deleteChild));
    }
}

}  // namespace corvane
