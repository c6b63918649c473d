// Statements sent together (`SqlSession::runEach`): their answers in order, a failure
// among them taking back the whole transaction and leaving the session fit for the next
// one, a read alone outside any transaction, and a commit sent with the last statements.
// The same cases on SQLite and on PostgreSQL, where they travel as one pipeline.
#include "BoardTesting.hpp"

#include "boards/server/BoardStore.hpp"

#include <gtest/gtest.h>

namespace {

using namespace boards;
using namespace boards::testing;

// Each test runs once per storage name, and since gtest builds a new fixture for every test, each
// run opens its own TestDatabase and session.
class SqlSessions : public ::testing::TestWithParam<std::string> {
  protected:
    // GTEST_SKIP returns from SetUp at once and gtest then leaves out the test body, so no test
    // meets the null `sql` and `session`.
    void SetUp() override {
        database_ = std::make_unique<TestDatabase>(GetParam());
        if (!database_->available()) {
            GTEST_SKIP() << "no PostgreSQL in this run (tests/boards/with-postgres provides one)";
        }
        // The tests create no tables themselves: a BoardStore is built and dropped on this
        // database before the session connects, so `players` is there to query.
        sql = openDatabase(database_->address);
        { BoardStore migrated(*sql); }
        session = sql->connect();
    }

    std::int64_t players() {
        return sqlInteger(session->query("SELECT COUNT(*) FROM players", {})[0][0]);
    }
    // Only the id varies and last_time starts at 0, so adding the same id twice is the way to make
    // a statement fail.
    static SqlStatement addPlayer(const std::string& id) {
        return {"INSERT INTO players (id, name, secret, last_time, registered_at)"
                " VALUES ($1, 'Ann', 'x', 0, 0)",
                {id}};
    }

    // Members are destroyed in reverse order: the session goes first, then the database it came
    // from, then the TestDatabase that gave the address.
    std::unique_ptr<TestDatabase> database_;
    std::unique_ptr<SqlDatabase> sql;
    std::unique_ptr<SqlSession> session;
};

TEST_P(SqlSessions, AnswerEachStatementInOrderWithItsRowsAndChanges) {
    SqlTransaction transaction(*session);
    const auto answers = session->runEach({
        addPlayer("p1"),
        addPlayer("p2"),
        {"UPDATE players SET last_time = $1 WHERE last_time < $1", {std::int64_t{7}}},
        {"SELECT id, last_time FROM players ORDER BY id", {}},
        {"UPDATE players SET last_time = $1 WHERE last_time < $1", {std::int64_t{7}}},
    });
    ASSERT_EQ(answers.size(), 5u);
    EXPECT_EQ(answers[0].changed, 1);
    EXPECT_EQ(answers[2].changed, 2);
    ASSERT_EQ(answers[3].rows.size(), 2u) << "a statement sees the ones before it";
    EXPECT_EQ(sqlText(answers[3].rows[1][0]), "p2");
    EXPECT_EQ(sqlInteger(answers[3].rows[1][1]), 7);
    // The first update raised both rows from 0 to 7; the same update now finds 7 < 7 false and
    // changes none.
    EXPECT_EQ(answers[4].changed, 0);
    transaction.commitAfter({addPlayer("p3")});
    EXPECT_EQ(players(), 3) << "read alone, outside a transaction, after the commit";
}

TEST_P(SqlSessions, AFailureAmongThemTakesBackTheTransactionAndTheSessionGoesOn) {
    for (const bool atTheCommit : {false, true}) {
        SCOPED_TRACE(atTheCommit ? "sent with the commit" : "sent before it");
        {
            // The inner block ends the transaction before the count below, which must read outside
            // it.
            SqlTransaction transaction(*session);
            // The second q1 fails between two good inserts, so neither the one before it nor the
            // one after may remain.
            const std::vector<SqlStatement> statements{addPlayer("q1"), addPlayer("q1"),
                                                       addPlayer("q2")};
            if (atTheCommit) {
                EXPECT_THROW(transaction.commitAfter(statements), SqlError);
            } else {
                EXPECT_THROW(session->runEach(statements), SqlError);
            }
        }
        EXPECT_EQ(players(), 0) << "nothing of the failed transaction stays";
        SqlTransaction next(*session);
        next.commitAfter({addPlayer("r1")});
        EXPECT_EQ(players(), 1) << "the same session commits the next one";
        // Both passes share one database: a leftover r1 would make the next pass count 1 where it
        // expects 0.
        session->query("DELETE FROM players", {});
    }
}

INSTANTIATE_TEST_SUITE_P(Storage, SqlSessions, ::testing::Values("sqlite", "postgres"),
                         [](const auto& info) {
                             // The suffix becomes part of the test's name; any value but "sqlite"
                             // is labelled Postgres.
                             return info.param == "sqlite" ? std::string("Sqlite")
                                                           : std::string("Postgres");
                         });

} // namespace
