#pragma once
#include "boards/server/Sql.hpp"

namespace boards {

// A PostgreSQL database through libpqxx; each session is its own connection.
class PostgresDatabase : public SqlDatabase {
  public:
    explicit PostgresDatabase(std::string address) : address_(std::move(address)) {}
    std::unique_ptr<SqlSession> connect() override;
    std::string describe() const override;
    int writers() const override;

  private:
    std::string address_;
};

} // namespace boards
