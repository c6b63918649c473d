// The board's ranks from the rank counts against a plain count over a model of the board,
// on random boards with many equal scores, scores at the edges of the count buckets, bests
// replaced and taken off; the counts built by the migration for a board that already has
// players; and posts committed in groups from many threads, replays among them. The same
// tests on SQLite and on PostgreSQL (through tests/boards/with-postgres).
#include "BoardTesting.hpp"

#include "boards/server/BoardStore.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <thread>

namespace {

using namespace boards;
using namespace boards::testing;

// Ranks are checked on the first of these boards. The second holds rows that must not leak into
// its counts.
constexpr const char* lab = "board-lab-hard-wins";
constexpr const char* survival = "board-survival-seconds";

// Scores either side of the buckets' edges at several levels, and the extremes.
const std::vector<std::int64_t> edgeScores = {
    std::numeric_limits<std::int64_t>::min(),
    -(std::int64_t{1} << 28) - 1,
    -17,
    -16,
    -1,
    0,
    1,
    15,
    16,
    17,
    255,
    256,
    4095,
    4096,
    (std::int64_t{1} << 28) - 1,
    std::int64_t{1} << 28,
    (std::int64_t{1} << 32) + 5,
    std::numeric_limits<std::int64_t>::max() - 1,
    std::numeric_limits<std::int64_t>::max(),
};

// A player's best score and the moment it was set. Among equal scores the earlier moment comes
// first.
struct Held {
    std::int64_t score = 0;
    std::int64_t reachedAt = 0;
};

// A board as a plain list: what the store must answer.
class BoardModel {
  public:
    // Only a strictly higher score replaces the held one, so an equal score keeps its earlier
    // reachedAt and with it its place among the ties. After a 5 at time 10, another 5 at time 20
    // changes nothing, while a 6 at time 20 leaves {6, 20}.
    void post(const std::string& player, std::int64_t score, std::int64_t nowMs) {
        auto found = held_.find(player);
        if (found == held_.end() || score > found->second.score) {
            held_[player] = {score, nowMs};
        }
    }
    void remove(const std::string& player) { held_.erase(player); }
    bool has(const std::string& player) const { return held_.count(player) > 0; }
    std::int64_t best(const std::string& player) const { return held_.at(player).score; }
    // Equal scores share a rank, and the next lower score skips the places they take: scores 9, 5,
    // 5, 3 have the ranks 1, 2, 2, 4.
    std::int64_t rankOf(std::int64_t score) const {
        return 1 + std::count_if(held_.begin(), held_.end(),
                                 [&](const auto& entry) { return entry.second.score > score; });
    }
    // "rank player score" in the board's order.
    std::vector<std::string> ordered() const {
        std::vector<std::pair<std::string, Held>> rows(held_.begin(), held_.end());
        // The score is taken from b on the left and from a on the right, which reverses that one
        // key: highest score first, then the earliest reachedAt, then the smallest id. Ids are
        // unique here, so no two rows compare equal and the expected list has a single possible
        // order.
        std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
            return std::tie(b.second.score, a.second.reachedAt, a.first) <
                   std::tie(a.second.score, b.second.reachedAt, b.first);
        });
        std::vector<std::string> shown;
        for (const auto& [player, held] : rows) {
            // The rank comes from rankOf and not from the position in the list, so tied rows show
            // the same number although the sort has put them in a fixed order.
            shown.push_back(line(rankOf(held.score), player, held.score));
        }
        return shown;
    }
    // The model's rows and the store's go through this one format, so a mismatch in rank, id,
    // score or order shows up as a plain difference between strings.
    static std::string line(std::int64_t rank, const std::string& player, std::int64_t score) {
        return std::to_string(rank) + " " + player + " " + std::to_string(score);
    }

  private:
    std::map<std::string, Held> held_;
};

std::vector<std::string> lines(const std::vector<BoardEntry>& entries) {
    std::vector<std::string> shown;
    for (const BoardEntry& entry : entries) {
        shown.push_back(BoardModel::line(entry.rank, entry.player, entry.score));
    }
    return shown;
}

class BoardRanks : public ::testing::TestWithParam<std::string> {
  protected:
    // After a skip here GoogleTest does not run the test body, so the tests can use store without
    // checking it, although sql and store are still null at that point.
    void SetUp() override {
        database_ = std::make_unique<TestDatabase>(GetParam());
        if (!database_->available()) {
            GTEST_SKIP() << "no PostgreSQL in this run (tests/boards/with-postgres provides one)";
        }
        sql = openDatabase(database_->address);
        store = std::make_unique<BoardStore>(*sql);
    }

    // Every standing, every neighbourhood and the top against the model.
    void expectBoardMatches(const BoardModel& model, const std::vector<std::string>& players,
                            const std::string& when) {
        const std::vector<std::string> ordered = model.ordered();
        const int around = 3;
        for (const std::string& player : players) {
            const std::optional<BoardEntry> standing = store->standing(lab, player);
            // An ASSERT in this helper leaves the helper, not the test that called it. Past this
            // one, a standing means the model has the player too, so best() below cannot throw and
            // the search in the ordered rows finds a line.
            ASSERT_EQ(standing.has_value(), model.has(player)) << when << " " << player;
            if (!standing) {
                EXPECT_TRUE(store->around(lab, player, around).empty());
                const BoardView view = store->view(lab, player, 12, around);
                EXPECT_FALSE(view.standing.has_value()) << when << " " << player;
                EXPECT_TRUE(view.around.empty()) << when << " " << player;
                continue;
            }
            EXPECT_EQ(standing->score, model.best(player)) << when;
            EXPECT_EQ(standing->rank, model.rankOf(standing->score)) << when << " " << player;
            // The spaces on both sides keep an id from matching inside a longer one, as p1 would
            // in p10. They also rule out the rank, which has no space before it, and the score,
            // which has none after it.
            const auto at = std::find_if(ordered.begin(), ordered.end(), [&](const auto& shown) {
                return shown.find(" " + player + " ") != std::string::npos;
            });
            // Both ends are clamped, because moving an iterator outside the vector is undefined.
            // The range holds up to three rows above, the player's own and up to three below: at
            // index 1 of ten rows it covers indexes 0 to 4, and at index 9 it covers 6 to 9.
            const auto from = at - std::min<std::ptrdiff_t>(around, at - ordered.begin());
            const auto to = at + std::min<std::ptrdiff_t>(around + 1, ordered.end() - at);
            EXPECT_EQ(lines(store->around(lab, player, around)), std::vector<std::string>(from, to))
                << when << " around " << player;
            // The server's read: the same rows, sent together.
            const BoardView view = store->view(lab, player, 12, around);
            ASSERT_TRUE(view.standing.has_value()) << when << " " << player;
            EXPECT_EQ(view.standing->rank, standing->rank) << when << " " << player;
            EXPECT_EQ(lines(view.around), std::vector<std::string>(from, to))
                << when << " the view around " << player;
            EXPECT_EQ(lines(view.top), lines(store->top(lab, 12))) << when;
        }
        // A board with fewer than 12 rows is compared whole; without the minimum the end iterator
        // would pass the vector's end.
        const std::size_t shownTop = std::min<std::size_t>(12, ordered.size());
        EXPECT_EQ(lines(store->top(lab, 12)),
                  std::vector<std::string>(ordered.begin(), ordered.begin() + shownTop))
            << when;
    }

    // Members are destroyed in reverse order: the store goes before the connection it was built
    // on, and the connection before the database.
    std::unique_ptr<TestDatabase> database_;
    std::unique_ptr<SqlDatabase> sql;
    std::unique_ptr<BoardStore> store;
};

TEST_P(BoardRanks, RanksEqualACountOfTheBoardThroughPostsReplacementsAndRemovals) {
    // The seed is fixed and pick takes a plain remainder, so the same sequence of players, kinds
    // and scores is drawn on each run and for both storages.
    std::mt19937_64 random(20270105);
    std::vector<std::string> players;
    for (int i = 0; i < 40; ++i) {
        players.push_back(store->registerPlayer("Rider " + std::to_string(i), 0).player);
    }
    BoardModel model;
    std::int64_t now = 1'000;
    // One counter serves all the players, so the stamps of any one player still rise strictly,
    // with gaps where others posted.
    std::int64_t stamp = 1;
    auto pick = [&](std::size_t count) { return static_cast<std::size_t>(random() % count); };
    for (int round = 0; round < 6; ++round) {
        for (int step = 0; step < 60; ++step) {
            const std::string& player = players[pick(players.size())];
            // One step in ten removes a best (0), six post a score from 1 to 6 (1 to 6), and three
            // post an edge score (7 to 9).
            const std::size_t kind = pick(10);
            if (kind == 0) {
                // The model must be asked before it is changed: removeBest has to report whether
                // there was a best to take off, including false for a player who had none.
                EXPECT_EQ(store->removeBest(lab, player), model.has(player));
                model.remove(player);
                continue;
            }
            // Mostly a few small scores, so many players share one; some at bucket edges.
            const std::int64_t score = kind < 7 ? static_cast<std::int64_t>(1 + pick(6))
                                                : edgeScores[pick(edgeScores.size())];
            if (pick(3) != 0) {
                ++now; // otherwise the same moment as the post before: the id decides
            }
            // Values in braces are evaluated from left to right, so the key is built from the
            // stamp already raised: the first post has stamp 2 and key-2.
            const PostOutcome outcome =
                store->post({player, ++stamp, lab, score, "key-" + std::to_string(stamp)}, now);
            ASSERT_EQ(outcome.result, PostResult::stored);
            model.post(player, score, now);
            // The answer carries the player's best after the post, which need not be the score
            // just sent: a 2 from a player who holds 5 is stored, yet best stays 5 and the rank is
            // that of 5.
            EXPECT_EQ(outcome.best, model.best(player));
            EXPECT_EQ(outcome.rank, model.rankOf(model.best(player)));
        }
        expectBoardMatches(model, players, "round " + std::to_string(round));
    }
    // Another board's players are not counted on this one.
    store->post({players[0], ++stamp, survival, 1, "key-other-board"}, ++now);
    expectBoardMatches(model, players, "after a post elsewhere");
}

// The older database holds best scores but no rank counts, so the ranks checked here depend on
// what the store builds when it is opened on that data.
TEST_P(BoardRanks, TheMigrationCountsABoardThatAlreadyHasPlayers) {
    // A database as the first schema left it, written directly, with bests on two boards.
    store.reset();
    TestDatabase older(GetParam());
    auto olderSql = openDatabase(older.address);
    BoardModel model;
    std::vector<std::string> players;
    {
        // The inner scope ends the transaction and its session before the store opens the same
        // database.
        auto session = olderSql->connect();
        SqlTransaction transaction(*session);
        for (const char* statement : {
                 "CREATE TABLE board_schema (version BIGINT PRIMARY KEY)",
                 "INSERT INTO board_schema (version) VALUES (1)",
                 "CREATE TABLE players (id TEXT PRIMARY KEY, name TEXT NOT NULL, secret TEXT NOT"
                 " NULL, last_time BIGINT NOT NULL, registered_at BIGINT NOT NULL)",
                 "CREATE TABLE posts (player TEXT NOT NULL REFERENCES players (id),"
                 " idempotency_key TEXT NOT NULL, board TEXT NOT NULL, score BIGINT NOT NULL,"
                 " received_at BIGINT NOT NULL, PRIMARY KEY (player, idempotency_key))",
                 "CREATE TABLE best_scores (board TEXT NOT NULL, player TEXT NOT NULL REFERENCES"
                 " players (id), score BIGINT NOT NULL, reached_at BIGINT NOT NULL,"
                 " PRIMARY KEY (board, player))",
                 "CREATE INDEX best_scores_by_rank ON best_scores (board, score, reached_at)",
             }) {
            session->execute(statement, {});
        }
        // The first 19 players take the edge scores in turn and the other 11 take 0 to 3, so small
        // scores are shared. Ids run from p100 to p129, all of one length, which makes their text
        // order the numeric one. Four players hold 0, in the order p124, p128, p105, p120: the
        // first two differ in time, the last two tie at time 2 and the id decides.
        for (std::size_t i = 0; i < 30; ++i) {
            std::string player = "p";
            player += std::to_string(100 + i);
            const std::int64_t score =
                i < edgeScores.size() ? edgeScores[i] : static_cast<std::int64_t>(i % 4);
            players.push_back(player);
            session->execute(
                "INSERT INTO players VALUES ($1, $2, $3, $4, $5)",
                {player, player, std::string("secret"), std::int64_t{0}, std::int64_t{0}});
            // Both boards get the same rows, so counts that mixed the boards would give wrong
            // ranks on the first.
            for (const char* board : {lab, survival}) {
                session->execute("INSERT INTO best_scores VALUES ($1, $2, $3, $4)",
                                 {std::string(board), player, score, std::int64_t(i % 3)});
            }
            model.post(player, score, static_cast<std::int64_t>(i % 3));
        }
        transaction.commit();
    }
    store = std::make_unique<BoardStore>(*olderSql);
    EXPECT_GE(store->schemaVersion(), 2);
    expectBoardMatches(model, players, "after the migration");
    // And the counts go on from there.
    store->post({players[5], 1, lab, 1'000'000, "key-after-migration"}, 10);
    model.post(players[5], 1'000'000, 10);
    expectBoardMatches(model, players, "a post after the migration");
    // The fixture's store now stands on olderSql, a local that is destroyed before the fixture's
    // members are.
    store.reset(); // before `older` goes
}

// Each thread posts for its own player, so stamps rise per player with no agreement between
// threads, while the board and the store are shared by all of them.
TEST_P(BoardRanks, PostsCommittedTogetherFromManyThreadsKeepEveryRuleAndRank) {
    constexpr int threads = 12;
    constexpr int postsEach = 25;
    std::vector<std::string> players;
    for (int i = 0; i < threads; ++i) {
        players.push_back(store->registerPlayer("Rider " + std::to_string(i), 0).player);
    }
    std::vector<std::thread> running;
    std::atomic<int> wrong = 0;
    for (int t = 0; t < threads; ++t) {
        running.emplace_back([&, t] {
            std::int64_t stamp = 0;
            for (int i = 0; i < postsEach; ++i) {
                // Over 25 posts this passes through every value from 0 to 10, since 3 and 11 have
                // no common factor. All twelve players therefore end with a best of 10 at time 5:
                // they share rank 1 and only the id orders them.
                const std::int64_t score = (t * 7 + i * 3) % 11;
                const std::string key = "key-" + std::to_string(t) + "-" + std::to_string(i);
                // In the first pass the four requests carry the stamps 1, 1, 2 and 3. A wrongly
                // accepted replay would show on the board as 99, and a wrongly accepted reused key
                // as 11 when the score was 10.
                const PostOutcome stored = store->post({players[t], ++stamp, lab, score, key}, 5);
                // The same stamp again under a new key, an old retry, and a reused key: each
                // refused or counted once, whichever posts share its commit.
                const PostOutcome replayed =
                    store->post({players[t], stamp, lab, 99, key + "-again"}, 5);
                const PostOutcome retried = store->post({players[t], ++stamp, lab, score, key}, 5);
                const PostOutcome reused =
                    store->post({players[t], ++stamp, lab, score + 1, key}, 5);
                if (stored.result != PostResult::stored ||
                    replayed.result != PostResult::replayed ||
                    retried.result != PostResult::duplicate ||
                    reused.result != PostResult::keyReused) {
                    ++wrong;
                }
            }
        });
    }
    for (std::thread& thread : running) {
        thread.join();
    }
    EXPECT_EQ(wrong.load(), 0);
    BoardModel model;
    for (int t = 0; t < threads; ++t) {
        // The refused replay came under a key of its own, so a count of exactly 25 shows that this
        // key was not kept either.
        EXPECT_EQ(store->acceptedKeys(players[t]).size(), static_cast<std::size_t>(postsEach));
        for (int i = 0; i < postsEach; ++i) {
            model.post(players[t], (t * 7 + i * 3) % 11, 5);
        }
    }
    expectBoardMatches(model, players, "after the threads");
}

INSTANTIATE_TEST_SUITE_P(Storage, BoardRanks, ::testing::Values("sqlite", "postgres"),
                         [](const auto& info) {
                             return info.param == "sqlite" ? std::string("Sqlite")
                                                           : std::string("Postgres");
                         });

} // namespace
