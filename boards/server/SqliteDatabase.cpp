/*
 * Runs the store's SQL on an SQLite file. Each session owns one connection and keeps its prepared
 * statements until it closes, while sessions from the same SqliteDatabase share one mutex. A write
 * transaction takes that mutex in begin and holds it until commit or rollback, so the lock
 * outlives the call that took it. Queries borrow a kept statement, bind it, step it to the end and
 * reset it before returning. Failures reported by SQLite while opening, preparing or stepping
 * surface as SqlError.
 */
#include "boards/server/SqliteDatabase.hpp"

#include <sqlite3.h>

#include <unordered_map>

namespace boards {

namespace {

// Five seconds for a lock held by another connection; writers of this process mostly wait on the
// mutex instead.
constexpr int busyMilliseconds = 5000;

class SqliteSession : public SqlSession {
  public:
    SqliteSession(const std::string& path, std::shared_ptr<std::mutex> writer)
        : writer_(std::move(writer)), turn_(*writer_, std::defer_lock) {
        if (sqlite3_open_v2(path.c_str(), &database_,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
            // The message belongs to the handle, so it is copied before the close. A failed open
            // usually still yields a handle that must be closed.
            std::string why = database_ != nullptr ? sqlite3_errmsg(database_) : "out of memory";
            sqlite3_close(database_);
            throw SqlError("cannot open " + path + ": " + why);
        }
        sqlite3_busy_timeout(database_, busyMilliseconds);
        // A constructor that throws gets no destructor call, so the handle is closed by hand here.
        try {
            run("PRAGMA journal_mode = WAL");
            run("PRAGMA synchronous = FULL");
            run("PRAGMA foreign_keys = ON");
            // Pages read through a mapping: a connection drops its page cache whenever
            // another wrote, and on a large board that made every lookup a read call.
            run("PRAGMA mmap_size = 4294967296");
        } catch (const SqlError& error) {
            sqlite3_close(database_); // e.g. a file that is not a database
            throw SqlError("cannot use " + path + ": " + error.what());
        }
    }
    ~SqliteSession() override {
        // Statements go first: sqlite3_close refuses a connection that still has unfinalized ones.
        for (auto& [sql, statement] : prepared_) {
            sqlite3_finalize(statement);
        }
        sqlite3_close(database_);
    }

    void begin(bool write) override {
        if (write) {
            // Taken before BEGIN IMMEDIATE, so waiting writers queue here and not in SQLite's busy
            // handler.
            turn_.lock();
        }
        try {
            run(write ? "BEGIN IMMEDIATE" : "BEGIN");
        } catch (...) {
            // When begin throws, SqlTransaction was never constructed and will not roll back, so
            // the turn has to be given up here or other writers would wait forever.
            endTurn();
            throw;
        }
    }
    void commit() override { endTransaction("COMMIT"); }
    void rollback() override { endTransaction("ROLLBACK"); }
    void lockForMigration() override {} // BEGIN IMMEDIATE already holds the only write lock

    std::vector<SqlRow> query(const std::string& sql,
                              const std::vector<SqlValue>& parameters) override {
        Statement statement(prepared(sql), parameters);
        std::vector<SqlRow> rows;
        int code;
        while ((code = sqlite3_step(statement.handle)) == SQLITE_ROW) {
            SqlRow row;
            const int columns = sqlite3_column_count(statement.handle);
            for (int column = 0; column < columns; ++column) {
                row.push_back(columnValue(statement.handle, column));
            }
            rows.push_back(std::move(row));
        }
        // The loop also ends on an error; the rows read so far are then dropped and the call
        // throws.
        check(code, sql);
        return rows;
    }

    std::int64_t execute(const std::string& sql, const std::vector<SqlValue>& parameters) override {
        Statement statement(prepared(sql), parameters);
        int code;
        // Rows the statement gives back, as with RETURNING, are stepped over.
        while ((code = sqlite3_step(statement.handle)) == SQLITE_ROW) {
        }
        check(code, sql);
        return sqlite3_changes64(database_);
    }

    // In process, a statement costs no round trip: one after the other.
    std::vector<SqlResult> runEach(const std::vector<SqlStatement>& statements,
                                   bool thenCommit) override {
        std::vector<SqlResult> results;
        results.reserve(statements.size());
        for (const SqlStatement& each : statements) {
            SqlResult result;
            sqlite3_stmt* handle = prepared(each.sql);
            // Finds the same kept handle again by its text. A throw here skips the commit, leaving
            // the open transaction for the caller to roll back.
            result.rows = query(each.sql, each.parameters);
            // SQLite keeps the count of the last write: a SELECT after an UPDATE of 3 rows would
            // otherwise report 3.
            result.changed = sqlite3_stmt_readonly(handle) ? 0 : sqlite3_changes64(database_);
            results.push_back(std::move(result));
        }
        if (thenCommit) {
            commit();
        }
        return results;
    }

  private:
    // Ends the transaction, and this writer's turn whether that worked or not.
    void endTransaction(const char* sql) {
        try {
            run(sql);
        } catch (...) {
            endTurn();
            throw;
        }
        endTurn();
    }

    void endTurn() {
        // Read transactions never took the turn, and a rollback after a failed commit finds it
        // already released; unlocking then would throw.
        if (turn_.owns_lock()) {
            turn_.unlock();
        }
    }

    // Prepared once per connection and kept: the server runs the same few statements.
    sqlite3_stmt* prepared(const std::string& sql) {
        // One handle per text, so a statement must be finished before the same text runs again;
        // query and execute ensure this by stepping to the end.
        if (auto found = prepared_.find(sql); found != prepared_.end()) {
            return found->second;
        }
        sqlite3_stmt* handle = nullptr;
        if (sqlite3_prepare_v3(database_, sql.c_str(), static_cast<int>(sql.size()),
                               SQLITE_PREPARE_PERSISTENT, &handle, nullptr) != SQLITE_OK) {
            throw SqlError(std::string(sqlite3_errmsg(database_)) + " in: " + sql);
        }
        prepared_.emplace(sql, handle);
        return handle;
    }

    // A kept statement, bound for one use and reset after it.
    struct Statement {
        Statement(sqlite3_stmt* statement, const std::vector<SqlValue>& parameters)
            : handle(statement) {
            for (std::size_t i = 0; i < parameters.size(); ++i) {
                // SQLite counts parameters from 1 and numbers names like $1 by first appearance,
                // which is why statement texts must introduce them in order.
                const int index = static_cast<int>(i) + 1;
                const SqlValue& value = parameters[i];
                if (const auto* integer = std::get_if<std::int64_t>(&value)) {
                    sqlite3_bind_int64(handle, index, *integer);
                } else if (const auto* text = std::get_if<std::string>(&value)) {
                    // SQLITE_TRANSIENT makes SQLite take its own copy of the text.
                    sqlite3_bind_text(handle, index, text->data(), static_cast<int>(text->size()),
                                      SQLITE_TRANSIENT);
                } else {
                    sqlite3_bind_null(handle, index);
                }
            }
        }
        ~Statement() {
            // Without the reset, a statement that stopped early could keep its read open and hold
            // up the transaction's end. Error texts are built before this runs.
            sqlite3_reset(handle);
            sqlite3_clear_bindings(handle);
        }
        Statement(const Statement&) = delete;
        Statement& operator=(const Statement&) = delete;
        sqlite3_stmt* handle = nullptr;
    };

    static SqlValue columnValue(sqlite3_stmt* statement, int column) {
        switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER:
            return static_cast<std::int64_t>(sqlite3_column_int64(statement, column));
        case SQLITE_NULL:
            return nullptr;
        default: {
            const auto* text =
                reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            // Reals and blobs arrive here too, so a real 1.5 becomes "1.5". The text is fetched
            // before the byte count because fetching may convert the value; the count, 3 here,
            // then fits the converted form. An empty blob gives a null pointer and length 0.
            return std::string(text != nullptr ? text : "",
                               static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
        }
        }
    }

    void check(int code, const std::string& sql) const {
        if (code != SQLITE_DONE) {
            throw SqlError(std::string(sqlite3_errmsg(database_)) + " in: " + sql);
        }
    }

    void run(const char* sql) {
        char* message = nullptr;
        if (sqlite3_exec(database_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
            // Copied before the free, since SQLite allocated the message.
            std::string why = message != nullptr ? message : "failed";
            sqlite3_free(message);
            throw SqlError(why + " in: " + sql);
        }
    }

    // Declared before turn_, which locks the mutex it points to: built first, destroyed last.
    std::shared_ptr<std::mutex> writer_;
    std::unique_lock<std::mutex> turn_;
    sqlite3* database_ = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> prepared_;
};

} // namespace

std::unique_ptr<SqlSession> SqliteDatabase::connect() {
    return std::make_unique<SqliteSession>(path_, writer_);
}

} // namespace boards
