// The SQL side of a record family: pages and single rows read with their
// child lists, rows written from request bodies. Every statement's text is
// fixed when the store is built, and a page takes the same number of queries
// whatever its size (child rows come for the whole page at once).
#pragma once

#include "record_family.h"

#include <cstdint>
#include <string>
#include <vector>

namespace corvane {

// The "id"s of a page of rows as a JSON array, for
// "IN (SELECT value FROM json_each(?))": one statement text whatever the page size.
std::string pageIds(const Json& rows);

class RecordStore {
public:
    explicit RecordStore(RecordFamily family);

    const RecordFamily& family() const { return family_; }

    // WHERE is a condition over the alias r, its values in ARGS.
    std::int64_t count(Connection& conn, const std::string& where, const SqlArgs& args) const;
    // Matching rows in the family's order, with their children and computed keys.
    Json select(Connection& conn, const std::string& where, const SqlArgs& args, std::int64_t limit,
                std::int64_t offset) const;
    // One row as select() gives it; 404 when WHERE does not hold for it.
    Json load(Connection& conn, std::int64_t id, const std::string& where = "1 = 1",
              const SqlArgs& args = {}) const;

    // Run inside the caller's transaction. Everything in the body is judged
    // before anything is written.
    std::int64_t create(Connection& conn, const Json& body) const;
    void update(Connection& conn, std::int64_t id, const Json& body) const;
    void remove(Connection& conn, std::int64_t id) const;

private:
    struct ChildRows {
        bool present = false;
        std::vector<std::vector<SqlArgs::Value>> rows;
    };

    void requireRow(Connection& conn, std::int64_t id) const;
    void checkStored(Connection& conn, const std::vector<std::optional<SqlArgs::Value>>& values,
                     std::int64_t id) const;
    std::vector<ChildRows> readChildren(const Json& body) const;
    void writeChildren(Connection& conn, std::int64_t id, const std::vector<ChildRows>& children) const;
    void attachChildren(Connection& conn, Json& rows) const;

    RecordFamily family_;
    std::string columns_;  // "r.id, r.a, r.b"
    std::string insertSql_;
    std::string updateSql_;
    std::vector<std::string> childSelectSql_;
    std::vector<std::string> childInsertSql_;
    std::vector<std::string> childDeleteSql_;
};

}  // namespace corvane
