/*
 * Turns the family descriptions into SQLite tables and HTTP routes. ensureRecordTables() and
 * registerRecordFamilies() walk the same list from recordFamilies(), so a family added there gets
 * its table and, if it has a path, its routes. Schema changes only add: a column dropped from a
 * description, or given another type, stays in an existing table as it was. Table and column names
 * are joined into the SQL text unquoted, so they must be plain identifiers written in the code,
 * never request input.
 */
#include "families.h"

#include "db.h"
#include "routes.h"

#include <set>

namespace corvane {

namespace {

const char* sqlType(FieldType type)
{
    // Types that break out are stored as INTEGER, and so would be a new FieldType that is not
    // listed here.
    switch (type) {
    case FieldType::Text:
    case FieldType::DateText:
    case FieldType::Enum:
    case FieldType::Document:
        return "TEXT";
    case FieldType::Decimal:
        return "REAL";
    case FieldType::Integer:
    case FieldType::Exact:
    case FieldType::Boolean:
    case FieldType::Timestamp:
    case FieldType::Reference:
        break;
    }
    return "INTEGER";
}

const char* onDeleteSql(OnDelete action)
{
    switch (action) {
    case OnDelete::Cascade:
        return "CASCADE";
    case OnDelete::SetNull:
        return "SET NULL";
    case OnDelete::Refuse:
        break;
    }
    return "RESTRICT";
}

// A column as the description has it. A column added to an existing table
// cannot be NOT NULL without a default; the routes hold it to its rules.
std::string columnSql(const Field& f, bool newTable)
{
    std::string sql = f.column + " " + sqlType(f.type);
    // A SET NULL reference stays nullable even if the field is required; with NOT NULL, deleting
    // the row it points to would fail. createdById of the feature requests comes out as
    // "created_by_id INTEGER REFERENCES users(id) ON DELETE SET NULL".
    const bool clearedByDeletes = f.type == FieldType::Reference && f.onDelete == OnDelete::SetNull;
    if (newTable && !clearedByDeletes && (f.required || f.stampOnCreate || f.stampOnWrite))
        sql += " NOT NULL";
    if (f.type == FieldType::Reference)
        sql += std::string(" REFERENCES ") + f.references + "(id) ON DELETE " + onDeleteSql(f.onDelete);
    return sql;
}

bool tableExists(Connection& conn, const std::string& table)
{
    // The comparison is case-sensitive although SQLite's table names are not, so a description
    // must spell a table as it was created.
    Statement st(conn, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ?");
    st.bind(1, table);
    return st.step();
}

std::set<std::string> columnsOf(Connection& conn, const std::string& table)
{
    std::set<std::string> out;
    Statement st(conn, "SELECT name FROM pragma_table_info(?)");
    st.bind(1, table);
    while (st.step())
        out.insert(st.getText(0));
    return out;
}

void indexReferences(Connection& conn, const std::string& table, const std::vector<Field>& fields,
                     const std::set<std::string>& only)
{
    // Without an index, deleting a referenced row makes SQLite scan this whole table for rows that
    // point to it. ONLY limits the work to columns just added.
    for (const Field& f : fields) {
        if (f.type == FieldType::Reference && only.count(f.column))
            conn.exec("CREATE INDEX IF NOT EXISTS " + table + "_" + f.column + " ON " + table + "(" + f.column + ")");
    }
}

// TABLE gets the columns it lacks; a table that is missing is created whole.
// LEAD are the columns before the fields (the parent of child rows).
void ensureTable(Connection& conn, const std::string& table, const std::vector<std::string>& lead,
                 const std::vector<Field>& fields)
{
    std::set<std::string> added;
    if (!tableExists(conn, table)) {
        std::string sql = "CREATE TABLE " + table + " (id INTEGER PRIMARY KEY";
        for (const auto& column : lead)
            sql += ", " + column;
        for (const Field& f : fields) {
            sql += ", " + columnSql(f, true);
            added.insert(f.column);
        }
        conn.exec(sql + ")");
    } else {
        const auto existing = columnsOf(conn, table);
        for (const Field& f : fields) {
            if (existing.count(f.column))
                continue;
            conn.exec("ALTER TABLE " + table + " ADD COLUMN " + columnSql(f, false));
            added.insert(f.column);
        }
    }
    indexReferences(conn, table, fields, added);
}

void ensureFamilyTables(Connection& conn, const RecordFamily& family)
{
    ensureTable(conn, family.table, {}, family.fields);
    for (const ChildList& child : family.children) {
        const bool positioned = child.mode == ChildMode::ReplacedWhole;
        std::vector<std::string> lead = {child.parentColumn + " INTEGER NOT NULL REFERENCES " + family.table
                                         + "(id) ON DELETE CASCADE"};
        if (positioned)
            lead.push_back("position INTEGER NOT NULL");
        // Has to be read before ensureTable() creates the table; afterwards no table would count
        // as fresh and the indexes below would be left out.
        const bool fresh = !tableExists(conn, child.table);
        ensureTable(conn, child.table, lead, child.fields);
        if (!fresh)
            continue;
        conn.exec("CREATE INDEX " + child.table + "_" + child.parentColumn + " ON " + child.table + "("
                  + child.parentColumn + (positioned ? ", position)" : ")"));
        // Uniqueness holds within one parent: two parents may have children with equal values.
        // SQLite treats NULLs as distinct here, so rows with a NULL in these columns do not
        // collide.
        if (!child.uniqueColumns.empty()) {
            std::string columns = child.parentColumn;
            for (const auto& column : child.uniqueColumns)
                columns += ", " + column;
            conn.exec("CREATE UNIQUE INDEX " + child.table + "_unique ON " + child.table + "(" + columns + ")");
        }
    }
}

}  // namespace

Embed personEmbed(const std::string& key)
{
    return Embed{.key = key, .columns = {{"name", "name"}, {"email", "email"}}};
}

const std::vector<RecordFamily>& recordFamilies()
{
    static const std::vector<RecordFamily> all = {
        tenantFamily(),           customerFamily(),       supplierFamily(),        projectFamily(),
        maintenanceAssetFamily(), maintenancePlanFamily(), maintenanceJobFamily(),  quoteFamily(),
        workReportFamily(),       securityAuditFamily(),   featureRequestFamily(),  mediaLibraryFamily(),
        emailTemplateFamily(),    notificationLogFamily(),
    };
    return all;
}

void ensureRecordTables(Connection& conn)
{
    // The write lock is taken before the first tableExists(), so another process cannot create a
    // table between that check and the CREATE.
    Transaction tx(conn);
    for (const RecordFamily& family : recordFamilies())
        ensureFamilyTables(conn, family);
    tx.commit();
}

void registerRecordFamilies(Routes& routes)
{
    for (const RecordFamily& family : recordFamilies()) {
        if (!family.path.empty())
            registerRecordRoutes(routes, family);
    }
}

}  // namespace corvane
