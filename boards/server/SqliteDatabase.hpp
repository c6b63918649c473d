#pragma once
#include "boards/server/Sql.hpp"

namespace boards {

// An SQLite file in WAL mode; each session is its own connection, so readers never wait
// for the writer. Commits are synchronous: an acknowledged post survives a crash.
class SqliteDatabase : public SqlDatabase {
  public:
    explicit SqliteDatabase(std::string path) : path_(std::move(path)) {}
    std::unique_ptr<SqlSession> connect() override;
    std::string describe() const override { return "SQLite " + path_; }

  private:
    std::string path_;
};

} // namespace boards
