/*
 * Runs SQL on SQLite through a fixed pool of connections, each lent to one holder at a time and
 * returned when its Lease ends. A Statement takes a prepared statement out of its connection's
 * cache by SQL text, is bound and stepped, and puts it back when destroyed, so it must end before
 * the lease does. A Transaction opens with BEGIN and rolls back unless commit() succeeded. SQLite
 * errors surface as DbError. Statement counts and query plans are noted per thread, from one
 * resetStatementsRun() to the next.
 */
#include "db.h"

#include <sqlite3.h>

#include <mutex>
#include <string_view>

namespace corvane {

namespace {

// More distinct texts than the server has statements; past it, statements are
// finalised rather than kept.
constexpr std::size_t kCachedStatements = 512;

thread_local int statementCount = 0;
thread_local std::vector<PlanRun> planRuns;

// For SQLITE_TRACE_STMT events the last argument is the SQL text, which is why it can be read as a
// C string.
int countStatement(unsigned, void*, void*, void* sql)
{
    // Statements inside triggers are reported too, as comments; they are part of their statement.
    if (std::string_view(static_cast<const char*>(sql)).substr(0, 2) != "--")
        ++statementCount;
    return 0;
}

// Memory statistics put one process-wide lock around every SQLite allocation, which
// the worker threads then queue on; nothing here reads them.
void configureLibrary()
{
    static std::once_flag once;
    // sqlite3_config is accepted only before the library initialises, so this must run ahead of
    // the first open.
    std::call_once(once, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
}

}  // namespace

void resetStatementsRun()
{
    statementCount = 0;
    planRuns.clear();
}

int statementsRun()
{
    return statementCount;
}

const std::vector<PlanRun>& plansRun()
{
    // Refers to the live list: later statements on this thread extend it and a reset empties it.
    return planRuns;
}

bool DbError::isConstraint() const
{
    // The low byte holds the primary code, so the extended codes match too: a unique violation is
    // 2067, and 2067 & 0xff is 19, SQLITE_CONSTRAINT.
    return (code_ & 0xff) == SQLITE_CONSTRAINT;
}

Connection::Connection(const std::string& path, StatementNotes notes) : notePlans_(notes.plans)
{
    configureLibrary();
    // NOMUTEX drops SQLite's own lock on the connection, so two threads must not use it at once;
    // the pool's leases provide for that.
    const int rc = sqlite3_open_v2(path.c_str(), &db_,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const std::string msg = db_ ? sqlite3_errmsg(db_) : "out of memory";
        // A failed open can still leave a handle that holds the message. It is closed here because
        // the destructor does not run when the constructor throws.
        sqlite3_close(db_);
        db_ = nullptr;
        throw DbError("cannot open database " + path + ": " + msg, rc);
    }
    sqlite3_busy_timeout(db_, 10000);
    exec("PRAGMA journal_mode=WAL");
    // SQLite keeps this setting per connection, so each one must turn it on for references and
    // cascades to be enforced.
    exec("PRAGMA foreign_keys=ON");
    exec("PRAGMA synchronous=NORMAL");
    if (notes.count)
        sqlite3_trace_v2(db_, SQLITE_TRACE_STMT, countStatement, nullptr);
}

Connection::~Connection()
{
    for (auto& [sql, stmt] : cache_)
        sqlite3_finalize(stmt);
    sqlite3_close_v2(db_);
}

Connection::Cache::node_type Connection::checkout(const std::string& sql)
{
    // Taken out while in use, so that a statement run inside another of the
    // same text gets one of its own. The entry moves out and back in whole:
    // a statement in use costs no allocation once its text has been seen.
    if (const auto it = cache_.find(sql); it != cache_.end())
        return cache_.extract(it);
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                      &stmt, nullptr);
    if (rc != SQLITE_OK)
        fail("prepare", rc);
    // Inserting and at once extracting yields the same kind of map node as a cache hit, ready for
    // checkin to put back.
    return cache_.extract(cache_.emplace(sql, stmt).first);
}

void Connection::checkin(Cache::node_type entry)
{
    sqlite3_stmt* stmt = entry.mapped();
    // Reset ends the statement's part in any read transaction.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    // When two statements of the same text were in use, the first one back is kept and the second
    // finds its place taken. The node does not own the statement, so a rejected one is finalised
    // through the pointer saved above.
    if (cache_.size() >= kCachedStatements || !cache_.insert(std::move(entry)).inserted)
        sqlite3_finalize(stmt);
}

const std::vector<std::string>& Connection::planOf(const std::string& sql)
{
    if (const auto it = plans_.find(sql); it != plans_.end())
        return it->second;
    std::vector<std::string> plan;
    const std::string explain = "EXPLAIN QUERY PLAN " + sql;
    // Prepared directly and not through Statement, whose constructor calls planOf and would
    // recurse.
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, explain.c_str(), static_cast<int>(explain.size()), &stmt, nullptr) != SQLITE_OK)
        fail("explain", sqlite3_errcode(db_));
    while (sqlite3_step(stmt) == SQLITE_ROW)
        plan.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3)));
    sqlite3_finalize(stmt);
    return plans_.emplace(sql, std::move(plan)).first->second;
}

void Connection::run(const std::string& sql)
{
    Statement(*this, sql).run();
}

void Connection::fail(const std::string& context, int rc) const
{
    // The extended code is preferred since it tells, for instance, a unique from a foreign key
    // violation; RC serves when there is none.
    throw DbError(context + ": " + sqlite3_errmsg(db_), sqlite3_extended_errcode(db_) ? sqlite3_extended_errcode(db_) : rc);
}

void Connection::exec(const std::string& sql)
{
    char* err = nullptr;
    // Bypasses the statement cache and accepts several statements in one text, whereas run()
    // executes just the first.
    const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        std::string msg = err ? err : "unknown error";
        sqlite3_free(err);
        throw DbError("sql failed: " + msg, rc);
    }
}

std::int64_t Connection::lastInsertId() const
{
    return sqlite3_last_insert_rowid(db_);
}

int Connection::changes() const
{
    return sqlite3_changes(db_);
}

// No row and a NULL in the first column both give nullopt.
std::optional<std::int64_t> Connection::scalarInt(const std::string& sql)
{
    Statement st(*this, sql);
    if (!st.step() || st.isNull(0))
        return std::nullopt;
    return st.getInt(0);
}

Statement::Statement(Connection& conn, const std::string& sql) : conn_(conn), entry_(conn.checkout(sql))
{
    stmt_ = entry_.mapped();
    if (conn.notePlans_) {
        // Transaction control and plain inserts have no plan to judge.
        if (const auto& plan = conn.planOf(sql); !plan.empty())
            planRuns.push_back({sql, plan});
    }
}

Statement::~Statement()
{
    conn_.checkin(std::move(entry_));
}

Statement& Statement::bind(int index, std::int64_t value)
{
    if (const int rc = sqlite3_bind_int64(stmt_, index, value); rc != SQLITE_OK)
        conn_.fail("bind", rc);
    return *this;
}

Statement& Statement::bind(int index, const std::string& value)
{
    // SQLITE_TRANSIENT makes SQLite copy the text during the call, so a temporary may be bound.
    // Parameter indexes start at 1, while column indexes start at 0.
    if (const int rc = sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        rc != SQLITE_OK)
        conn_.fail("bind", rc);
    return *this;
}

Statement& Statement::bind(int index, double value)
{
    if (const int rc = sqlite3_bind_double(stmt_, index, value); rc != SQLITE_OK)
        conn_.fail("bind", rc);
    return *this;
}

Statement& Statement::bind(int index, const std::vector<unsigned char>& blob)
{
    if (const int rc = sqlite3_bind_blob(stmt_, index, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
        rc != SQLITE_OK)
        conn_.fail("bind", rc);
    return *this;
}

Statement& Statement::bindNull(int index)
{
    if (const int rc = sqlite3_bind_null(stmt_, index); rc != SQLITE_OK)
        conn_.fail("bind", rc);
    return *this;
}

Statement& Statement::bind(int index, const std::optional<std::int64_t>& value)
{
    return value ? bind(index, *value) : bindNull(index);
}

Statement& Statement::bind(int index, const std::optional<std::string>& value)
{
    return value ? bind(index, *value) : bindNull(index);
}

bool Statement::step()
{
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // fail() throws, so nothing needs to be returned after it.
    conn_.fail("step", rc);
}

void Statement::reset()
{
    sqlite3_reset(stmt_);
    // A reset alone would keep the old values; after clearing, a parameter that is not bound again
    // is NULL.
    sqlite3_clear_bindings(stmt_);
}

void Statement::run()
{
    // Steps to the end and discards rows, so statements that return some are also carried through.
    while (step()) {
    }
}

bool Statement::isNull(int col) const
{
    // Ask for the type before reading the value in another form, as SQLite leaves it undefined
    // after a conversion.
    return sqlite3_column_type(stmt_, col) == SQLITE_NULL;
}

bool Statement::isInteger(int col) const
{
    return sqlite3_column_type(stmt_, col) == SQLITE_INTEGER;
}

bool Statement::isReal(int col) const
{
    return sqlite3_column_type(stmt_, col) == SQLITE_FLOAT;
}

bool Statement::isBlob(int col) const
{
    return sqlite3_column_type(stmt_, col) == SQLITE_BLOB;
}

int Statement::columnCount() const
{
    return sqlite3_column_count(stmt_);
}

std::string Statement::columnName(int col) const
{
    const char* name = sqlite3_column_name(stmt_, col);
    return name ? name : "";
}

std::int64_t Statement::getInt(int col) const
{
    // NULL reads as 0 here; getOptInt keeps the two apart.
    return sqlite3_column_int64(stmt_, col);
}

double Statement::getDouble(int col) const
{
    return sqlite3_column_double(stmt_, col);
}

std::string Statement::getText(int col) const
{
    const auto* text = sqlite3_column_text(stmt_, col);
    if (!text)
        return {};
    // The length is asked for after the text, so it matches the UTF-8 form, and embedded zero
    // bytes are kept.
    return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_column_bytes(stmt_, col)));
}

std::string_view Statement::getTextView(int col) const
{
    const auto* text = sqlite3_column_text(stmt_, col);
    if (!text)
        return {};
    // Points into SQLite's own memory, so the view must not be used after the next step, a reset
    // or the end of the statement.
    return {reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_column_bytes(stmt_, col))};
}

std::optional<std::int64_t> Statement::getOptInt(int col) const
{
    if (isNull(col))
        return std::nullopt;
    return getInt(col);
}

std::optional<std::string> Statement::getOptText(int col) const
{
    if (isNull(col))
        return std::nullopt;
    return getText(col);
}

std::vector<unsigned char> Statement::getBlob(int col) const
{
    const auto* data = static_cast<const unsigned char*>(sqlite3_column_blob(stmt_, col));
    const int size = sqlite3_column_bytes(stmt_, col);
    if (!data || size <= 0)
        return {};
    return {data, data + size};
}

Transaction::Transaction(Connection& conn, bool write) : conn_(conn)
{
    // IMMEDIATE takes the write lock at the start, where the busy timeout can wait for it, instead
    // of on the first write after reads, which may fail because the snapshot is out of date.
    conn_.run(write ? "BEGIN IMMEDIATE" : "BEGIN");
}

Transaction::~Transaction()
{
    if (!done_) {
        try {
            conn_.run("ROLLBACK");
        } catch (...) {
            // Nothing sensible to do: the connection rolls back on its own when closed.
        }
    }
}

void Transaction::commit()
{
    conn_.run("COMMIT");
    // Set after COMMIT has succeeded, so a commit that throws still leaves the rollback to the
    // destructor.
    done_ = true;
}

ConnectionPool::ConnectionPool(std::string path, std::size_t size, StatementNotes notes) : path_(std::move(path))
{
    for (std::size_t i = 0; i < size; ++i)
        idle_.push_back(std::make_unique<Connection>(path_, notes));
}

ConnectionPool::Lease ConnectionPool::acquire()
{
    std::unique_lock lock(mutex_);
    // Waits without a time limit: in a pool of four, a fifth caller blocks until a lease ends. A
    // thread should therefore not hold one lease while asking for another.
    available_.wait(lock, [this] { return !idle_.empty(); });
    // The connection returned last goes out first, so its statement cache is likely to be warm.
    auto conn = std::move(idle_.back());
    idle_.pop_back();
    return Lease(*this, std::move(conn));
}

void ConnectionPool::release(std::unique_ptr<Connection> conn)
{
    {
        std::lock_guard lock(mutex_);
        idle_.push_back(std::move(conn));
    }
    // Notified after the lock is released, so the woken thread does not run straight into it.
    available_.notify_one();
}

ConnectionPool::Lease::~Lease()
{
    // Empty once the connection has been moved out, so it goes back to the pool a single time.
    if (conn_)
        pool_->release(std::move(conn_));
}

}  // namespace corvane
