// The description of a record family (customers, suppliers, tenants, …): its
// table, fields, filters and child lists. registerRecordRoutes() turns one
// description into the family's list, read, create, update and delete routes.
#pragma once

#include "http_util.h"
#include "sql_args.h"
#include "user.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace corvane {

class Connection;
class Routes;

enum class FieldType {
    Text,       // JSON string; trimmed, an empty text stored as null
    Integer,    // JSON integer
    Decimal,    // JSON number, stored as REAL
    Boolean,    // JSON true / false, stored as 0 / 1
    Timestamp,  // ISO-8601 text on the wire, milliseconds since the epoch in the table
    Reference,  // id of a row of another table, checked to exist
};

struct Field {
    std::string json{};    // key on the wire
    std::string column{};  // column of the table
    std::string label{};   // how messages name it: "Name is required"
    FieldType type = FieldType::Text;
    bool required = false;
    std::size_t maxChars = 1000;  // Text
    std::string references{};       // Reference: the table whose id it holds
    // Text: throws an HttpError for a value it refuses (a format rule).
    std::function<void(const std::string&)> check{};
    // Non-empty: no two rows share a value; a clash is a 409 with this text.
    std::string uniqueMessage{};
    // Set to the time of creation by the server; never read from a body.
    bool stampOnCreate = false;
};

// A list of small records owned by each row, kept in a table of its own and
// replaced whole whenever a body carries its key.
struct ChildList {
    std::string json{};          // key on the wire, e.g. "contacts"
    std::string table{};         // e.g. "customer_contacts"
    std::string parentColumn{};  // e.g. "customer_id"
    std::string label{};         // for messages
    std::vector<Field> fields{};
    std::size_t maxItems = 100;
};

struct RecordFamily {
    std::string path{};     // "/api/customers"; items are path + "/" + id
    std::string table{};
    std::string noun{};     // "Customer": 404 says "Customer not found"
    std::string listKey{};  // the list reply's array key; empty: the reply is the array itself
    std::vector<Field> fields{};
    std::vector<ChildList> children{};
    std::vector<std::string> searchColumns{};  // matched by the "q" filter
    std::string tenantColumn{};                // filtered by "tenantId", when set
    std::string orderBy = "r.id";            // over the table's alias r
    bool paged = true;                       // "page" and "limit"; otherwise up to maxLimit rows
    std::int64_t defaultLimit = 30;
    std::int64_t maxLimit = 100;
    // Every route is for administrators unless reading is open to all; writes
    // always are. readScope then limits what others read (SQL over alias r).
    bool readableByAll = false;
    std::function<std::string(const User&, SqlArgs&)> readScope{};
    // Adds computed keys to a page of rows (each an object with "id"), in a
    // fixed number of queries whatever the page size.
    std::function<void(Connection&, Json& rows)> decorate{};
    // Runs in the delete's transaction just before the row goes.
    std::function<void(Connection&, std::int64_t id)> beforeDelete{};
};

void registerRecordRoutes(Routes& routes, RecordFamily family);

}  // namespace corvane
