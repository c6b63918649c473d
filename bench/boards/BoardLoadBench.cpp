// The board server under load on this machine, over loopback only: score posts and board
// reads (the top, the player's standing and neighbours: the game's read) per second and
// their latency, on boards of 0, 10,000 and 1,000,000 players (10,000,000 with
// HOVERBOARD_BENCH_HUGE set: make bench-boards-huge), with 1, 4 and 16 server processes
// sharing one PostgreSQL (when HOVERBOARD_TEST_POSTGRES names one: run through
// bench/boards/run.sh), and one process on SQLite. Each run is bounded in requests and
// in time; the seeding of a board is not timed.
#include "BoardTesting.hpp"
#include "Percentile.hpp"

#include "SeedBoard.hpp"
#include "app/services/leaderboard/BoardClient.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

namespace {

using namespace boards::testing;
using Clock = std::chrono::steady_clock;

constexpr int manyClients = 32; // one alone gives the latency of a read on a quiet server
constexpr int requestsPerThread = 400;
constexpr auto longestRun = std::chrono::seconds(10);
constexpr const char* board = "board-survival-seconds";
constexpr std::int64_t hugeBoard = 10'000'000;

enum class Load { posts, reads };

// The load's players sit in the middle of the board, and their posts raise their bests.
constexpr std::int64_t loadScores = 40'000;

// Rate and percentiles cover failed requests as well as successful ones, so they are read together
// with `failed`.
struct Figures {
    double perSecond = 0;
    double p50Ms = 0;
    double p99Ms = 0;
    std::int64_t failed = 0;
};

Figures burst(const std::vector<std::string>& addresses, const std::string& caFile, Load load,
              int clientThreads = manyClients);
std::string withWorkers(const std::string& path, int workers);

// The servers, their players and one bounded burst of requests spread over them.
Figures measure(const std::string& kind, int servers, Load load, std::int64_t seeded,
                int clientThreads) {
    // A board of ten million takes minutes to seed: it is seeded once for every run of
    // the process on that size and database (each run adds its 32 players, a few
    // hundred-thousandths of it). Smaller boards are made anew for each run.
    static std::map<std::pair<std::string, std::int64_t>, std::unique_ptr<TestDatabase>> kept;
    std::unique_ptr<TestDatabase> fresh;
    TestDatabase* chosen = nullptr;
    if (seeded >= hugeBoard) {
        auto& slot = kept[{kind, seeded}];
        if (!slot) {
            slot = std::make_unique<TestDatabase>(kind);
            if (slot->available()) {
                seedBoard(slot->address, board, seeded);
            }
        }
        chosen = slot.get();
    } else {
        fresh = std::make_unique<TestDatabase>(kind);
        chosen = fresh.get();
        if (chosen->available()) {
            seedBoard(chosen->address, board, seeded);
        }
    }
    TestDatabase& database = *chosen;
    if (!database.available()) {
        throw std::runtime_error("no PostgreSQL: run bench/boards/run.sh");
    }
    std::string config = writeConfig(database.folder, 1e9, 1e9);
    if (const char* workers = std::getenv("HOVERBOARD_BENCH_WORKERS")) {
        config = withWorkers(config, std::atoi(workers));
    }
    std::vector<std::unique_ptr<ServerProcess>> processes;
    std::vector<std::string> addresses;
    for (int i = 0; i < servers; ++i) {
        processes.push_back(std::make_unique<ServerProcess>(database.address, config));
        if (!processes.back()->running()) {
            throw std::runtime_error("a server did not start");
        }
        addresses.push_back(processes.back()->address());
    }
    return burst(addresses, "", load, clientThreads);
}

// The same settings with another number of request threads (the server's `workers`).
std::string withWorkers(const std::string& path, int workers) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    std::string config = text.str();
    const auto at = config.find("workers = ");
    config.replace(at, config.find('\n', at) - at,
                   std::string("workers = ") + std::to_string(workers));
    std::ofstream(path) << config;
    return path;
}

app::BoardClientLimits withAuthorities(const std::string& caFile) {
    app::BoardClientLimits limits;
    limits.certificateFile = caFile;
    return limits;
}

Figures burst(const std::vector<std::string>& addresses, const std::string& caFile, Load load,
              int clientThreads) {
    const std::size_t servers = addresses.size();
    // Each thread posts as a player of its own, to a server of its own.
    std::vector<app::BoardIdentity> players;
    for (int i = 0; i < clientThreads; ++i) {
        app::BoardClient client(addresses[i % servers], withAuthorities(caFile));
        std::string why;
        auto identity = client.registerPlayer("Rider " + std::to_string(i), why);
        if (!identity) {
            throw std::runtime_error("cannot register: " + why);
        }
        // Something on the board to read.
        client.post(*identity, board, loadScores + i, "seed-key-" + std::to_string(i));
        players.push_back(*identity);
    }

    std::mutex mutex;
    std::vector<double> latencies;
    std::atomic<std::int64_t> failed = 0;
    const auto started = Clock::now();
    const auto until = started + longestRun;
    std::vector<std::thread> threads;
    for (int t = 0; t < clientThreads; ++t) {
        threads.emplace_back([&, t] {
            app::BoardClient client(addresses[t % servers], withAuthorities(caFile));
            std::vector<double> mine;
            std::string why;
            for (int i = 0; i < requestsPerThread && Clock::now() < until; ++i) {
                const auto before = Clock::now();
                bool ok = false;
                if (load == Load::posts) {
                    ok = client
                             .post(players[t], board, loadScores + 100 + i,
                                   "load-key-" + std::to_string(i))
                             .status == app::SendStatus::accepted;
                } else {
                    ok = client.read(board, players[t].player, 10, 2, why).has_value();
                }
                mine.push_back(
                    std::chrono::duration<double, std::milli>(Clock::now() - before).count());
                failed += ok ? 0 : 1;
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
    return {static_cast<double>(latencies.size()) / seconds, percentile(0.5), percentile(0.99),
            failed.load()};
}

void record(benchmark::State& state, const std::function<Figures()>& measured) {
    for (auto _ : state) {
        try {
            const Figures figures = measured();
            state.SetIterationTime(1);
            state.counters["per_second"] = figures.perSecond;
            state.counters["p50_ms"] = figures.p50Ms;
            state.counters["p99_ms"] = figures.p99Ms;
            state.counters["failed"] = static_cast<double>(figures.failed);
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
        }
    }
}

void run(benchmark::State& state, const std::string& kind, int servers, Load load) {
    record(state, [&] {
        return measure(kind, servers, load, state.range(0), static_cast<int>(state.range(1)));
    });
}

// Through a proxy that tests/boards/proxy.py started (nginx with TLS in front of the
// servers): the same bursts, each request a new TLS connection as the game makes them.
void BM_ProxiedPosts(benchmark::State& state) {
    record(state, [] {
        return burst({std::getenv("HOVERBOARD_TEST_BOARDS_SERVER")},
                     std::getenv("HOVERBOARD_TEST_BOARDS_CA"), Load::posts);
    });
}
void BM_ProxiedReads(benchmark::State& state) {
    record(state, [] {
        return burst({std::getenv("HOVERBOARD_TEST_BOARDS_SERVER")},
                     std::getenv("HOVERBOARD_TEST_BOARDS_CA"), Load::reads);
    });
}

void BM_PostgresPosts(benchmark::State& state) {
    run(state, "postgres", static_cast<int>(state.range(2)), Load::posts);
}
void BM_PostgresReads(benchmark::State& state) {
    run(state, "postgres", static_cast<int>(state.range(2)), Load::reads);
}
void BM_SqlitePosts(benchmark::State& state) {
    run(state, "sqlite", 1, Load::posts);
}
void BM_SqliteReads(benchmark::State& state) {
    run(state, "sqlite", 1, Load::reads);
}

std::vector<std::int64_t> boardSizes() {
    if (std::getenv("HOVERBOARD_BENCH_HUGE") != nullptr) {
        return {10'000'000};
    }
    return {0, 10'000, 1'000'000};
}

const bool registered = [] {
    for (const std::int64_t players : boardSizes()) {
        for (auto* bench : {benchmark::RegisterBenchmark("BM_SqlitePosts", BM_SqlitePosts),
                            benchmark::RegisterBenchmark("BM_SqliteReads", BM_SqliteReads)}) {
            bench->ArgNames({"players", "clients"})
                ->Args({players, 1})
                ->Args({players, manyClients})
                ->Iterations(1)
                ->UseManualTime()
                ->Unit(benchmark::kSecond);
        }
        // Only with a PostgreSQL to run against.
        if (std::getenv("HOVERBOARD_TEST_POSTGRES") == nullptr) {
            continue;
        }
        for (auto* bench : {benchmark::RegisterBenchmark("BM_PostgresPosts", BM_PostgresPosts),
                            benchmark::RegisterBenchmark("BM_PostgresReads", BM_PostgresReads)}) {
            bench->ArgNames({"players", "clients", "servers"})
                ->Args({players, 1, 1})
                ->Args({players, manyClients, 1})
                ->Args({players, manyClients, 4})
                ->Iterations(1)
                ->UseManualTime()
                ->Unit(benchmark::kSecond);
        }
    }
    return true;
}();

const bool proxiedRegistered = [] {
    if (std::getenv("HOVERBOARD_TEST_BOARDS_SERVER") == nullptr ||
        std::getenv("HOVERBOARD_TEST_BOARDS_CA") == nullptr) {
        return false;
    }
    for (auto* bench : {benchmark::RegisterBenchmark("BM_ProxiedPosts", BM_ProxiedPosts),
                        benchmark::RegisterBenchmark("BM_ProxiedReads", BM_ProxiedReads)}) {
        bench->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
    }
    return true;
}();

} // namespace

BENCHMARK_MAIN();
