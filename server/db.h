// Thin RAII wrapper over SQLite: connections, prepared statements, transactions
// and a small connection pool shared by the request threads. Each connection
// keeps its prepared statements for reuse, so a request prepares nothing that
// an earlier request on the same connection already did.
#pragma once

#include <cstdint>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace corvane {

class DbError : public std::runtime_error {
public:
    DbError(const std::string& what, int code) : std::runtime_error(what), code_(code) {}
    int code() const { return code_; }
    bool isConstraint() const;

private:
    int code_;
};

class Connection;

// A prepared statement, taken from its connection's cache (or prepared) and
// given back, reset, when it goes. Parameters are bound by 1-based index;
// every value that comes from a request goes through bind(), never into the
// SQL text, which keeps the cache to the server's own statement texts.
class Statement {
public:
    Statement(Connection& conn, const std::string& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int index, std::int64_t value);
    Statement& bind(int index, int value) { return bind(index, static_cast<std::int64_t>(value)); }
    Statement& bind(int index, const std::string& value);
    Statement& bind(int index, const char* value) { return bind(index, std::string(value)); }
    Statement& bind(int index, double value);
    Statement& bind(int index, const std::vector<unsigned char>& blob);
    Statement& bindNull(int index);
    Statement& bind(int index, const std::optional<std::int64_t>& value);
    Statement& bind(int index, const std::optional<std::string>& value);

    // Returns true while a row is available.
    bool step();
    void reset();
    void run();  // step until done

    bool isNull(int col) const;
    bool isInteger(int col) const;  // the value's own type, whatever the column declares
    bool isReal(int col) const;
    bool isBlob(int col) const;
    int columnCount() const;
    std::string columnName(int col) const;
    std::int64_t getInt(int col) const;
    double getDouble(int col) const;
    std::string getText(int col) const;
    // The text without a copy; valid until the next step() or reset().
    std::string_view getTextView(int col) const;
    std::optional<std::int64_t> getOptInt(int col) const;
    std::optional<std::string> getOptText(int col) const;
    std::vector<unsigned char> getBlob(int col) const;

private:
    Connection& conn_;
    // The cache's entry, text and statement, held out of the cache while in use.
    std::unordered_map<std::string, sqlite3_stmt*>::node_type entry_;
    sqlite3_stmt* stmt_ = nullptr;
};

// What a connection notes of the statements run on it, for tests of how a
// route queries: how many it runs, and how SQLite plans each.
struct StatementNotes {
    bool count = false;  // every statement, in the calling thread's statementsRun()
    bool plans = false;  // every Statement's plan, in the calling thread's plansRun()
};

class Connection {
public:
    explicit Connection(const std::string& path, StatementNotes notes = {});
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Runs a script of statements, prepared afresh (schema changes).
    void exec(const std::string& sql);
    // Runs one statement through the cache.
    void run(const std::string& sql);
    std::int64_t lastInsertId() const;
    int changes() const;
    sqlite3* handle() const { return db_; }
    [[noreturn]] void fail(const std::string& context, int rc) const;

    // Convenience for single-value queries.
    std::optional<std::int64_t> scalarInt(const std::string& sql);

private:
    friend class Statement;
    using Cache = std::unordered_map<std::string, sqlite3_stmt*>;
    Cache::node_type checkout(const std::string& sql);
    void checkin(Cache::node_type entry);

    const std::vector<std::string>& planOf(const std::string& sql);

    sqlite3* db_ = nullptr;
    Cache cache_;
    bool notePlans_ = false;
    std::unordered_map<std::string, std::vector<std::string>> plans_;
};

// Statements run by the calling thread since the last reset, on connections
// opened to note them.
void resetStatementsRun();
int statementsRun();

// A statement and the lines of its EXPLAIN QUERY PLAN ("SEARCH t USING INDEX ...").
struct PlanRun {
    std::string sql;
    std::vector<std::string> plan;
};
// The Statements that read or wrote a table, in the order they ran.
const std::vector<PlanRun>& plansRun();

// BEGIN IMMEDIATE takes the write lock up front, so concurrent writers wait on
// the busy timeout instead of failing half-way through.
class Transaction {
public:
    explicit Transaction(Connection& conn, bool write = true);
    ~Transaction();
    void commit();

private:
    Connection& conn_;
    bool done_ = false;
};

class ConnectionPool {
public:
    ConnectionPool(std::string path, std::size_t size, StatementNotes notes = {});

    class Lease {
    public:
        Lease(ConnectionPool& pool, std::unique_ptr<Connection> conn) : pool_(&pool), conn_(std::move(conn)) {}
        Lease(Lease&& other) noexcept = default;
        ~Lease();
        Connection& operator*() const { return *conn_; }
        Connection* operator->() const { return conn_.get(); }

    private:
        ConnectionPool* pool_;
        std::unique_ptr<Connection> conn_;
    };

    Lease acquire();

private:
    void release(std::unique_ptr<Connection> conn);

    std::string path_;
    std::mutex mutex_;
    std::condition_variable available_;
    std::vector<std::unique_ptr<Connection>> idle_;
};

}  // namespace corvane
