// The server's SQLite database opened directly, for what the API does not
// show: how a query searches a table, what an upload stored, and data
// folders as an older server left them.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

struct sqlite3;

namespace testing_server {

class DbFile {
public:
    explicit DbFile(const std::string& dataDir);
    ~DbFile();
    DbFile(const DbFile&) = delete;
    DbFile& operator=(const DbFile&) = delete;

    // Every row of SQL as an array of objects keyed by column name.
    nlohmann::ordered_json rows(const std::string& sql) const;
    void exec(const std::string& sql) const;

private:
    sqlite3* db_ = nullptr;
};

}  // namespace testing_server
