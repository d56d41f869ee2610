/*
 * Turns a record family's description into SQL texts once, then runs them to read, create, update
 * and delete rows and their child rows. A field set does the work for the columns of one table,
 * and the store has one for the family's own rows and one for each child list. Columns, marks and
 * values are matched purely by field order, so the loops over the fields must stay in step. Writes
 * first turn the body into values, then check them against stored data, run the statement, replace
 * child lists and call the hook; reads fetch a page, then fill embedded objects, children and
 * counts for all its rows together. Nothing here begins or commits a transaction, so callers must
 * hold one for these steps to succeed or fail as a unit.
 */
#include "record_store.h"

#include "clock.h"
#include "db.h"
#include "record_values.h"
#include "references.h"

#include <map>
#include <set>
#include <unordered_map>

namespace corvane {

namespace {

// Tells a value that is present but null from an empty optional, which means "no value given".
bool isNull(const SqlArgs::Value& v)
{
    return std::holds_alternative<std::nullptr_t>(v);
}

// Writes the ids as a JSON array, {3, 7} giving "[3,7]", so that any number of them fits one bound
// parameter read by json_each. An empty set gives "[]", which matches no rows.
std::string idArray(const std::set<std::int64_t>& ids)
{
    std::string out = "[";
    for (const std::int64_t id : ids) {
        // A length above 1 means something already follows the opening bracket, so a comma is due.
        if (out.size() > 1)
            out += ',';
        out += std::to_string(id);
    }
    return out + "]";
}

}  // namespace

// The same array form for rows already read; each must carry an integer "id".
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

// For fields "name" and "status" with alias "c" this builds "c.name, c.status" for reading, "name,
// status" for inserting and "?, ?" as marks. Updates name only the writable fields and use two
// marks for each.
FieldSet::FieldSet(std::string table, std::vector<Field> fields, const std::string& alias)
    : table_(std::move(table)), fields_(std::move(fields))
{
    for (const Field& f : fields_) {
        // Taken before the column is appended below, since the test is whether the list is still
        // empty.
        const bool first = insertColumns_.empty();
        selectColumns_ += (first ? "" : ", ") + alias + "." + f.column;
        insertColumns_ += (first ? "" : ", ") + f.column;
        insertMarks_ += first ? "?" : ", ?";
        // Each column is changed only when its flag is set: one text for every update.
        if (writable(f))
            updateSets_ += (updateSets_.empty() ? "" : ", ") + f.column + " = CASE WHEN ? THEN ? ELSE " + f.column + " END";
        std::string sql;
        if (f.embed) {
            sql = "SELECT x.id";
            for (const auto& [json, column] : f.embed->columns)
                sql += ", x." + column;
            sql += " FROM " + f.references + " x WHERE x.id IN (SELECT value FROM json_each(?))";
        }
        // Fields without an embedded object get an empty text, so that embedSql_ and fields_ share
        // one index.
        embedSql_.push_back(std::move(sql));
    }
}

// An embedded field that also keeps its id takes two keys in the reply. The result serves to
// reserve room in the JSON objects.
std::size_t FieldSet::replyKeys() const
{
    std::size_t keys = fields_.size();
    for (const Field& f : fields_)
        keys += f.embed && f.embed->keepId ? 1 : 0;
    return keys;
}

// Gives exactly one filled value per field, in field order, which lets the insert dereference each
// one. The branches are a precedence: server stamps and the caller's id come first, then fixed
// defaults, then the body, and only then fallbacks.
FieldSet::Values FieldSet::forCreate(const Json& body, const User& me) const
{
    Values values;
    for (const Field& f : fields_) {
        if (f.stampOnCreate || f.stampOnWrite) {
            values.emplace_back(nowMs());
        } else if (f.callerOnCreate) {
            values.emplace_back(me.id);
        } else if (f.readOnly || f.startsAsDefault) {
            // The body is not consulted for these fields, so a value sent for one is ignored
            // rather than refused.
            values.emplace_back(f.defaultValue.value_or(nullptr));
        } else if (auto v = readField(f, body)) {
            values.emplace_back(std::move(*v));
        } else if (f.callerByDefault) {
            values.emplace_back(me.id);
        } else if (f.defaultValue) {
            values.emplace_back(*f.defaultValue);
        } else if (f.required) {
            // Reached only when the body, the caller and the default have all failed to supply a
            // value.
            throw missingField(f);
        } else {
            // An optional field without a value is stored as an explicit null, keeping the values
            // aligned with the insert marks.
            values.emplace_back(nullptr);
        }
    }
    return values;
}

// An empty optional means "leave the column as it is", while a null value means "set it to null".
// The entry is added even for fields that cannot be written, so that indexes still match the
// fields.
FieldSet::Values FieldSet::forUpdate(const Json& body) const
{
    Values values;
    for (const Field& f : fields_) {
        if (f.stampOnWrite)
            values.emplace_back(nowMs());
        else
            values.push_back(writable(f) ? readField(f, body) : std::nullopt);
    }
    return values;
}

// Supplies the flag and the value for each CASE in the update text, skipping the same fields as
// the constructor. If "name" is given as "A" and "status" is left out, the arguments are 1, "A",
// 0, null, and "status" keeps its stored value.
void FieldSet::addUpdateArgs(const Values& values, SqlArgs& args) const
{
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        if (!writable(fields_[i]))
            continue;
        args.add(std::int64_t{values[i] ? 1 : 0});
        args.addValue(values[i].value_or(nullptr));
    }
}

// Checks that need the database: fixed fields, references and unique values. An id of 0 stands for
// a row not yet inserted; otherwise it is the row being updated. Fields without a value are
// skipped.
void FieldSet::checkStored(Connection& conn, const Values& values, std::int64_t id) const
{
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        const Field& f = fields_[i];
        if (!values[i])
            continue;
        if (id != 0 && f.fixedAfterCreate) {
            // Sending the stored value again is allowed; only a different one is refused. IS
            // treats two nulls as equal, whereas "=" would find no row and refuse an unchanged
            // null.
            Statement st(conn, "SELECT 1 FROM " + table_ + " WHERE id = ? AND " + f.column + " IS ?");
            SqlArgs args;
            args.add(id).addValue(*values[i]);
            args.bindTo(st);
            if (!st.step())
                throw badRequest(f.label + " cannot be changed after creation");
        }
        // Null points to no row and cannot collide with another, so the remaining checks do not
        // apply to it.
        if (isNull(*values[i]))
            continue;
        if (f.type == FieldType::Reference && !f.callerOnCreate) {
            const std::int64_t ref = std::get<std::int64_t>(*values[i]);
            // The extra condition is selected as a result instead of being placed in WHERE. No row
            // then means an unknown id, and a row with 0 means an existing target that does not
            // qualify, so the two cases get different messages.
            const std::string qualifies = f.referenceWhere.empty() ? "1" : "(" + f.referenceWhere + ")";
            Statement st(conn, "SELECT " + qualifies + " FROM " + f.references + " x WHERE x.id = ?");
            st.bind(1, ref);
            if (!st.step())
                throw badRequest("Unknown " + toLower(f.label) + " " + std::to_string(ref));
            if (st.getInt(0) == 0)
                throw badRequest(f.referenceMessage);
        }
        if (!f.uniqueMessage.empty()) {
            // Leaving out the row's own id lets an update resend its unchanged value without a
            // conflict.
            Statement st(conn, "SELECT 1 FROM " + table_ + " WHERE " + f.column + " = ? AND id <> ?");
            SqlArgs args;
            args.addValue(*values[i]).add(id);
            args.bindTo(st);
            if (st.step())
                throw HttpError(409, f.uniqueMessage);
        }
    }
}

// Reads the fields from consecutive result columns starting at the given one: 1 for records, after
// their id, and 2 for child rows, after parent id and own id.
void FieldSet::readRow(const Statement& st, int first, Json& row) const
{
    int col = first;
    for (const Field& f : fields_) {
        Json value = fieldJson(f, st, col++);
        if (!f.embed) {
            row[f.json] = std::move(value);
            continue;
        }
        // Copied before the value is moved on the next line. The embed key holds the bare id for
        // now; fillEmbeds later replaces it with the object.
        if (f.embed->keepId)
            row[f.json] = value;
        row[f.embed->key] = std::move(value);
    }
}

// Replaces the ids left by readRow with objects, using one query per embedded field instead of one
// per row. If 50 rows refer to 3 different targets, the query asks for 3 ids. The pointers must
// stay valid throughout, so the arrays they point into may not grow meanwhile.
void FieldSet::fillEmbeds(Connection& conn, const std::vector<Json*>& rows) const
{
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        if (!fields_[i].embed)
            continue;
        const Embed& embed = *fields_[i].embed;
        std::set<std::int64_t> ids;
        for (const Json* row : rows) {
            const Json& id = (*row)[embed.key];
            if (id.is_number_integer())
                ids.insert(id.get<std::int64_t>());
        }
        // Run even without ids, so that a page's query count never depends on its data.
        std::unordered_map<std::int64_t, Json> byId;
        Statement st(conn, embedSql_[i]);
        st.bind(1, idArray(ids));
        while (st.step()) {
            Json object = objectWithRoom(embed.columns.size() + 1);
            object["id"] = st.getInt(0);
            // Column 0 is the target's id, so the described columns begin at 1.
            int col = 1;
            for (const auto& [json, column] : embed.columns) {
                if (st.isNull(col))
                    object[json] = nullptr;
                else if (st.isInteger(col))
                    object[json] = st.getInt(col);
                else
                    object[json] = st.getText(col);
                ++col;
            }
            byId.emplace(st.getInt(0), std::move(object));
        }
        for (Json* row : rows) {
            Json& slot = (*row)[embed.key];
            // A null reference has nothing to look up and stays null.
            if (!slot.is_number_integer())
                continue;
            const auto it = byId.find(slot.get<std::int64_t>());
            // The object is copied because several rows may refer to the same target. An id
            // without a matching row becomes null instead of remaining a bare number.
            slot = it == byId.end() ? Json(nullptr) : it->second;
        }
    }
}

// The parameter is moved into family_, so everything after that reads family_. The texts are built
// here once and reused by every request.
RecordStore::RecordStore(RecordFamily family)
    : family_(std::move(family)), fields_(family_.table, family_.fields, "r")
{
    insertSql_ = "INSERT INTO " + family_.table + " (" + fields_.insertColumns() + ") VALUES (" + fields_.insertMarks() + ")";
    // With no writable field, "id = id" keeps the statement valid while changing nothing.
    updateSql_ = "UPDATE " + family_.table + " SET "
                 + (fields_.updateSets().empty() ? std::string("id = id") : fields_.updateSets()) + " WHERE id = ?";
    if (!family_.counts.empty()) {
        // Starts from the list of ids and not from the counted tables, so a row with nothing to
        // count still gets a result, with zeros.
        countSql_ = "SELECT j.value";
        for (const RowCount& count : family_.counts)
            countSql_ += ", (SELECT COUNT(*) FROM " + count.table + " WHERE " + count.column + " = j.value)";
        countSql_ += " FROM json_each(?) j";
    }
    for (const ChildList& list : family_.children) {
        Child child{FieldSet(list.table, list.fields, "c"), {}, {}, {}, {}, {}};
        // Lists replaced as a whole have a position column that stores the order of the array in
        // the body.
        const bool positioned = list.mode == ChildMode::ReplacedWhole;
        // An explicit order wins; otherwise positioned lists follow their position, with the id
        // breaking ties, and the others follow the id alone.
        const std::string order = !list.orderBy.empty() ? list.orderBy : positioned ? "c.position, c.id" : "c.id";
        // Parent id, own id, then the fields: attachChildren and loadChild rely on these being
        // columns 0, 1 and 2 onward.
        const std::string columns = "c." + list.parentColumn + ", c.id, " + child.fields.selectColumns();
        child.selectSql = "SELECT " + columns + " FROM " + list.table + " c WHERE c." + list.parentColumn
                          + " IN (SELECT value FROM json_each(?)) ORDER BY c." + list.parentColumn + ", " + order;
        child.loadSql = "SELECT " + columns + " FROM " + list.table + " c WHERE c.id = ?";
        // A positioned list has one more mark, between the parent id and the fields. writeChildren
        // binds a position there and createChild does not, so each fits only its own kind of list.
        child.insertSql = "INSERT INTO " + list.table + " (" + list.parentColumn + (positioned ? ", position, " : ", ")
                          + child.fields.insertColumns() + ") VALUES (" + (positioned ? "?, ?, " : "?, ")
                          + child.fields.insertMarks() + ")";
        child.updateSql = "UPDATE " + list.table + " SET "
                          + (child.fields.updateSets().empty() ? std::string("id = id") : child.fields.updateSets())
                          + " WHERE id = ?";
        child.deleteAllSql = "DELETE FROM " + list.table + " WHERE " + list.parentColumn + " = ?";
        children_.push_back(std::move(child));
    }
}

// Conditions name columns through the alias "r", which must therefore be the same here and in
// select.
std::int64_t RecordStore::count(Connection& conn, const std::string& where, const SqlArgs& args) const
{
    Statement st(conn, "SELECT COUNT(*) FROM " + family_.table + " r WHERE " + where);
    args.bindTo(st);
    st.step();
    return st.getInt(0);
}

// Reads one page of rows and completes them. With the whole flag set every child list is attached;
// without it only those marked for lists are.
Json RecordStore::select(Connection& conn, const std::string& where, const SqlArgs& args, std::int64_t limit,
                         std::int64_t offset, bool whole) const
{
    Statement st(conn, "SELECT r.id, " + fields_.selectColumns() + " FROM " + family_.table + " r WHERE " + where
                           + " ORDER BY " + family_.orderBy + " LIMIT ? OFFSET ?");
    // Limit and offset are the last marks in the text, so they follow the condition's values.
    SqlArgs all;
    all.append(args).add(limit).add(offset);
    all.bindTo(st);
    Json rows = Json::array();
    while (st.step()) {
        // Room for the computed keys too (a tenant's "fontFamily" and "_count").
        Json row = objectWithRoom(fields_.replyKeys() + family_.children.size() + 3);
        row["id"] = st.getInt(0);
        fields_.readRow(st, 1, row);
        rows.push_back(std::move(row));
    }
    // Pointers are taken only after the last row has been added, because a growing array may move
    // its elements. An empty page skips all the follow-up queries.
    if (!rows.empty()) {
        std::vector<Json*> pointers;
        for (Json& row : rows)
            pointers.push_back(&row);
        fields_.fillEmbeds(conn, pointers);
        attachChildren(conn, rows, whole);
        attachCounts(conn, rows);
        // Runs last, so it sees rows that already have their embedded objects, children and
        // counts.
        if (family_.decorate)
            family_.decorate(conn, rows);
    }
    return rows;
}

// Fetches each child list for the whole page with one query and deals the results out by parent
// id. For rows with ids 9 and 4 the index maps 9 to 0 and 4 to 1, so a child of 4 lands in the
// second row.
void RecordStore::attachChildren(Connection& conn, Json& rows, bool whole) const
{
    std::unordered_map<std::int64_t, std::size_t> indexOf;
    for (std::size_t i = 0; i < rows.size(); ++i)
        indexOf[rows[i]["id"].get<std::int64_t>()] = i;
    const std::string ids = pageIds(rows);
    for (std::size_t c = 0; c < family_.children.size(); ++c) {
        const ChildList& list = family_.children[c];
        if (!whole && !list.inList)
            continue;
        const FieldSet& fields = children_[c].fields;
        // Set on every row beforehand, so a parent without children shows an empty array instead
        // of lacking the key.
        for (auto& row : rows)
            row[list.json] = Json::array();
        Statement st(conn, children_[c].selectSql);
        st.bind(1, ids);
        while (st.step()) {
            Json item = objectWithRoom(fields.replyKeys() + 1);
            item["id"] = st.getInt(1);
            fields.readRow(st, 2, item);
            // The lookup cannot miss, since the query returns only children whose parent is among
            // the ids of this page.
            rows[indexOf.at(st.getInt(0))][list.json].push_back(std::move(item));
        }
        // Pointers only once every list has stopped growing.
        std::vector<Json*> items;
        for (auto& row : rows) {
            for (Json& item : row[list.json])
                items.push_back(&item);
        }
        fields.fillEmbeds(conn, items);
    }
}

void RecordStore::attachCounts(Connection& conn, Json& rows) const
{
    if (family_.counts.empty())
        return;
    std::map<std::int64_t, Json> byId;
    Statement st(conn, countSql_);
    st.bind(1, pageIds(rows));
    while (st.step()) {
        Json counts = objectWithRoom(family_.counts.size());
        // Column 0 is the row id, so the count at index i is in column i + 1.
        for (std::size_t i = 0; i < family_.counts.size(); ++i)
            counts[family_.counts[i].key] = st.getInt(static_cast<int>(i) + 1);
        byId[st.getInt(0)] = std::move(counts);
    }
    for (Json& row : rows)
        row["_count"] = std::move(byId[row["id"].get<std::int64_t>()]);
}

// The id's mark comes first in the condition, so its value goes before the caller's. The
// parentheses keep an OR in the caller's condition from matching rows with other ids. Child lists
// are all attached here.
Json RecordStore::load(Connection& conn, std::int64_t id, const std::string& where, const SqlArgs& args) const
{
    SqlArgs all;
    all.add(id).append(args);
    Json rows = select(conn, "r.id = ? AND (" + where + ")", all, 1, 0, true);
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

// Returns one entry per child list, in the family's order, which writeChildren relies on. A key
// missing from the body leaves the stored rows alone, whereas null or an empty array marks the
// list as present without rows and so clears it.
std::vector<RecordStore::ChildRows> RecordStore::readChildren(const Json& body, const User& me) const
{
    std::vector<ChildRows> out;
    for (std::size_t c = 0; c < family_.children.size(); ++c) {
        const ChildList& list = family_.children[c];
        ChildRows rows;
        const auto it = body.find(list.json);
        // Only whole lists travel in the parent's body; the others are ignored there.
        if (list.mode == ChildMode::ReplacedWhole && it != body.end()) {
            rows.present = true;
            if (!it->is_null() && !it->is_array())
                throw badRequest("\"" + list.json + "\" must be an array or null");
            if (it->is_array() && it->size() > list.maxItems)
                throw badRequest(list.label + ": at most " + std::to_string(list.maxItems) + " allowed");
            if (it->is_array()) {
                for (const auto& item : *it) {
                    if (!item.is_object())
                        throw badRequest("Each of \"" + list.json + "\" must be an object");
                    FieldSet::Values values = children_[c].fields.forCreate(item, me);
                    bool empty = true;
                    // Judged after defaults and stamps are filled in, so an entry sent as {} is
                    // still kept if one of its fields received a value that way.
                    for (const auto& v : values)
                        empty = empty && isNull(*v);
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

// Deletes the parent's rows and inserts the new ones, so rows in a replaced list do not keep their
// identity across updates. Positions count from 0 in array order. For a parent just created the
// delete finds nothing.
void RecordStore::writeChildren(Connection& conn, std::int64_t id, const std::vector<ChildRows>& children) const
{
    for (std::size_t c = 0; c < children.size(); ++c) {
        if (!children[c].present)
            continue;
        Statement del(conn, children_[c].deleteAllSql);
        del.bind(1, id).run();
        Statement insert(conn, children_[c].insertSql);
        std::int64_t position = 0;
        for (const auto& values : children[c].rows) {
            SqlArgs args;
            args.add(id).add(position++);
            for (const auto& v : values)
                args.addValue(*v);
            // The one statement is run once per row and must be reset before new values are bound.
            insert.reset();
            args.bindTo(insert);
            insert.run();
        }
    }
}

// The body is fully read and checked before the first insert, so a bad child entry is reported
// before anything is written.
std::int64_t RecordStore::create(Connection& conn, const Json& body, const User& me) const
{
    const FieldSet::Values values = fields_.forCreate(body, me);
    const auto children = readChildren(body, me);
    fields_.checkStored(conn, values, 0);

    Statement insert(conn, insertSql_);
    SqlArgs args;
    for (const auto& v : values)
        args.addValue(*v);
    args.bindTo(insert);
    insert.run();
    // Read at once, because inserting child rows would change the connection's last id.
    const std::int64_t id = conn.lastInsertId();
    writeChildren(conn, id, children);
    // The hook runs after the children are written and gets a null earlier state, which marks a
    // creation.
    if (family_.afterWrite)
        family_.afterWrite(WriteEvent{conn, id, me, body, nullptr});
    return id;
}

void RecordStore::update(Connection& conn, std::int64_t id, const Json& body, const User& me) const
{
    const FieldSet::Values values = fields_.forUpdate(body);
    const auto children = readChildren(body, me);
    requireRow(conn, id);
    fields_.checkStored(conn, values, id);
    // The earlier state must be loaded before the update overwrites it. This costs several
    // queries, so it is done only when a hook will use it.
    const Json before = family_.afterWrite ? load(conn, id) : Json();

    Statement update(conn, updateSql_);
    SqlArgs args;
    fields_.addUpdateArgs(values, args);
    // The id belongs to the final WHERE mark, after all the flag and value pairs.
    args.add(id);
    args.bindTo(update);
    update.run();
    writeChildren(conn, id, children);
    // The pointer to the earlier state refers to a local variable and is valid only during this
    // call.
    if (family_.afterWrite)
        family_.afterWrite(WriteEvent{conn, id, me, body, &before});
}

void RecordStore::remove(Connection& conn, std::int64_t id) const
{
    // Makes an unknown id end in "not found" before any delete is attempted.
    requireRow(conn, id);
    SqlArgs args;
    args.add(id);
    deleteFollowingReferences(conn, family_.table, "id = ?", args);
}

// A missing parent is reported under the family's noun, a missing or foreign child under the
// list's. If row 12 belongs to parent 3, asking for it under parent 5 is "not found".
void RecordStore::requireChild(Connection& conn, std::size_t child, std::int64_t parentId, std::int64_t childId) const
{
    // The checked access throws on an index out of range; callers then index the lists directly.
    const ChildList& list = family_.children.at(child);
    requireRow(conn, parentId);
    Statement st(conn, "SELECT 1 FROM " + list.table + " WHERE id = ? AND " + list.parentColumn + " = ?");
    st.bind(1, childId).bind(2, parentId);
    if (!st.step())
        throw notFound(list.noun);
}

// Looks the row up by its own id without checking the parent, so the route handlers call it only
// after a write that has settled which parent it belongs to.
Json RecordStore::loadChild(Connection& conn, std::size_t child, std::int64_t childId) const
{
    const FieldSet& fields = children_.at(child).fields;
    Statement st(conn, children_[child].loadSql);
    st.bind(1, childId);
    if (!st.step())
        throw notFound(family_.children[child].noun);
    Json item = objectWithRoom(fields.replyKeys() + 1);
    // Column 0 is the parent id, which the reply leaves out.
    item["id"] = st.getInt(1);
    fields.readRow(st, 2, item);
    fields.fillEmbeds(conn, {&item});
    return item;
}

std::int64_t RecordStore::createChild(Connection& conn, std::size_t child, std::int64_t parentId, const Json& body,
                                      const User& me) const
{
    const ChildList& list = family_.children.at(child);
    const FieldSet& fields = children_[child].fields;
    const FieldSet::Values values = fields.forCreate(body, me);
    requireRow(conn, parentId);
    fields.checkStored(conn, values, 0);
    Statement insert(conn, children_[child].insertSql);
    SqlArgs args;
    // No position is bound, which matches the insert text of lists that are not replaced as a
    // whole.
    args.add(parentId);
    for (const auto& v : values)
        args.addValue(*v);
    args.bindTo(insert);
    insert.run();
    const std::int64_t id = conn.lastInsertId();
    // Runs after the insert, so the hook can read the new row and adjust the parent; the handler
    // reads the row back only afterwards.
    if (list.afterWrite)
        list.afterWrite(conn, parentId, id);
    return id;
}

void RecordStore::updateChild(Connection& conn, std::size_t child, std::int64_t parentId, std::int64_t childId,
                              const Json& body) const
{
    const ChildList& list = family_.children.at(child);
    const FieldSet& fields = children_[child].fields;
    const FieldSet::Values values = fields.forUpdate(body);
    // Must precede the update, whose WHERE names the child id alone and would otherwise change a
    // row of another parent.
    requireChild(conn, child, parentId, childId);
    fields.checkStored(conn, values, childId);
    Statement update(conn, children_[child].updateSql);
    SqlArgs args;
    fields.addUpdateArgs(values, args);
    args.add(childId);
    args.bindTo(update);
    update.run();
    if (list.afterWrite)
        list.afterWrite(conn, parentId, childId);
}

void RecordStore::removeChild(Connection& conn, std::size_t child, std::int64_t parentId, std::int64_t childId) const
{
    // The delete below also goes by the child id alone, so this check is what ties it to the
    // parent in the path.
    requireChild(conn, child, parentId, childId);
    SqlArgs args;
    args.add(childId);
    deleteFollowingReferences(conn, family_.children[child].table, "id = ?", args);
}

}  // namespace corvane
