// The SQL side of a record family: pages and single rows read with their
// child rows, embedded references and counts; rows written from request
// bodies. Every statement's text is fixed when the store is built, and a page
// takes the same number of queries whatever its size (child rows and
// referenced rows come for the whole page at once).
#pragma once

#include "record_family.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace corvane {

// The "id"s of a page of rows as a JSON array, for
// "IN (SELECT value FROM json_each(?))": one statement text whatever the page size.
std::string pageIds(const Json& rows);

// The columns of one table as a family describes them, with the statements
// that read and write them. ALIAS prefixes the columns in reads ("r", "c").
class FieldSet {
public:
    using Values = std::vector<std::optional<SqlArgs::Value>>;

    FieldSet(std::string table, std::vector<Field> fields, const std::string& alias);

    const std::vector<Field>& fields() const { return fields_; }
    // "r.a, r.b": every column, in field order.
    const std::string& selectColumns() const { return selectColumns_; }
    // "a, b" and "?, ?" for an insert of every column.
    const std::string& insertColumns() const { return insertColumns_; }
    const std::string& insertMarks() const { return insertMarks_; }
    // "a = CASE WHEN ? THEN ? ELSE a END, …" over the columns a body may change.
    const std::string& updateSets() const { return updateSets_; }

    // Values of a new row (every field) and of a change (the writable fields,
    // nothing where the body lacks the key).
    Values forCreate(const Json& body, const User& me) const;
    Values forUpdate(const Json& body) const;
    // Binds a change's values in updateSets() order.
    void addUpdateArgs(const Values& values, SqlArgs& args) const;
    // What the values must agree with in the database: referenced rows exist
    // and qualify, unique values are free, fixed values unchanged. ID is 0 on create.
    void checkStored(Connection& conn, const Values& values, std::int64_t id) const;

    // Reads the fields from column FIRST on into ROW; an embedded reference
    // holds its id until fillEmbeds() replaces it with the row it names.
    void readRow(const Statement& st, int first, Json& row) const;
    void fillEmbeds(Connection& conn, const std::vector<Json*>& rows) const;

    std::size_t replyKeys() const;

private:
    bool writable(const Field& f) const { return !f.stampOnCreate && !f.readOnly && !f.callerOnCreate; }

    std::string table_;
    std::vector<Field> fields_;
    std::string selectColumns_;
    std::string insertColumns_;
    std::string insertMarks_;
    std::string updateSets_;
    std::vector<std::string> embedSql_;  // per field; empty where it embeds nothing
};

class RecordStore {
public:
    explicit RecordStore(RecordFamily family);

    const RecordFamily& family() const { return family_; }

    // WHERE is a condition over the alias r, its values in ARGS.
    std::int64_t count(Connection& conn, const std::string& where, const SqlArgs& args) const;
    // Matching rows in the family's order, with their children, references
    // and counts. WHOLE: also the child rows that only an item's reply carries.
    Json select(Connection& conn, const std::string& where, const SqlArgs& args, std::int64_t limit,
                std::int64_t offset, bool whole = false) const;
    // One row as an item's reply gives it; 404 when WHERE does not hold for it.
    Json load(Connection& conn, std::int64_t id, const std::string& where = "1 = 1",
              const SqlArgs& args = {}) const;

    // Run inside the caller's transaction. Everything in the body is judged
    // before anything is written; a write hook that throws undoes the rest.
    std::int64_t create(Connection& conn, const Json& body, const User& me) const;
    void update(Connection& conn, std::int64_t id, const Json& body, const User& me) const;
    void remove(Connection& conn, std::int64_t id) const;
    void requireRow(Connection& conn, std::int64_t id) const;

    // Child rows with routes of their own (ChildMode::Addressable); CHILD
    // indexes family().children. 404 for a row of another parent.
    Json loadChild(Connection& conn, std::size_t child, std::int64_t childId) const;
    std::int64_t createChild(Connection& conn, std::size_t child, std::int64_t parentId, const Json& body,
                             const User& me) const;
    void updateChild(Connection& conn, std::size_t child, std::int64_t parentId, std::int64_t childId,
                     const Json& body) const;
    void removeChild(Connection& conn, std::size_t child, std::int64_t parentId, std::int64_t childId) const;

private:
    struct Child {
        FieldSet fields;
        std::string selectSql;  // rows of a page of parents
        std::string insertSql;
        std::string updateSql;
        std::string deleteAllSql;
        std::string loadSql;  // one row by id
    };
    struct ChildRows {
        bool present = false;
        std::vector<FieldSet::Values> rows;
    };

    std::vector<ChildRows> readChildren(const Json& body, const User& me) const;
    void writeChildren(Connection& conn, std::int64_t id, const std::vector<ChildRows>& children) const;
    void attachChildren(Connection& conn, Json& rows, bool whole) const;
    void attachCounts(Connection& conn, Json& rows) const;
    void requireChild(Connection& conn, std::size_t child, std::int64_t parentId, std::int64_t childId) const;

    RecordFamily family_;
    FieldSet fields_;
    std::string insertSql_;
    std::string updateSql_;
    std::string countSql_;
    std::vector<Child> children_;
};

}  // namespace corvane
