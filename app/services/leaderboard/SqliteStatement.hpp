/*
 * Carries one SQLite statement through its life: prepare in the constructor, chain bind() calls,
 * step(), then read the current row's columns. Bind indexes start at 1, column indexes at 0.
 */
#pragma once
// One prepared SQLite statement with bound values, finalised whatever happens. A
// statement that cannot be prepared is not ready, and its steps answer SQLITE_ERROR.
#include <cstdint>
#include <sqlite3.h>
#include <string>

namespace app {

class SqliteStatement {
  public:
    SqliteStatement(sqlite3* database, const char* sql) {
        if (database == nullptr ||
            sqlite3_prepare_v2(database, sql, -1, &statement_, nullptr) != SQLITE_OK) {
            statement_ = nullptr;
        }
    }
    // Finalising a null statement does nothing, so a failed prepare needs no special case.
    ~SqliteStatement() { sqlite3_finalize(statement_); }
    // A copy would share the handle and finalise it twice.
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool ready() const { return statement_ != nullptr; }
    SqliteStatement& bind(int index, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite copy the text before returning, so a temporary string may
        // be bound.
        sqlite3_bind_text(statement_, index, text.c_str(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
        return *this;
    }
    SqliteStatement& bind(int index, std::int64_t value) {
        sqlite3_bind_int64(statement_, index, value);
        return *this;
    }
    int step() { return statement_ == nullptr ? SQLITE_ERROR : sqlite3_step(statement_); }
    std::int64_t integer(int column) const { return sqlite3_column_int64(statement_, column); }
    // SQL NULL reads as an empty string; isNull() tells the two apart. The text is copied out
    // because SQLite's pointer lasts only until the next step.
    std::string text(int column) const {
        const unsigned char* value = sqlite3_column_text(statement_, column);
        return value == nullptr ? std::string() : reinterpret_cast<const char*>(value);
    }
    bool isNull(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }

  private:
    sqlite3_stmt* statement_ = nullptr;
};

} // namespace app
