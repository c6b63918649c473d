#pragma once
#include "boards/server/Sql.hpp"

#include <mutex>

namespace boards {

// An SQLite file in WAL mode; each session is its own connection, so readers never wait
// for the writer. Commits are synchronous: an acknowledged post survives a crash. The
// writers of one process take turns on a mutex, in order, rather than in SQLite's busy
// loop, which lets an unlucky one wait for seconds.
class SqliteDatabase : public SqlDatabase {
  public:
    explicit SqliteDatabase(std::string path)
        : path_(std::move(path)), writer_(std::make_shared<std::mutex>()) {}
    std::unique_ptr<SqlSession> connect() override;
    std::string describe() const override { return "SQLite " + path_; }

  private:
    std::string path_;
    std::shared_ptr<std::mutex> writer_;
};

} // namespace boards
