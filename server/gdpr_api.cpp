// /api/gdpr: export everything held about a person, or erase it. Both walk
// the same list, every reference to a person's account (personReferences()),
// so a table that names people is exported and erased as soon as it declares
// that reference.
#include "clock.h"
#include "db.h"
#include "families.h"
#include "record_values.h"
#include "references.h"
#include "routes.h"
#include "stored_files.h"

#include <map>

namespace corvane {

namespace {

using ColumnFields = std::map<std::string, Field>;

// The columns the record families describe, by table, so that an export
// shows their values as the API does (times as dates, exact decimals as
// numbers) rather than as stored.
const std::map<std::string, ColumnFields>& describedTables()
{
    static const std::map<std::string, ColumnFields> tables = [] {
        std::map<std::string, ColumnFields> out;
        const auto add = [&out](const std::string& table, const std::vector<Field>& fields) {
            for (const Field& f : fields)
                out[table][f.column] = f;
        };
        for (const RecordFamily& family : recordFamilies()) {
            add(family.table, family.fields);
            for (const ChildList& child : family.children)
                add(child.table, child.fields);
        }
        return out;
    }();
    return tables;
}

bool endsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A column of a hand-written table: its times are "_at" (milliseconds) or "_us" (microseconds).
Json storedJson(const Statement& st, int c, const std::string& name)
{
    if (st.isNull(c))
        return nullptr;
    if (st.isInteger(c)) {
        if (endsWith(name, "_at"))
            return formatIso(st.getInt(c));
        if (endsWith(name, "_us"))
            return formatIsoMicros(st.getInt(c));
        return st.getInt(c);
    }
    if (st.isReal(c))
        return st.getDouble(c);
    return st.getText(c);
}

std::string namingSql(const TableReference& ref)
{
    std::string sql = "SELECT * FROM " + ref.table + " WHERE " + ref.column + " IN (SELECT " + ref.targetColumn
                      + " FROM users WHERE id = ?)";
    if (!ref.only.empty())
        sql += " AND (" + ref.only + ")";
    return sql + " ORDER BY rowid";
}

// Rows as the table holds them. Binary columns are left out: they hold the
// server's digests of tokens and codes, secrets of the server, not personal data.
Json rowsNaming(Connection& conn, const TableReference& ref, std::int64_t userId)
{
    const auto described = describedTables().find(ref.table);
    Statement st(conn, namingSql(ref));
    st.bind(1, userId);
    Json rows = Json::array();
    while (st.step()) {
        Json row = objectWithRoom(static_cast<std::size_t>(st.columnCount()));
        for (int c = 0; c < st.columnCount(); ++c) {
            if (st.isBlob(c))
                continue;
            const std::string name = st.columnName(c);
            const Field* field = nullptr;
            if (described != describedTables().end()) {
                const auto it = described->second.find(name);
                field = it == described->second.end() ? nullptr : &it->second;
            }
            row[name] = field ? fieldJson(*field, st, c) : storedJson(st, c, name);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void exportUser(Context& ctx, const httplib::Request& req, httplib::Response& res, const User& me)
{
    requireAdmin(me);
    const std::int64_t userId = queryId(req, "userId");
    auto conn = ctx.pool.acquire();
    Transaction snapshot(*conn, false);
    const auto user = findUser(*conn, userId);
    if (!user)
        throw notFound("User");
    Json out{{"exportedAt", formatIso(nowMs())}, {"user", userJson(*user)}};
    out["tenant"] = nullptr;
    if (user->tenantId) {
        Statement st(*conn, "SELECT id, name, url FROM tenants WHERE id = ?");
        st.bind(1, *user->tenantId);
        if (st.step())
            out["tenant"] = Json{{"id", st.getInt(0)}, {"name", st.getText(1)}, {"url", st.getText(2)}};
    }
    // {"<table>": {"<column that names the person>": [rows]}}, every table listed, empty or not.
    Json records = Json::object();
    for (const TableReference& ref : personReferences())
        records[ref.table][ref.column] = rowsNaming(*conn, ref, userId);
    out["records"] = std::move(records);
    sendJson(res, out);
}

void eraseUser(Context& ctx, const httplib::Request& req, httplib::Response& res, const User& me)
{
    requireAdmin(me);
    const std::int64_t userId = queryId(req, "userId");
    if (userId == me.id)
        throw badRequest("You cannot erase your own account");
    auto conn = ctx.pool.acquire();
    Transaction tx(*conn);
    const auto user = findUser(*conn, userId);
    if (!user)
        throw notFound("User");
    if (user->isAdmin()) {
        Statement admins(*conn, "SELECT COUNT(*) FROM users WHERE role = 'ADMIN' AND erased_at IS NULL AND id <> ?");
        admins.bind(1, userId).step();
        if (admins.getInt(0) == 0)
            throw badRequest("The last administrator cannot be erased");
    }
    Statement counted(*conn, "SELECT COUNT(*) FROM comments WHERE user_id = ?");
    counted.bind(1, userId).step();
    const std::int64_t deletedComments = counted.getInt(0);

    const std::set<std::string> filesBefore = referencedFiles(*conn);
    SqlArgs args;
    args.add(userId);
    eraseReferencesToPeople(*conn, "id = ?", args);
    // The account row stays, so that nothing can take its id or address over,
    // but it no longer says who the person was and can never sign in again.
    Statement anonymise(*conn, "UPDATE users SET email = ?, name = NULL, password_hash = NULL, erased_at = ? "
                               "WHERE id = ?");
    anonymise.bind(1, "erased-" + std::to_string(userId) + "@erased.invalid").bind(2, nowMs()).bind(3, userId).run();
    std::set<std::string> orphaned;
    const std::set<std::string> filesAfter = referencedFiles(*conn);
    for (const auto& path : filesBefore) {
        if (!filesAfter.count(path))
            orphaned.insert(path);
    }
    tx.commit();
    // Files that only the erased rows named go too; a file still named elsewhere stays.
    removeStoredFiles(ctx.dataDir, orphaned);
    sendJson(res, Json{{"ok", true},
                       {"userId", userId},
                       {"deletedComments", deletedComments},
                       {"deletedFiles", orphaned.size()}});
}

}  // namespace

void registerGdprRoutes(Routes& routes)
{
    Context& ctx = routes.context();
    routes.get("/api/gdpr", [&ctx](const auto& req, auto& res, const User& me) { exportUser(ctx, req, res, me); });
    routes.del("/api/gdpr", [&ctx](const auto& req, auto& res, const User& me) { eraseUser(ctx, req, res, me); });
}

}  // namespace corvane
