// The reference for the board server's posts: the database alone doing the writes of the
// same posts at the same durability, with no server, no HTTP and no grouping. 32 threads,
// each a player of its own posting rising scores, each post one transaction of the
// statements a post runs (the key, the replay stamp, the best, its rank counts and the
// rank), on SQLite (WAL, synchronous = FULL) or on the PostgreSQL that
// HOVERBOARD_TEST_POSTGRES names. Prints posts a second.
// With "reads", the same 32 threads read the board as the game does (the top 10, the
// standing and 2 neighbours either side) through the board store, with no HTTP.
//   board_database_alone sqlite|postgres [PLAYERS_ON_THE_BOARD] [reads]
#include "BoardTesting.hpp"
#include "Percentile.hpp"
#include "SeedBoard.hpp"

#include "boards/server/BoardStore.hpp"
#include "boards/server/RankIndex.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace boards;
using Clock = std::chrono::steady_clock;

constexpr int clientThreads = 32;
constexpr int postsPerThread = 400;
constexpr auto longestRun = std::chrono::seconds(10);
constexpr std::int64_t loadScores = 40'000;
const std::string board = "board-survival-seconds";

void postOnce(SqlSession& session, const std::string& player, std::int64_t stamp,
              std::int64_t score, const std::string& key) {
    SqlTransaction transaction(session);
    session.execute("INSERT INTO posts (player, idempotency_key, board, score, received_at)"
                    " VALUES ($1, $2, $3, $4, $5) ON CONFLICT (player, idempotency_key) DO NOTHING",
                    {player, key, board, score, stamp});
    session.execute("UPDATE players SET last_time = $1 WHERE id = $2 AND last_time < $1",
                    {stamp, player});
    const auto before = session.query(
        "SELECT score FROM best_scores WHERE board = $1 AND player = $2", {board, player});
    const std::optional<std::int64_t> earlier =
        before.empty() ? std::nullopt : std::optional(sqlInteger(before[0][0]));
    std::int64_t best = score;
    if (!earlier || score > *earlier) {
        session.execute("INSERT INTO best_scores (board, player, score, reached_at)"
                        " VALUES ($1, $2, $3, $4) ON CONFLICT (board, player) DO UPDATE"
                        " SET score = excluded.score, reached_at = excluded.reached_at",
                        {board, player, score, stamp});
        RankChanges changes;
        changes.move(board, earlier, score);
        changes.apply(session);
    } else {
        best = *earlier;
    }
    rankOfScore(session, board, best);
    transaction.commit();
}

} // namespace

int main(int argc, char** argv) {
    const std::string kind = argc > 1 ? argv[1] : "sqlite";
    testing::TestDatabase database(kind);
    if (!database.available()) {
        std::fprintf(stderr, "no PostgreSQL: run through tests/boards/with-postgres --durable\n");
        return 1;
    }
    const std::int64_t seeded = argc > 2 ? std::stoll(argv[2]) : 0;
    testing::seedBoard(database.address, board, seeded);
    auto sql = openDatabase(database.address);
    std::vector<std::string> players;
    {
        BoardStore schema(*sql); // the same tables and indexes
        for (int i = 0; i < clientThreads; ++i) {
            players.push_back(schema.registerPlayer("Rider " + std::to_string(i), 0).player);
            // In the middle of the board, as in the server's bench.
            schema.post({players.back(), 1, board, loadScores + i, "seed-key"}, 0);
        }
    }
    std::atomic<std::int64_t> done = 0;
    std::atomic<std::int64_t> failed = 0;
    const bool reads = argc > 3 && std::string(argv[3]) == "reads";
    std::unique_ptr<BoardStore> store;
    if (reads) {
        store = std::make_unique<BoardStore>(*sql);
    }
    std::mutex mutex;
    std::vector<double> latencies;
    const auto started = Clock::now();
    std::vector<std::thread> threads;
    for (int t = 0; t < clientThreads; ++t) {
        threads.emplace_back([&, t] {
            auto session = sql->connect();
            std::vector<double> mine;
            for (int i = 0; i < postsPerThread && Clock::now() < started + longestRun; ++i) {
                const auto before = Clock::now();
                try {
                    if (reads) {
                        // The game's read through the store's own statements: no HTTP.
                        store->view(board, players[t], 10, 2);
                    } else {
                        postOnce(*session, players[t], i + 2, loadScores + 100 + i,
                                 "load-key-" + std::to_string(i));
                    }
                    ++done;
                } catch (const std::exception&) {
                    ++failed;
                    session = sql->connect();
                }
                mine.push_back(
                    std::chrono::duration<double, std::milli>(Clock::now() - before).count());
            }
            std::lock_guard lock(mutex);
            latencies.insert(latencies.end(), mine.begin(), mine.end());
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    std::sort(latencies.begin(), latencies.end());
    auto percentile = [&](double share) { return bench::percentileOfSorted(latencies, share); };
    std::printf("%s alone, %lld players: %.0f %s/s (%lld, %lld failed, %.2f s), p50 %.2f ms,"
                " p99 %.2f ms\n",
                kind.c_str(), static_cast<long long>(seeded),
                static_cast<double>(done.load()) / seconds, reads ? "reads" : "posts",
                static_cast<long long>(done.load()), static_cast<long long>(failed.load()), seconds,
                percentile(0.5), percentile(0.99));
    return 0;
}
