#pragma once
// The little of SQL the board store needs, the same over SQLite and PostgreSQL: one
// statement text for both (parameters written $1, $2, ... in order of first use), bound
// values only, and transactions.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace boards {

using SqlValue = std::variant<std::nullptr_t, std::int64_t, std::string>;
using SqlRow = std::vector<SqlValue>;

class SqlError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

std::int64_t sqlInteger(const SqlValue& value); // PostgreSQL answers text; both read here
std::string sqlText(const SqlValue& value);

struct SqlStatement {
    std::string sql;
    std::vector<SqlValue> parameters;
};

struct SqlResult {
    std::vector<SqlRow> rows;
    std::int64_t changed = 0; // rows written by an INSERT, UPDATE or DELETE
};

// One connection, used by one thread at a time.
class SqlSession {
  public:
    virtual ~SqlSession() = default;
    // A write transaction waits for other writers; a read one sees a snapshot.
    virtual void begin(bool write) = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    virtual std::vector<SqlRow> query(const std::string& sql,
                                      const std::vector<SqlValue>& parameters) = 0;
    // Returns the rows changed.
    virtual std::int64_t execute(const std::string& sql,
                                 const std::vector<SqlValue>& parameters) = 0;
    // The statements in order, none depending on another's answer, then the commit when
    // asked. PostgreSQL sends them all before reading the first answer: one round trip
    // for the lot, the transaction's BEGIN included. A statement outside a transaction
    // commits alone.
    virtual std::vector<SqlResult> runEach(const std::vector<SqlStatement>& statements,
                                           bool thenCommit = false) = 0;
    // Takes the lock that lets one process at a time apply migrations.
    virtual void lockForMigration() = 0;
    // Whether `FOR UPDATE SKIP LOCKED` works here (PostgreSQL): claimers of work then pass
    // over each other's rows. On SQLite a write transaction already has the file alone.
    virtual bool skipsLockedRows() const { return false; }
};

class SqlDatabase {
  public:
    virtual ~SqlDatabase() = default;
    virtual std::unique_ptr<SqlSession> connect() = 0;
    virtual std::string describe() const = 0; // for the start line: no password in it
    // How many transactions of grouped posts are worth running at once.
    virtual int writers() const { return 1; }
};

// A transaction that rolls back unless committed.
class SqlTransaction {
  public:
    explicit SqlTransaction(SqlSession& session, bool write = true) : session_(session) {
        session_.begin(write);
    }
    ~SqlTransaction() {
        if (!done_) {
            try {
                session_.rollback();
            } catch (...) {
                // The connection is gone; so is the transaction.
            }
        }
    }
    SqlTransaction(const SqlTransaction&) = delete;
    SqlTransaction& operator=(const SqlTransaction&) = delete;
    void commit() {
        session_.commit();
        done_ = true;
    }
    // The last statements and the commit together (one round trip on PostgreSQL).
    std::vector<SqlResult> commitAfter(const std::vector<SqlStatement>& statements) {
        auto results = session_.runEach(statements, true);
        done_ = true;
        return results;
    }

  private:
    SqlSession& session_;
    bool done_ = false;
};

// Opens "postgresql://..." (or "postgres://...", or libpq's "keyword=value ...") through
// libpqxx, anything else as an SQLite file path.
bool isPostgresAddress(const std::string& where);
std::unique_ptr<SqlDatabase> openDatabase(const std::string& where);

} // namespace boards
