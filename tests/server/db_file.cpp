/*
 * Runs SQL directly on the server's database file and hands results back as JSON. The constructor
 * opens the connection that rows() and exec() share, and the destructor closes it. Failures
 * surface as std::runtime_error.
 */
#include "db_file.h"

#include <sqlite3.h>

#include <stdexcept>

namespace testing_server {

DbFile::DbFile(const std::string& dataDir)
{
    // Without the CREATE flag a missing file is an error, not a new empty database.
    if (sqlite3_open_v2((dataDir + "/corvane.db").c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open the server's database");
    // Waits up to ten seconds for a lock held by another connection, such as the server's, before
    // giving up.
    sqlite3_busy_timeout(db_, 10000);
}

DbFile::~DbFile()
{
    sqlite3_close_v2(db_);
}

nlohmann::ordered_json DbFile::rows(const std::string& sql) const
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("bad query: ") + sqlite3_errmsg(db_));
    auto out = nlohmann::ordered_json::array();
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        nlohmann::ordered_json row = nlohmann::ordered_json::object();
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            const char* name = sqlite3_column_name(st, c);
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_INTEGER: row[name] = sqlite3_column_int64(st, c); break;
            case SQLITE_NULL: row[name] = nullptr; break;
            // Real numbers and blobs land here too, so 1.5 comes out as the string "1.5".
            default: {
                // By length: stored texts may hold NUL bytes.
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
                row[name] = std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(st, c)));
                break;
            }
            }
        }
        out.push_back(std::move(row));
    }
    // The statement is released before the check, so a failing query does not leak it.
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE)
        throw std::runtime_error(std::string("query failed: ") + sqlite3_errmsg(db_));
    return out;
}

void DbFile::exec(const std::string& sql) const
{
    char* err = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        // SQLite allocated the text, so it is copied before being freed.
        const std::string message = err ? err : "unknown error";
        sqlite3_free(err);
        throw std::runtime_error("sql failed: " + message);
    }
}

}  // namespace testing_server
