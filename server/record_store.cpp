#include "record_store.h"

#include "clock.h"
#include "db.h"
#include "record_values.h"

#include <unordered_map>

namespace corvane {

namespace {

std::string marks(std::size_t n)
{
    std::string out;
    for (std::size_t i = 0; i < n; ++i)
        out += i ? ", ?" : "?";
    return out;
}

bool isNull(const SqlArgs::Value& v)
{
    return std::holds_alternative<std::nullptr_t>(v);
}

}  // namespace

std::string pageIds(const Json& rows)
{
    std::string out = "[";
    for (const auto& row : rows) {
        if (out.size() > 1)
            out += ',';
        out += std::to_string(row["id"].get<std::int64_t>());
    }
    return out + "]";
}

RecordStore::RecordStore(RecordFamily family) : family_(std::move(family))
{
    columns_ = "r.id";
    std::string names, sets;
    std::size_t count = 0;
    for (const auto& f : family_.fields) {
        columns_ += ", r." + f.column;
        names += (count ? ", " : "") + f.column;
        ++count;
        // Each column is changed only when its flag is set: one text for every update.
        if (!f.stampOnCreate)
            sets += std::string(sets.empty() ? "" : ", ") + f.column + " = CASE WHEN ? THEN ? ELSE " + f.column + " END";
    }
    insertSql_ = "INSERT INTO " + family_.table + " (" + names + ") VALUES (" + marks(count) + ")";
    updateSql_ = "UPDATE " + family_.table + " SET " + (sets.empty() ? "id = id" : sets) + " WHERE id = ?";
    for (const auto& child : family_.children) {
        std::string cols, childNames;
        for (const auto& f : child.fields) {
            cols += ", c." + f.column;
            childNames += ", " + f.column;
        }
        childSelectSql_.push_back("SELECT c." + child.parentColumn + ", c.id" + cols + " FROM " + child.table + " c WHERE c."
                                  + child.parentColumn + " IN (SELECT value FROM json_each(?)) ORDER BY c."
                                  + child.parentColumn + ", c.position, c.id");
        childInsertSql_.push_back("INSERT INTO " + child.table + " (" + child.parentColumn + ", position" + childNames
                                  + ") VALUES (" + marks(child.fields.size() + 2) + ")");
        childDeleteSql_.push_back("DELETE FROM " + child.table + " WHERE " + child.parentColumn + " = ?");
    }
}

std::int64_t RecordStore::count(Connection& conn, const std::string& where, const SqlArgs& args) const
{
    Statement st(conn, "SELECT COUNT(*) FROM " + family_.table + " r WHERE " + where);
    args.bindTo(st);
    st.step();
    return st.getInt(0);
}

Json RecordStore::select(Connection& conn, const std::string& where, const SqlArgs& args, std::int64_t limit,
                         std::int64_t offset) const
{
    Statement st(conn, "SELECT " + columns_ + " FROM " + family_.table + " r WHERE " + where + " ORDER BY "
                           + family_.orderBy + " LIMIT ? OFFSET ?");
    SqlArgs all;
    all.append(args).add(limit).add(offset);
    all.bindTo(st);
    Json rows = Json::array();
    while (st.step()) {
        // Room for the computed keys too (a tenant's "fontFamily" and "_count").
        Json row = objectWithRoom(family_.fields.size() + family_.children.size() + 3);
        row["id"] = st.getInt(0);
        int col = 1;
        for (const auto& f : family_.fields)
            row[f.json] = fieldJson(f, st, col++);
        rows.push_back(std::move(row));
    }
    if (!rows.empty()) {
        attachChildren(conn, rows);
        if (family_.decorate)
            family_.decorate(conn, rows);
    }
    return rows;
}

void RecordStore::attachChildren(Connection& conn, Json& rows) const
{
    std::unordered_map<std::int64_t, std::size_t> indexOf;
    for (std::size_t i = 0; i < rows.size(); ++i)
        indexOf[rows[i]["id"].get<std::int64_t>()] = i;
    const std::string ids = pageIds(rows);
    for (std::size_t c = 0; c < family_.children.size(); ++c) {
        const ChildList& child = family_.children[c];
        for (auto& row : rows)
            row[child.json] = Json::array();
        Statement st(conn, childSelectSql_[c]);
        st.bind(1, ids);
        while (st.step()) {
            Json item{{"id", st.getInt(1)}};
            int col = 2;
            for (const auto& f : child.fields)
                item[f.json] = fieldJson(f, st, col++);
            rows[indexOf.at(st.getInt(0))][child.json].push_back(std::move(item));
        }
    }
}

Json RecordStore::load(Connection& conn, std::int64_t id, const std::string& where, const SqlArgs& args) const
{
    SqlArgs all;
    all.add(id).append(args);
    Json rows = select(conn, "r.id = ? AND (" + where + ")", all, 1, 0);
    if (rows.empty())
        throw notFound(family_.noun);
    return std::move(rows[0]);
}

void RecordStore::requireRow(Connection& conn, std::int64_t id) const
{
    Statement st(conn, "SELECT 1 FROM " + family_.table + " WHERE id = ?");
    st.bind(1, id);
    if (!st.step())
        throw notFound(family_.noun);
}

// What the body's values must agree with in the database: referenced rows
// exist, unique values are free.
void RecordStore::checkStored(Connection& conn, const std::vector<std::optional<SqlArgs::Value>>& values,
                              std::int64_t id) const
{
    for (std::size_t i = 0; i < family_.fields.size(); ++i) {
        const Field& f = family_.fields[i];
        if (!values[i] || isNull(*values[i]))
            continue;
        if (f.type == FieldType::Reference) {
            const std::int64_t ref = std::get<std::int64_t>(*values[i]);
            Statement st(conn, "SELECT 1 FROM " + f.references + " WHERE id = ?");
            st.bind(1, ref);
            if (!st.step())
                throw badRequest("Unknown " + toLower(f.label) + " " + std::to_string(ref));
        }
        if (!f.uniqueMessage.empty()) {
            Statement st(conn, "SELECT 1 FROM " + family_.table + " WHERE " + f.column + " = ? AND id <> ?");
            SqlArgs args;
            args.addValue(*values[i]).add(id);
            args.bindTo(st);
            if (st.step())
                throw HttpError(409, f.uniqueMessage);
        }
    }
}

std::vector<RecordStore::ChildRows> RecordStore::readChildren(const Json& body) const
{
    std::vector<ChildRows> out;
    for (const ChildList& child : family_.children) {
        ChildRows rows;
        const auto it = body.find(child.json);
        if (it != body.end()) {
            rows.present = true;
            if (!it->is_null() && !it->is_array())
                throw badRequest("\"" + child.json + "\" must be an array or null");
            if (it->is_array() && it->size() > child.maxItems)
                throw badRequest(child.label + ": at most " + std::to_string(child.maxItems) + " allowed");
            if (it->is_array()) {
                for (const auto& item : *it) {
                    if (!item.is_object())
                        throw badRequest("Each of \"" + child.json + "\" must be an object");
                    std::vector<SqlArgs::Value> values;
                    bool empty = true;
                    for (const auto& f : child.fields) {
                        auto v = readField(f, item);
                        if (!v && f.required)
                            throw missingField(f);
                        empty = empty && (!v || isNull(*v));
                        values.push_back(v.value_or(nullptr));
                    }
                    // An entry with nothing in it is not kept.
                    if (!empty)
                        rows.rows.push_back(std::move(values));
                }
            }
        }
        out.push_back(std::move(rows));
    }
    return out;
}

void RecordStore::writeChildren(Connection& conn, std::int64_t id, const std::vector<ChildRows>& children) const
{
    for (std::size_t c = 0; c < children.size(); ++c) {
        if (!children[c].present)
            continue;
        Statement del(conn, childDeleteSql_[c]);
        del.bind(1, id).run();
        Statement insert(conn, childInsertSql_[c]);
        std::int64_t position = 0;
        for (const auto& values : children[c].rows) {
            SqlArgs args;
            args.add(id).add(position++);
            for (const auto& v : values)
                args.addValue(v);
            insert.reset();
            args.bindTo(insert);
            insert.run();
        }
    }
}

std::int64_t RecordStore::create(Connection& conn, const Json& body) const
{
    std::vector<std::optional<SqlArgs::Value>> values;
    for (const auto& f : family_.fields) {
        if (f.stampOnCreate) {
            values.emplace_back(nowMs());
            continue;
        }
        auto v = readField(f, body);
        if (!v && f.required)
            throw missingField(f);
        values.emplace_back(v ? std::move(*v) : SqlArgs::Value(nullptr));
    }
    const auto children = readChildren(body);
    checkStored(conn, values, 0);

    Statement insert(conn, insertSql_);
    SqlArgs args;
    for (const auto& v : values)
        args.addValue(*v);
    args.bindTo(insert);
    insert.run();
    const std::int64_t id = conn.lastInsertId();
    writeChildren(conn, id, children);
    return id;
}

void RecordStore::update(Connection& conn, std::int64_t id, const Json& body) const
{
    std::vector<std::optional<SqlArgs::Value>> values;
    for (const auto& f : family_.fields)
        values.push_back(f.stampOnCreate ? std::nullopt : readField(f, body));
    const auto children = readChildren(body);
    requireRow(conn, id);
    checkStored(conn, values, id);

    Statement update(conn, updateSql_);
    SqlArgs args;
    for (std::size_t i = 0; i < family_.fields.size(); ++i) {
        if (family_.fields[i].stampOnCreate)
            continue;
        args.add(std::int64_t{values[i] ? 1 : 0});
        args.addValue(values[i].value_or(nullptr));
    }
    args.add(id);
    args.bindTo(update);
    update.run();
    writeChildren(conn, id, children);
}

void RecordStore::remove(Connection& conn, std::int64_t id) const
{
    requireRow(conn, id);
    if (family_.beforeDelete)
        family_.beforeDelete(conn, id);
    for (const auto& sql : childDeleteSql_) {
        Statement del(conn, sql);
        del.bind(1, id).run();
    }
    Statement del(conn, "DELETE FROM " + family_.table + " WHERE id = ?");
    del.bind(1, id).run();
}

}  // namespace corvane
