#pragma once
#include "boards/server/Sql.hpp"

namespace boards {

// A PostgreSQL database through libpq; each session is its own connection. Of its
// address only the host, port and database name are ever shown: the address is read
// with libpq's own parser once, here, and one it cannot read is refused without being
// repeated (it may hold a password). libpq's error texts are shown with the user and
// password taken out.
class PostgresDatabase : public SqlDatabase {
  public:
    explicit PostgresDatabase(std::string address); // throws SqlError for an unreadable one
    std::unique_ptr<SqlSession> connect() override;
    std::string describe() const override;
    int writers() const override;
    std::string withoutSecrets(std::string message) const;

  private:
    std::string address_;
    std::string host_;
    std::string port_;
    std::string name_;
    std::string user_;
    std::string password_;
};

} // namespace boards
