// Runs posted over HTTP with verification on: 16 players each post 25 runs with their
// replay (a real 6 s survival run the game recorded through its controls) to a real
// server process on loopback, which stores each as pending and answers at once while
// its verifiers (1 or 4 threads, each check a child process of the game) play them
// again. Reported: posts answered per second and their latency, and runs checked per
// second from the first post until none is pending. On SQLite, and on PostgreSQL when
// HOVERBOARD_TEST_POSTGRES names one (make bench-run-posts starts one). Bounded: 400
// posts, at most 120 s of checks.
#include "BoardTesting.hpp"
#include "Percentile.hpp"

#include "app/services/leaderboard/BoardClient.hpp"
#include "engine/Json.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

namespace {

using namespace boards::testing;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// One identity and one posting thread per player, so 16 threads of 25 posts give the 400 in all.
constexpr int players = 16;
constexpr int postsEach = 25;
// Counted from the first post, so the time spent posting uses up part of it.
constexpr auto longestCheck = std::chrono::seconds(120);
constexpr const char* board = "board-survival-seconds";

// A file that cannot be opened reads as an empty string, which `measure` turns into an error for
// the replay.
std::string readWhole(const fs::path& path) {
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The run the game keeps when a script plays survival through the controls until caught.
const std::string& realRun() {
    // Recorded once per process and shared by every benchmark case. If the recording throws, the
    // static stays uninitialised and the next call tries again.
    static const std::string text = [] {
        const std::string data = temporaryFolder("run-post-record");
        runProgram({HOVERBOARD_PROGRAM, "--script",
                    std::string(REPLAY_SCENARIO_DIR) + "/survival_until_caught.scn", "--headless",
                    "--data-dir", data});
        std::string replay;
        // A missing folder throws here; an empty one leaves `replay` empty for the caller to
        // notice.
        for (const auto& entry : fs::directory_iterator(fs::path(data) / "replays" / "recent")) {
            replay = readWhole(entry.path());
        }
        fs::remove_all(data);
        return replay;
    }();
    return text;
}

std::string configWithVerifiers(const std::string& folder, int verifiers) {
    const std::string path = writeConfig(folder, 1e9, 1e9);
    std::string config = readWhole(path);
    // This text has to be in the config `writeConfig` makes: without it `find` gives npos and
    // `replace` throws out_of_range, which ends the case as skipped instead of measuring the wrong
    // number of verifiers.
    const std::string shipped = "verifiers = 1";
    config.replace(config.find(shipped), shipped.size(),
                   "verifiers = " + std::to_string(verifiers));
    // The unnamed stream closes at the end of this statement, so the file is complete before a
    // server is given its path.
    std::ofstream(path) << config;
    return path;
}

struct Figures {
    double postsPerSecond = 0;
    double p50Ms = 0;
    double p99Ms = 0;
    double checkedPerSecond = 0;
    // Posts not accepted, or accepted without a run id; these are not among the runs waited for.
    std::int64_t failedPosts = 0;
    std::int64_t refused = 0;
    std::int64_t leftPending = 0;
};

// Sets everything up before the clock starts, posts from all threads at once, then polls until the
// runs are settled or time is up. A failed set-up throws, and `BM_RunPosts` reports it.
Figures measure(const std::string& kind, int verifiers) {
    TestDatabase database(kind);
    if (!database.available()) {
        throw std::runtime_error("no PostgreSQL: run make bench-run-posts");
    }
    const std::string replay = realRun();
    if (replay.empty()) {
        throw std::runtime_error("the game recorded no run");
    }
    // The cast drops the fraction: a survival of 6.8 s is posted as 6.
    const std::int64_t score = static_cast<std::int64_t>(
        engine::Json::parse(replay).find("outcome")->find("survivalSeconds")->asNumber());
    // Declared after `database`, so it is destroyed first, while the database object still exists.
    ServerProcess server(database.address, configWithVerifiers(database.folder, verifiers));
    if (!server.running()) {
        throw std::runtime_error("the server did not start");
    }
    // Registered one after another before timing starts; thread t later posts as identities[t].
    std::vector<app::BoardIdentity> identities;
    for (int i = 0; i < players; ++i) {
        app::BoardClient client(server.address());
        std::string why;
        auto identity = client.registerPlayer("Rider " + std::to_string(i), why);
        if (!identity) {
            throw std::runtime_error("cannot register: " + why);
        }
        identities.push_back(*identity);
    }

    // Guards `latencies`, `runIds` and `firstWhy`, which the posting threads share; `failed` is
    // atomic and is counted without it.
    std::mutex mutex;
    std::vector<double> latencies;
    std::vector<std::string> runIds;
    std::atomic<std::int64_t> failed = 0;
    std::string firstWhy;
    const auto started = Clock::now();
    std::vector<std::thread> threads;
    for (int t = 0; t < players; ++t) {
        // `t` is copied because the loop goes on changing it. The rest is held by reference, which
        // the joins below keep valid.
        threads.emplace_back([&, t] {
            app::BoardClient client(server.address());
            // Kept per thread and merged once at the end, so no thread waits for the lock between
            // its timed posts.
            std::vector<double> mine;
            std::vector<std::string> ids;
            for (int i = 0; i < postsEach; ++i) {
                const auto before = Clock::now();
                const app::RunSendResult sent = client.postRun(
                    identities[t], board, score, "bench-run-" + std::to_string(i), replay);
                // Failed posts are timed too, so they count in the percentiles and in posts per
                // second.
                mine.push_back(
                    std::chrono::duration<double, std::milli>(Clock::now() - before).count());
                if (sent.sent.status == app::SendStatus::accepted && !sent.runId.empty()) {
                    ids.push_back(sent.runId);
                } else if (++failed == 1) {
                    // Only the thread whose increment gives 1 comes here, so `firstWhy` is written
                    // once.
                    std::lock_guard lock(mutex);
                    firstWhy = sent.sent.why;
                }
            }
            std::lock_guard lock(mutex);
            latencies.insert(latencies.end(), mine.begin(), mine.end());
            // Each thread's ids go in as one block in its own posting order, the blocks in the
            // order the threads finish.
            runIds.insert(runIds.end(), ids.begin(), ids.end());
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    const double postSeconds = std::chrono::duration<double>(Clock::now() - started).count();

    // Until none is pending: the runs checked first are the first posted.
    Figures figures;
    app::BoardClient watcher(server.address());
    std::size_t settled = 0;
    // Looks at one run at a time: runs that finish behind a pending one are counted as soon as it
    // settles, without a sleep between them. If the first takes 2 s and the next nine are done by
    // then, ten settle in quick succession.
    while (settled < runIds.size() && Clock::now() - started < longestCheck) {
        std::string why;
        const auto state = watcher.runState(runIds[settled], why);
        // A query that brings no state is treated like a pending run: wait 10 ms and ask again.
        // Any state but "pending" settles the run.
        if (state && state->state != "pending") {
            figures.refused += state->state == "refused" ? 1 : 0;
            ++settled;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    const double checkSeconds = std::chrono::duration<double>(Clock::now() - started).count();
    // `percentileOfSorted` indexes straight into the vector, so the order matters: of 400
    // latencies p50 is index 200 and p99 index 396, the fourth slowest.
    std::sort(latencies.begin(), latencies.end());
    auto percentile = [&](double share) { return bench::percentileOfSorted(latencies, share); };
    figures.postsPerSecond = static_cast<double>(latencies.size()) / postSeconds;
    figures.p50Ms = percentile(0.5);
    figures.p99Ms = percentile(0.99);
    figures.checkedPerSecond = static_cast<double>(settled) / checkSeconds;
    figures.failedPosts = failed.load();
    // `settled` stops at the size of `runIds`, so this unsigned subtraction cannot wrap; it is
    // above 0 only when time ran out.
    figures.leftPending = static_cast<std::int64_t>(runIds.size() - settled);
    if (figures.failedPosts > 0) {
        std::fprintf(stderr, "a post failed: %s\n", firstWhy.c_str());
    }
    return figures;
}

void BM_RunPosts(benchmark::State& state, const char* kind) {
    for (auto _ : state) {
        try {
            const Figures figures = measure(kind, static_cast<int>(state.range(0)));
            // Manual timing needs some value; the real results are the counters, so the reported
            // time of 1 s says nothing.
            state.SetIterationTime(1);
            state.counters["posts_per_second"] = figures.postsPerSecond;
            state.counters["post_p50_ms"] = figures.p50Ms;
            state.counters["post_p99_ms"] = figures.p99Ms;
            state.counters["checked_per_second"] = figures.checkedPerSecond;
            state.counters["failed_posts"] = static_cast<double>(figures.failedPosts);
            state.counters["refused"] = static_cast<double>(figures.refused);
            state.counters["left_pending"] = static_cast<double>(figures.leftPending);
        } catch (const std::exception& error) {
            // An exception skips this case with its message, for example when there is no
            // PostgreSQL, and the other cases still run.
            state.SkipWithError(error.what());
        }
    }
}
BENCHMARK_CAPTURE(BM_RunPosts, sqlite, "sqlite")
    ->ArgName("verifiers")
    ->Arg(1)
    ->Arg(4)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_RunPosts, postgres, "postgres")
    ->ArgName("verifiers")
    ->Arg(1)
    ->Arg(4)
    ->UseManualTime()
    ->Iterations(1);

} // namespace

BENCHMARK_MAIN();
