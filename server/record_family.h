// The description of a record family (customers, projects, maintenance
// jobs, …): its table, fields, references, filters and child rows. The
// family's tables are created (or given missing columns) from it at start-up,
// registerRecordRoutes() turns it into the family's routes, and deleting a row
// follows the references that the descriptions declare.
#pragma once

#include "http_util.h"
#include "sql_args.h"
#include "user.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace corvane {

class Connection;
class Routes;

enum class FieldType {
    Text,       // JSON string; trimmed, an empty text stored as null
    Integer,    // JSON integer
    Decimal,    // JSON number (or numeric text), stored as REAL
    Exact,      // JSON number or numeric text with at most `scale` decimals, stored as integer units
    Boolean,    // JSON true / false, stored as 0 / 1
    Timestamp,  // ISO-8601 text on the wire, milliseconds since the epoch in the table
    DateText,   // ISO-8601 date-time kept as the text sent: a time without a zone stays local
    Enum,       // JSON string, one of `values`
    Document,   // any JSON value, kept as the text it arrived in so that member order survives
    Reference,  // id of a row of another table, checked to exist
};

// What deleting a referenced row does to the rows that name it.
enum class OnDelete {
    Cascade,  // they go too, with whatever refers to them
    SetNull,  // they stay without the reference
    Refuse,   // the delete is refused while any exist
};

// A referenced row shown inside a reply: {"id", <columns>} under `key`, read
// for a whole page in one query.
struct Embed {
    std::string key{};                                          // "manager"
    std::vector<std::pair<std::string, std::string>> columns{};  // (JSON key, column), after "id"
    bool keepId = false;  // the reply keeps the id key next to the object
};

struct Field {
    std::string json{};    // key on the wire
    std::string column{};  // column of the table
    std::string label{};   // how messages name it: "Name is required"
    FieldType type = FieldType::Text;
    bool required = false;
    std::size_t maxChars = 1000;  // Text, DateText; Document: bytes of its JSON text
    // Text: throws an HttpError for a value it refuses (a format rule).
    std::function<void(const std::string&)> check{};
    // Non-empty: no two rows share a value; a clash is a 409 with this text.
    std::string uniqueMessage{};
    // Set to the time of creation by the server; never read from a body.
    bool stampOnCreate = false;
    // Set to the time of every write (creation included); never read from a body.
    bool stampOnWrite = false;

    std::vector<std::string> values{};  // Enum: the allowed values
    // Integer, Decimal, Exact: the accepted range.
    std::optional<double> min{};
    bool minExclusive = false;
    std::optional<double> max{};
    int scale = 2;  // Exact: decimals kept
    // Decimal, Exact: numeric text may use a comma as its decimal point ("1,5"),
    // as people type hours; a text with both a comma and a point is refused.
    bool decimalComma = false;

    // Reference: the table whose id it holds, what deleting that row does,
    // and a condition over the referenced row (alias x) with the text of the
    // 400 when the row does not meet it.
    std::string references{};
    OnDelete onDelete = OnDelete::SetNull;
    std::string referenceWhere{};
    std::string referenceMessage{};
    std::optional<Embed> embed{};

    std::optional<SqlArgs::Value> defaultValue{};  // stored on create when the body lacks the key
    bool readOnly = false;        // never read from a body; the server sets it
    bool startsAsDefault = false; // a new row always takes defaultValue; only updates change it
    bool callerOnCreate = false;  // Reference: the caller's id on create, never read from a body
    bool callerByDefault = false; // Reference: the caller's id on create when the body lacks the key
    bool fixedAfterCreate = false;  // an update may repeat the stored value but not change it
    // Text: a person's e-mail address (kept lower-case). Erasing the account
    // with that address deletes the row.
    bool personEmail = false;
};

// Rows owned by each row of the family, kept in a table of their own.
enum class ChildMode {
    ReplacedWhole,  // a body that carries the key replaces the whole list (contacts)
    Addressable,    // each row has its own routes under the parent's item (work logs)
    ReadOnly,       // shown, but written by the server only (project members)
};

struct ChildList {
    std::string json{};          // key on the wire, e.g. "contacts"
    std::string table{};         // e.g. "customer_contacts"
    std::string parentColumn{};  // e.g. "customer_id"
    std::string label{};         // for messages
    std::vector<Field> fields{};
    std::size_t maxItems = 100;  // ReplacedWhole
    ChildMode mode = ChildMode::ReplacedWhole;
    bool inList = true;          // false: only an item's reply carries the rows
    std::string orderBy{};       // over alias c; empty: the order they were written in
    std::vector<std::string> uniqueColumns{};  // with the parent column, no two rows alike
    // Addressable: POST PATH/ID/<segment>; PATCH and DELETE name the row in <idParam>.
    std::string segment{};
    std::string idParam{};
    std::string noun{};  // 404 says "<noun> not found"
    // Runs in the write's transaction after a row was created or changed.
    std::function<void(Connection&, std::int64_t parentId, std::int64_t childId)> afterWrite{};
};

// A count of the rows of TABLE whose COLUMN names the record, shown in "_count".
struct RowCount {
    std::string key{};
    std::string table{};
    std::string column{};
};

// What a write hook sees. BEFORE is the record as it was (null on create).
struct WriteEvent {
    Connection& conn;
    std::int64_t id;
    const User& me;
    const Json& body;
    const Json* before;
};

struct RecordFamily {
    std::string path{};     // "/api/customers"; items are path + "/" + id; empty: no routes
    std::string table{};
    std::string noun{};     // "Customer": 404 says "Customer not found"
    std::string listKey{};  // the list reply's array key; empty: the reply is the array itself
    std::vector<Field> fields{};
    std::vector<ChildList> children{};
    std::vector<RowCount> counts{};
    std::vector<std::string> searchColumns{};  // matched by the "q" filter
    std::string tenantColumn{};                // filtered by "tenantId", when set
    std::vector<std::string> filters{};        // JSON keys of fields a list query may name
    std::string orderBy = "r.id";            // over the table's alias r
    bool paged = true;                       // "page" and "limit"; otherwise up to maxLimit rows
    // PATCH on the collection path names the row by this body key ("id"), as
    // well as PATCH on the item.
    std::string patchByBodyKey{};
    std::int64_t defaultLimit = 30;
    std::int64_t maxLimit = 100;
    // Every route is for administrators unless reading is open to all; writes
    // always are. readScope then limits what others read (SQL over alias r).
    bool readableByAll = false;
    std::function<std::string(const User&, SqlArgs&)> readScope{};
    // Adds computed keys to a page of rows (each an object with "id"), in a
    // fixed number of queries whatever the page size.
    std::function<void(Connection&, Json& rows)> decorate{};
    // Runs in the write's transaction after the row was stored; throwing
    // undoes the whole write.
    std::function<void(const WriteEvent&)> afterWrite{};
};

void registerRecordRoutes(Routes& routes, RecordFamily family);

}  // namespace corvane
