/*
 * Fills a database with generated players and scores inside the database itself, one INSERT per
 * table, so no row crosses the connection. Rows and rank counts commit together; the upkeep
 * follows the commit.
 */
#include "SeedBoard.hpp"

#include "boards/server/BoardStore.hpp"
#include "boards/server/RankIndex.hpp"

#include <pqxx/pqxx>

namespace boards::testing {

void seedBoard(const std::string& address, const std::string& board, std::int64_t players) {
    auto database = boards::openDatabase(address);
    { boards::BoardStore migrated(*database); }
    // Needed beyond saving work: the recursive query yields its first row, 1, whatever the limit,
    // so 0 would still seed one player.
    if (players == 0) {
        return;
    }
    auto session = database->connect();
    boards::SqlTransaction transaction(*session);
    const std::string numbers = "WITH RECURSIVE n (i) AS (SELECT CAST(1 AS BIGINT) UNION ALL"
                                " SELECT i + 1 FROM n WHERE i < $1) ";
    session->execute("INSERT INTO players (id, name, secret, last_time, registered_at) " + numbers +
                         "SELECT 'seed-' || i, 'Seed', 'x', 0, 0 FROM n",
                     {players});
    // Player 1 scores 7920 and player 11 scores 710 (87109 % 86400 + 1). Scores repeat after
    // 86,400 players.
    session->execute("INSERT INTO best_scores (board, player, score, reached_at) " + numbers +
                         "SELECT $2, 'seed-' || i, 1 + (i * 7919) % 86400, i FROM n",
                     {players, board});
    session->execute("DELETE FROM rank_counts", {});
    const auto statements = boards::rankCountStatements();
    for (std::size_t i = 1; i < statements.size(); ++i) { // the table exists
        session->execute(statements[i], {});
    }
    transaction.commit();
    // As a board that grew over time would be: its log written back, its statistics known.
    if (address.rfind("postgres", 0) == 0) {
        // PostgreSQL refuses VACUUM inside a transaction block, hence a connection of its own and
        // `nontransaction`.
        pqxx::connection direct(address);
        pqxx::nontransaction(direct).exec("VACUUM ANALYZE");
        pqxx::nontransaction(direct).exec("CHECKPOINT");
    } else {
        session->query("PRAGMA wal_checkpoint(TRUNCATE)", {});
        session->execute("ANALYZE", {});
    }
}

struct Figures {
    double perSecond = 0;
    double p50Ms = 0;
    double p99Ms = 0;
    std::int64_t failed = 0;
};

} // namespace boards::testing
