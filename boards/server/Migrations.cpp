// Every version of the board schema, in order. A migration is only ever appended: a
// database at version N gets the migrations after N, in one transaction, on start. The
// statements run unchanged on SQLite and PostgreSQL.
#include "boards/server/Migrations.hpp"

#include "boards/server/RankIndex.hpp"

#include <vector>

namespace boards {

namespace {

struct Migration {
    int version;
    std::vector<std::string> statements;
};

const std::vector<Migration> migrations = {
    {1,
     {
         "CREATE TABLE players ("
         " id TEXT PRIMARY KEY,"
         " name TEXT NOT NULL,"
         " secret TEXT NOT NULL,"
         " last_time BIGINT NOT NULL," // the newest signed time stamp seen: older ones are replays
         " registered_at BIGINT NOT NULL)",
         "CREATE TABLE posts ("
         " player TEXT NOT NULL REFERENCES players (id),"
         " idempotency_key TEXT NOT NULL,"
         " board TEXT NOT NULL,"
         " score BIGINT NOT NULL,"
         " received_at BIGINT NOT NULL,"
         " PRIMARY KEY (player, idempotency_key))",
         "CREATE TABLE best_scores ("
         " board TEXT NOT NULL,"
         " player TEXT NOT NULL REFERENCES players (id),"
         " score BIGINT NOT NULL,"
         " reached_at BIGINT NOT NULL,"
         " PRIMARY KEY (board, player))",
         "CREATE INDEX best_scores_by_rank ON best_scores (board, score, reached_at)",
     }},
    // Ranks from counts rather than a count over the board; the board's own order in one
    // index, so the neighbours either side are a seek and a short scan.
    {2,
     [] {
         std::vector<std::string> statements = rankCountStatements();
         statements.push_back("DROP INDEX best_scores_by_rank");
         statements.push_back("CREATE INDEX best_scores_in_order"
                              " ON best_scores (board, score DESC, reached_at, player)");
         return statements;
     }()},
    {3,
     {
         // Runs posted with their replay, waiting for a verifier to play them again. Only a
         // verified one reaches posts and best_scores, through the store's post path.
         "CREATE TABLE run_checks ("
         " id TEXT PRIMARY KEY,"
         " player TEXT NOT NULL REFERENCES players (id),"
         " idempotency_key TEXT NOT NULL,"
         " board TEXT NOT NULL,"
         " claimed_score BIGINT NOT NULL,"
         " game_version TEXT NOT NULL,"
         " replay TEXT NOT NULL,"
         " state TEXT NOT NULL," // pending, verified, refused
         " reason TEXT NOT NULL,"
         " lease_owner TEXT NOT NULL,"
         " lease_until BIGINT NOT NULL," // a claim whose lease ran out is anyone's again
         " attempts BIGINT NOT NULL,"
         " received_at BIGINT NOT NULL,"
         " checked_at BIGINT NOT NULL,"
         " UNIQUE (player, idempotency_key))",
         "CREATE INDEX run_checks_waiting ON run_checks (state, lease_until, received_at)",
     }},
};

} // namespace

int applyMigrations(SqlSession& session) {
    SqlTransaction transaction(session);
    session.lockForMigration();
    session.execute("CREATE TABLE IF NOT EXISTS board_schema (version BIGINT PRIMARY KEY)", {});
    const auto rows = session.query("SELECT MAX(version) FROM board_schema", {});
    int version = rows.empty() || std::holds_alternative<std::nullptr_t>(rows[0][0])
                      ? 0
                      : static_cast<int>(sqlInteger(rows[0][0]));
    for (const Migration& migration : migrations) {
        if (migration.version <= version) {
            continue;
        }
        for (const std::string& statement : migration.statements) {
            session.execute(statement, {});
        }
        session.execute("INSERT INTO board_schema (version) VALUES ($1)",
                        {std::int64_t{migration.version}});
        version = migration.version;
    }
    transaction.commit();
    return version;
}

} // namespace boards
