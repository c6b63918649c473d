// Runs posted with their replay: pending until a verifier has played them again, ranked
// only when verified, each counted once however many verifiers there are and whichever
// of them dies mid-check. On SQLite, and on PostgreSQL under tests/boards/with-postgres.
#include "BoardTesting.hpp"

#include "app/services/DesktopServices.hpp"
#include "app/services/leaderboard/BoardClient.hpp"
#include "app/services/leaderboard/LeaderboardScreen.hpp"
#include "boards/protocol/Signature.hpp"
#include "boards/server/BoardStore.hpp"
#include "boards/server/RunChecks.hpp"
#include "boards/server/RunVerifier.hpp"
#include "engine/Json.hpp"
#include "engine/Log.hpp"
#include "engine/Settings.hpp"
#include "support/RecordingCanvas.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace boards;
using namespace boards::testing;
using engine::Json;
namespace fs = std::filesystem;

// Runs on this board score whole seconds survived. It takes a score only together with a replay: a
// plain post to it gets 422 with `needs-replay`.
constexpr const char* survival = "board-survival-seconds";
// Each verified post here adds a win to the player's total, so one win counted twice would show as
// 2. The survival board keeps the best score instead.
constexpr const char* labWins = "board-lab-hard-wins";

// A path that cannot be opened gives an empty string rather than an error, so a missing file shows
// up only where the text is used.
std::string readWhole(const fs::path& path) {
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A survival run the game records as it plays it through the controls, made once.
const std::string& realRun() {
    // The static is filled on the first call, so the game is run once per test process and later
    // callers, on whatever thread, share the same text. A failed recording is reported against
    // whichever test asked first.
    static const std::string text = [] {
        const std::string data = temporaryFolder("runs-record");
        const int status =
            runProgram({HOVERBOARD_PROGRAM, "--script",
                        std::string(REPLAY_SCENARIO_DIR) + "/survival_until_caught.scn",
                        "--headless", "--data-dir", data});
        // ASSERT_ macros return without a value and so cannot be used in a lambda that returns a
        // string. The recording goes on after a failure here.
        EXPECT_EQ(status, 0);
        std::string replay;
        // The data folder is new, so what lies in `recent` comes from this one script. With
        // several files the last one iterated would win, and directory order is unspecified.
        for (const auto& entry : fs::directory_iterator(fs::path(data) / "replays" / "recent")) {
            replay = readWhole(entry.path());
        }
        fs::remove_all(data);
        return replay;
    }();
    return text;
}

// The replay must hold `outcome.survivalSeconds`, since neither lookup is checked for null. The
// cast drops any fraction.
std::int64_t realSeconds() {
    return static_cast<std::int64_t>(
        Json::parse(realRun()).find("outcome")->find("survivalSeconds")->asNumber());
}

// The same run claiming a day of survival.
std::string forgedDay() {
    Json replay = Json::parse(realRun());
    // `find` hands out a pointer to const, but it points into `replay`, a local that is not const,
    // so writing through it is well defined. Only the claimed outcome changes. The recorded play
    // stays as it was, so playing it again gives the real seconds and the check ends in
    // `mismatch`.
    const_cast<Json&>(*replay.find("outcome")).set("survivalSeconds", Json(86400));
    return replay.dump();
}

// Each test runs once per storage named by the parameter, on a database of its own. The service
// and the run store work in this process and on a clock the test moves, so leases and delays pass
// without waiting. Verifiers are not part of the fixture: a test builds them when it wants checks
// to happen, and until then posted runs stay pending.
class Runs : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        database_ = std::make_unique<TestDatabase>(GetParam());
        // The skip returns from SetUp before anything is opened, leaving the stores and the
        // service null. TearDown still runs after a skip, so it must not touch them.
        if (!database_->available()) {
            GTEST_SKIP() << "no PostgreSQL in this run (tests/boards/with-postgres provides one)";
        }
        rules = loadBoardRules(HOVERBOARD_BOARDS_CONFIG);
        sql = openDatabase(database_->address);
        store = std::make_unique<BoardStore>(*sql);
        runs = std::make_unique<RunCheckStore>(*sql);
        // The service holds `rules` and the stores that the test also reads directly, so a test
        // can post through the service and look at the outcome in the store.
        service = std::make_unique<BoardService>(rules, *store, [this] { return now.load(); });
        // Only replays that name this build's version are taken in. The callback does nothing
        // because the tests decide themselves when a check runs.
        service->acceptRuns(*runs, {HOVERBOARD_VERSION}, [] {});
        checks = temporaryFolder("runs-checks");
    }
    void TearDown() override { fs::remove_all(checks); }

    // Registers a new player through the service, without signature headers, and returns the id
    // and secret that `postRun` signs with.
    Registration join() {
        const ServiceResponse answer =
            call("/v1/players", Json(Json::Object{{"name", "Rider"}}).dump());
        const Json body = Json::parse(answer.body);
        return {body.find("player")->asString(), body.find("secret")->asString()};
    }

    ServiceResponse call(const std::string& path, const std::string& body) {
        ServiceRequest request{"POST", path, {}, {}, body, "127.0.0.1"};
        return service->handle(request);
    }

    // Posts a run the way a client would, signed with the player's secret. An accepted run answers
    // 202 with its id under `run`, which `runState` then looks up; 202 says only that it was
    // queued.
    ServiceResponse postRun(const Registration& who, const char* board, std::int64_t score,
                            const std::string& replay, const std::string& key) {
        const std::string path = std::string("/v1/boards/") + board + "/runs";
        const std::string body =
            Json(Json::Object{{"score", Json(score)}, {"key", Json(key)}, {"replay", Json(replay)}})
                .dump();
        // The time goes into both the header and the signed message, so it is read once and kept.
        // Moving the clock on by one gives each post a time of its own.
        const std::int64_t time = ++now;
        ServiceRequest request{"POST", path, {}, {}, body, "127.0.0.1"};
        request.headers["x-board-player"] = who.player;
        request.headers["x-board-time"] = std::to_string(time);
        // The signature covers the time, method, path and body, so it has to be made from the very
        // strings that are sent. Dumping the JSON a second time for it would risk a different
        // text.
        request.headers["x-board-signature"] =
            signature(who.secret, signedMessage(time, "POST", path, body));
        return service->handle(request);
    }

    Json runState(const std::string& id) {
        ServiceRequest request{"GET", "/v1/runs/" + id, {}, {}, "", "127.0.0.1"};
        return Json::parse(service->handle(request).body);
    }

    // Gives verifiers the real game program and the fixture's scratch folder. A test that wants a
    // failing check changes its own copy.
    CheckLimits limits() const {
        return {HOVERBOARD_PROGRAM, rules.mostRunFrames(), 60, std::size_t{1} << 30, checks};
    }

    // The order of these members matters, as they are destroyed from the last to the first: the
    // service goes before the stores it uses, the stores before the connection they were built on,
    // and the test database last.
    std::unique_ptr<TestDatabase> database_;
    BoardRules rules;
    std::unique_ptr<SqlDatabase> sql;
    std::unique_ptr<BoardStore> store;
    std::unique_ptr<RunCheckStore> runs;
    std::unique_ptr<BoardService> service;
    // Milliseconds. It is atomic because verifier threads read it through the clock lambda. Time
    // stands still unless a test moves it, so a lease cannot run out by accident in a slow run.
    std::atomic<std::int64_t> now{1'800'000'000'000};
    std::string checks;
};

TEST_P(Runs, ARealRunRanksOnceCheckedAndAForgedDayNever) {
    const Registration fresh = join();
    const ServiceResponse real = postRun(fresh, survival, realSeconds(), realRun(), "real-run-1");
    ASSERT_EQ(real.status, 202) << real.body;
    const ServiceResponse forged = postRun(fresh, survival, 86400, forgedDay(), "forged-day-1");
    // The forged claim is accepted at the door like the real one. Nothing compares the score with
    // the replay until a verifier plays it.
    ASSERT_EQ(forged.status, 202) << forged.body;
    const std::string realId = Json::parse(real.body).find("run")->asString();
    const std::string forgedId = Json::parse(forged.body).find("run")->asString();
    EXPECT_EQ(runState(realId).find("state")->asString(), "pending");
    EXPECT_TRUE(store->top(survival, 10).empty()) << "nothing ranks before its check";

    // Nothing has been started on other threads: `checkNext` does one check on the calling thread
    // and returns false when no run can be claimed, so the loop below empties the queue in this
    // test's own time.
    RunVerifiers verifiers(rules, *store, *runs, limits(), [this] { return now.load(); });
    while (verifiers.checkNext("test")) {
    }
    EXPECT_EQ(runState(realId).find("state")->asString(), "verified");
    const Json refused = runState(forgedId);
    EXPECT_EQ(refused.find("state")->asString(), "refused");
    // `rfind(..., 0) == 0` tests for a prefix, so only the code at the start of the reason is
    // pinned and the details after it may change.
    EXPECT_EQ(refused.find("reason")->asString().rfind("mismatch", 0), 0u)
        << refused.find("reason")->asString();
    const std::vector<BoardEntry> top = store->top(survival, 10);
    // Both runs belong to the same player, so one entry with the real score also shows that the
    // refused claim of 86400 did not replace the player's best.
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0].score, realSeconds());

    // Plain scores are refused outright: the board ranks only what it checked.
    const std::string body = postBody(86400, "plain-post-1");
    const ServiceResponse plain =
        service->handle(signedPost(fresh.player, fresh.secret, survival, body, ++now));
    EXPECT_EQ(plain.status, 422);
    EXPECT_NE(plain.body.find("needs-replay"), std::string::npos);
    EXPECT_EQ(store->top(survival, 10)[0].score, realSeconds());
}

TEST_P(Runs, RunsOfAnotherVersionOrTheWrongBoardAreRefusedWithTheirCode) {
    const Registration who = join();
    // Only the version text differs from a good run. The service can tell this from the replay
    // alone, so the post is refused at once with 422 and no run waits for a verifier.
    Json other = Json::parse(realRun());
    other.set("game", Json("0.0.1"));
    const ServiceResponse old = postRun(who, survival, realSeconds(), other.dump(), "old-version");
    EXPECT_EQ(old.status, 422);
    EXPECT_NE(old.body.find("unchecked-version"), std::string::npos) << old.body;

    // Here the version is right and the post is queued. That the replay belongs to the survival
    // board comes out only when a verifier looks at it, so the refusal is in the run's state and
    // not in the answer to the post.
    const ServiceResponse elsewhere = postRun(who, labWins, 1, realRun(), "other-board");
    ASSERT_EQ(elsewhere.status, 202);
    RunVerifiers verifiers(rules, *store, *runs, limits(), [this] { return now.load(); });
    while (verifiers.checkNext("test")) {
    }
    const Json state = runState(Json::parse(elsewhere.body).find("run")->asString());
    EXPECT_EQ(state.find("state")->asString(), "refused");
    EXPECT_EQ(state.find("reason")->asString().rfind("other-board", 0), 0u);
    EXPECT_TRUE(store->top(labWins, 10).empty());
}

TEST_P(Runs, ACheckThatCannotStartLeavesTheRunForLaterNotRefused) {
    const Registration who = join();
    const ServiceResponse posted = postRun(who, survival, realSeconds(), realRun(), "no-game-yet");
    ASSERT_EQ(posted.status, 202);
    const std::string id = Json::parse(posted.body).find("run")->asString();
    CheckLimits missing = limits();
    missing.game = checks + "/no-such-game";
    RunVerifiers broken(rules, *store, *runs, missing, [this] { return now.load(); });
    // True means that a run was claimed, not that its check succeeded. The run goes back to
    // pending because a game that cannot start says nothing about the player's honesty.
    EXPECT_TRUE(broken.checkNext("broken"));
    EXPECT_EQ(runState(id).find("state")->asString(), "pending");
    EXPECT_FALSE(broken.checkNext("broken")) << "left alone for a few seconds";
    // Six seconds on the test's clock carry the run past its pause. Without this step the working
    // verifier would find nothing to claim either.
    now += 6000;
    RunVerifiers working(rules, *store, *runs, limits(), [this] { return now.load(); });
    EXPECT_TRUE(working.checkNext("working"));
    EXPECT_EQ(runState(id).find("state")->asString(), "verified");
}

TEST_P(Runs, ManyClaimersNeverTakeOneRunTwice) {
    const Registration who = join();
    constexpr int count = 120;
    for (int i = 0; i < count; ++i) {
        // These runs go straight into the store with an empty replay, which is enough because no
        // verifier plays them. Only claiming and finishing are under test.
        runs->enqueue({{who.player, ++now, survival, 5, "queued-" + std::to_string(i)},
                       HOVERBOARD_VERSION,
                       "{}"},
                      randomHex(16), now);
    }
    std::mutex mutex;
    // A multiset keeps repeats, so its size counts claims while the set made from it below counts
    // different runs. If one run were claimed twice, the two sizes would differ.
    std::multiset<std::string> claimed;
    std::atomic<int> finished{0};
    std::vector<std::thread> claimers;
    for (int worker = 0; worker < 8; ++worker) {
        claimers.emplace_back([&, worker] {
            const std::string name = "worker-" + std::to_string(worker);
            // Each worker goes on until nothing is left to claim. The lease is 60 s and the clock
            // does not move during the race, so a second claim of a run could come only from two
            // workers taking it at once, never from an expired lease.
            while (std::optional<RunCheckJob> job = runs->claim(name, now, 60'000, 3)) {
                {
                    std::lock_guard lock(mutex);
                    claimed.insert(job->id);
                }
                if (runs->finish(job->id, name, false, "test", now)) {
                    ++finished;
                }
            }
        });
    }
    // Joining comes before the checks, which read `claimed` without the mutex.
    for (std::thread& claimer : claimers) {
        claimer.join();
    }
    EXPECT_EQ(claimed.size(), static_cast<std::size_t>(count));
    EXPECT_EQ(std::set<std::string>(claimed.begin(), claimed.end()).size(),
              static_cast<std::size_t>(count));
    // Every claimer must also have been allowed to finish what it took. They finish with `false`,
    // which is why all 120 end up under `refused`.
    EXPECT_EQ(finished.load(), count);
    EXPECT_EQ(runs->countsByState()["refused"], count);
}

TEST_P(Runs, AClaimThatRanOutGoesToAnotherAndTheRunCountsOnce) {
    const Registration who = join();
    runs->enqueue({{who.player, ++now, labWins, 1, "win-key-1"}, HOVERBOARD_VERSION, "{}"},
                  randomHex(16), now);
    // A fixed starting point: the claims and finishes below are given their own times from it,
    // whatever `++now` does in between. With a lease of 1000 ms, the claim at +500 finds the run
    // held and the one at +1500 finds it free.
    const std::int64_t start = now;
    std::optional<RunCheckJob> first = runs->claim("first", start, 1000, 3);
    ASSERT_TRUE(first);
    EXPECT_FALSE(runs->claim("second", start + 500, 1000, 3)) << "the lease still holds";
    // The first verifier counted the win and died before marking the run.
    store->postVerified({who.player, 0, labWins, 1, first->key}, true, start);
    std::optional<RunCheckJob> second = runs->claim("second", start + 1500, 1000, 3);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->id, first->id);
    EXPECT_EQ(second->attempts, 2);
    // The second verifier posts the same win under the same key. The store must recognise the key,
    // or a verifier that died between counting and marking would give the player two wins.
    store->postVerified({who.player, 0, labWins, 1, second->key}, true, start + 1600);
    // The claim has passed to `second`, so the first verifier's late result is turned away even
    // though the run is not yet marked. Only the current holder may finish it.
    EXPECT_FALSE(runs->finish(first->id, "first", true, "late", start + 1700));
    EXPECT_TRUE(runs->finish(second->id, "second", true, "match", start + 1700));
    EXPECT_EQ(store->bests(who.player).at(labWins), 1) << "one win, however often checked";

    // A second win counts one more; a run that never finishes is refused after its tries.
    runs->enqueue({{who.player, ++now, labWins, 1, "win-key-2"}, HOVERBOARD_VERSION, "{}"},
                  randomHex(16), now);
    // A lease of 10 ms and at most 2 tries. This is the first try for win-key-2, and it is left
    // unfinished on purpose although its win is counted just below.
    std::optional<RunCheckJob> next = runs->claim("third", start + 2000, 10, 2);
    ASSERT_TRUE(next);
    store->postVerified({who.player, 0, labWins, 1, next->key}, true, start + 2000);
    EXPECT_EQ(store->bests(who.player).at(labWins), 2);
    runs->enqueue({{who.player, ++now, labWins, 1, "never-ends"}, HOVERBOARD_VERSION, "{}"},
                  randomHex(16), now);
    std::int64_t at = start + 3000;
    int claims = 0;
    // With 20 ms between claims, every 10 ms lease has run out by the next one. Win-key-2 has one
    // try left and never-ends has two, which makes three claims; after that both are refused and
    // `claim` returns nothing, which ends the loop.
    while (runs->claim("dying", at, 10, 2)) {
        ++claims;
        at += 20;
    }
    EXPECT_EQ(claims, 3) << "the run of win-key-2 once more, then never-ends twice";
    // Being refused for lack of tries does not take back a win already counted; these two are
    // win-key-2 and never-ends. Win-key-1 was verified and is not among them.
    EXPECT_EQ(runs->countsByState()["refused"], 2);
}

// Each check's child process plays the replay; the queue empties with every run marked,
// none lost, whatever the number of verifiers. RUN_QUEUE_POSTS sets the number of runs
// (make bench-runs queues 10,000).
TEST_P(Runs, AQueueEndsVerifiedOrRefusedWithOneFourOrSixteenVerifiers) {
    const char* asked = std::getenv("RUN_QUEUE_POSTS");
    // Text that is not a number becomes 0 in `atoi` and is raised to 1, so at least one run is
    // queued.
    const int count = asked != nullptr ? std::max(1, std::atoi(asked)) : 24;
    for (int verifierCount : {1, 4, 16}) {
        // A new player for each round, so that the best score checked at the end comes from this
        // round and not from an earlier one.
        const Registration who = join();
        int real = 0;
        for (int i = 0; i < count; ++i) {
            // Every third run, beginning with the first, is forged: 24 runs make 8 forged and 16
            // real.
            const bool honest = i % 3 != 0;
            real += honest ? 1 : 0;
            // The number of verifiers is part of the key, which keeps the keys of the three rounds
            // apart in the database they share.
            runs->enqueue({{who.player, ++now, survival, honest ? realSeconds() : 86400,
                            "queue-" + std::to_string(verifierCount) + "-" + std::to_string(i)},
                           HOVERBOARD_VERSION,
                           honest ? realRun() : forgedDay()},
                          randomHex(16), now);
        }
        // The counts cover the whole database, earlier rounds included, so each round is judged by
        // the difference. The clock starts only after queueing, which leaves recording and
        // enqueueing out of the measured time.
        const auto before = runs->countsByState();
        const auto started = std::chrono::steady_clock::now();
        {
            // The block ends the verifiers before the clock is read and the counts are taken, so
            // no worker is still writing then. Their shutdown is part of the measured time.
            RunVerifiers verifiers(rules, *store, *runs, limits(), [this] { return now.load(); });
            verifiers.start(verifierCount);
            // The wait grows with the queue: 72 s for 24 runs, 5060 s for 10,000.
            EXPECT_TRUE(eventually([&] { return runs->countsByState()["pending"] == 0; },
                                   std::chrono::seconds(60 + count / 2)));
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        auto after = runs->countsByState();
        // `before` is const, so `[]` cannot be used on it. A state with no runs may be absent from
        // the map and counts as 0.
        std::int64_t verifiedBefore = before.count("verified") ? before.at("verified") : 0;
        std::int64_t refusedBefore = before.count("refused") ? before.at("refused") : 0;
        EXPECT_EQ(after["verified"] - verifiedBefore, real) << verifierCount << " verifiers";
        EXPECT_EQ(after["refused"] - refusedBefore, count - real) << verifierCount << " verifiers";
        // The many real runs all carry the same score, and the survival board keeps a best rather
        // than a sum.
        EXPECT_EQ(store->bests(who.player).at(survival), realSeconds());
        std::printf("%d runs, %d verifiers: %.2f s, %.1f checks/s\n", count, verifierCount, seconds,
                    count / seconds);
    }
}

INSTANTIATE_TEST_SUITE_P(Storage, Runs, ::testing::Values("sqlite", "postgres"),
                         [](const auto& info) {
                             // GoogleTest puts this into the test's name, where only letters,
                             // digits and underscores belong.
                             return info.param == "sqlite" ? std::string("Sqlite")
                                                           : std::string("Postgres");
                         });

// A verifier process killed with SIGKILL in the middle of a check: its claim runs out and
// another verifier process finishes the run, counted once.
TEST(RunVerifierProcess, AKilledVerifierLeavesItsRunToAnother) {
    const std::string folder = temporaryFolder("runs-kill");
    const std::string database = folder + "/boards.db";
    std::string config = readWhole(HOVERBOARD_BOARDS_CONFIG);
    // The verifiers here are separate processes on the real clock, so the lease itself is cut to a
    // second instead of moving time. If the setting's text in the config changes, `find` returns
    // npos and `replace` throws, so the test cannot quietly run with the long lease.
    config.replace(config.find("lease_seconds = 600"), std::string("lease_seconds = 600").size(),
                   "lease_seconds = 1");
    std::ofstream(folder + "/boards.toml") << config;
    // A game that answers its version and then takes its time over every check.
    const std::string slowGame = folder + "/slow-game";
    std::ofstream(slowGame) << "#!/bin/sh\n[ \"$1\" = --version ] && exec " << HOVERBOARD_PROGRAM
                            << " --version\nsleep 60\n";
    // A file written by a stream is not executable, and the verifier has to run this script as if
    // it were the game.
    fs::permissions(slowGame, fs::perms::owner_all);

    BoardRules rules = loadBoardRules(folder + "/boards.toml");
    auto sql = openDatabase(database);
    BoardStore store(*sql);
    RunCheckStore runs(*sql);
    const Registration who = store.registerPlayer("Rider", 1);
    const std::int64_t seconds = realSeconds();
    // Queued with the real time, since the verifier processes compare it with their own clocks and
    // not with a number chosen by the test.
    runs.enqueue(
        {{who.player, 2, survival, seconds, "killed-mid-check"}, HOVERBOARD_VERSION, realRun()},
        randomHex(16), BoardService::systemClock());

    auto startVerifier = [&](const std::string& game) {
        const pid_t pid = fork();
        if (pid == 0) {
            // The kernel kills the verifier if the test dies before it can, and the setting
            // survives the `execl`. Without it a crashed test would leave verifiers running.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            execl(HOVERBOARD_BOARDS_PROGRAM, HOVERBOARD_BOARDS_PROGRAM, "--verify-only", "--data",
                  folder.c_str(), "--config", (folder + "/boards.toml").c_str(), "--game",
                  game.c_str(), static_cast<char*>(nullptr));
            // Reached only when `execl` fails. `_exit` ends the child without running the test
            // process's exit handlers or flushing its copied output buffers.
            _exit(127);
        }
        return pid;
    };
    auto session = sql->connect();
    // The database holds a single run, so the first row is that run. Reading the table directly
    // shows the number of attempts.
    auto claims = [&] {
        const auto rows = session->query("SELECT attempts, state FROM run_checks", {});
        return std::pair{sqlInteger(rows[0][0]), sqlText(rows[0][1])};
    };
    const pid_t slow = startVerifier(slowGame);
    // The attempt is counted when the run is claimed. The slow game sleeps for 60 s after that, so
    // the kill that follows lands in the middle of the check.
    EXPECT_TRUE(eventually([&] { return claims().first == 1; }));
    ::kill(slow, SIGKILL);
    int status = 0;
    // Waiting for the process makes sure it is gone before the state is read. Still pending then
    // means it left no verdict.
    waitpid(slow, &status, 0);
    EXPECT_EQ(claims().second, "pending");

    const pid_t real = startVerifier(HOVERBOARD_PROGRAM);
    // The second verifier first has to wait for the dead one's lease to run out and then plays the
    // whole replay, hence the longer limit.
    EXPECT_TRUE(eventually([&] { return claims().second != "pending"; }, std::chrono::seconds(30)));
    ::kill(real, SIGTERM);
    waitpid(real, &status, 0);
    EXPECT_EQ(claims().second, "verified");
    // One attempt from each verifier, so the second took over the same run. The single row in
    // `posts` below shows that it was counted once.
    EXPECT_EQ(claims().first, 2);
    EXPECT_EQ(store.bests(who.player).at(survival), seconds);
    const auto posts = session->query("SELECT COUNT(*) FROM posts", {});
    EXPECT_EQ(sqlInteger(posts[0][0]), 1);
    fs::remove_all(folder);
}

} // namespace

namespace {

// The game's side against a real server: a run shared with its replay shows as
// "checking…" on the board screen while no verifier runs, and ranks once one has checked
// it; a forged day of survival from a fresh player never ranks.
TEST(RunsEndToEnd, ASharedRunShowsCheckingThenRanksAndAForgedDayNever) {
    const std::string folder = temporaryFolder("runs-end-to-end");
    std::string config = readWhole(HOVERBOARD_BOARDS_CONFIG);
    // With no verifier in the server, the run stays pending until this test starts one, which
    // gives the screen time to show the waiting state.
    config.replace(config.find("verifiers = 1"), std::string("verifiers = 1").size(),
                   "verifiers = 0");
    std::ofstream(folder + "/boards.toml") << config;
    const std::string database = folder + "/data/boards.db";
    fs::create_directories(folder + "/data");
    // The database lies in `data` as `boards.db`, which is where the `--verify-only` process
    // started later finds it through `--data`.
    ServerProcess server(database, folder + "/boards.toml");
    ASSERT_TRUE(server.running());

    engine::Log log;
    log.setEcho(false);
    engine::Settings settings;
    settings.set("leaderboard.player_name", "Ann");
    settings.set("leaderboard.server", server.address());
    engine::ServiceQueue queue;
    const std::string game = folder + "/game";
    fs::create_directories(game);
    auto leaderboard = app::makeDesktopLeaderboard({queue, log, settings, game});
    leaderboard->shareRun(survival, realSeconds(), realRun(), false);

    // Polls until the text appears or the time is up and returns the last drawing in either case.
    // The callers therefore check the canvas themselves, and can also look for what must not be on
    // it.
    auto screenShowing = [&](const std::string& shown) {
        leaderboard->leaderboard().showLeaderboardScreen();
        support::RecordingCanvas canvas;
        eventually([&] {
            leaderboard->update(0);
            // A canvas collects the texts drawn on it, so it is emptied before each drawing.
            // Otherwise an old `checking…` would still be found after the run had ranked.
            canvas = {};
            leaderboard->overlays()[0]->draw(canvas, 0);
            return canvas.shows(shown);
        });
        return canvas;
    };
    const std::string checking = std::to_string(realSeconds()) + " checking\u2026";
    const support::RecordingCanvas pending = screenShowing("Not on this board yet   " + checking);
    EXPECT_TRUE(pending.shows("Not on this board yet   " + checking));

    // A fresh player posts a forged day of survival straight to the server.
    app::BoardClient forger(server.address());
    std::string why;
    const std::optional<app::BoardIdentity> fresh = forger.registerPlayer("Mallory", why);
    ASSERT_TRUE(fresh) << why;
    const app::RunSendResult forged =
        forger.postRun(*fresh, survival, 86400, "forged-day", forgedDay());
    // Accepted means only that the server queued the run. The same score sent plainly is refused
    // at once, as the board needs a replay.
    EXPECT_EQ(forged.sent.status, app::SendStatus::accepted) << forged.sent.why;
    const app::SendResult plain = forger.post(*fresh, survival, 86400, "plain-day");
    EXPECT_EQ(plain.status, app::SendStatus::refused) << plain.why;

    // The verifier starts only now, after the waiting state was seen and the forged run was
    // queued, so it has both runs to judge.
    const pid_t verifier = fork();
    if (verifier == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        execl(HOVERBOARD_BOARDS_PROGRAM, HOVERBOARD_BOARDS_PROGRAM, "--verify-only", "--data",
              (folder + "/data").c_str(), "--config", (folder + "/boards.toml").c_str(), "--game",
              HOVERBOARD_PROGRAM, static_cast<char*>(nullptr));
        _exit(127);
    }
    const std::string ranked = "#1  Ann  " + std::to_string(realSeconds());
    const support::RecordingCanvas shown = screenShowing(ranked);
    EXPECT_TRUE(shown.shows(ranked));
    // Looks at the same drawing that shows the rank, so the waiting line and the ranked line
    // cannot stand side by side.
    EXPECT_FALSE(shown.shows(checking));
    std::string state;
    // The real run can rank before the forged one has been judged, so the verdict on the forged
    // run gets its own wait. Without it the single entry on the board could just mean that the
    // check was still to come.
    EXPECT_TRUE(eventually([&] {
        auto run = forger.runState(forged.runId, why);
        state = run ? run->state : "";
        return state != "pending";
    }));
    EXPECT_EQ(state, "refused");
    app::BoardClient reader(server.address());
    const auto board = reader.read(survival, "", 10, 0, why);
    ASSERT_TRUE(board);
    ASSERT_EQ(board->top.size(), 1u);
    EXPECT_EQ(board->top[0].name, "Ann");

    // A second copy of the game downloads the top run from the board screen, and it plays
    // back to the outcome it claims.
    engine::Settings bobSettings;
    bobSettings.set("leaderboard.player_name", "Bob");
    bobSettings.set("leaderboard.server", server.address());
    const std::string bobFolder = folder + "/bob";
    fs::create_directories(bobFolder);
    // Bob shares the queue and the log with the first copy but has his own settings and folder, so
    // he can have the run only from the server.
    auto bob = app::makeDesktopLeaderboard({queue, log, bobSettings, bobFolder});
    bob->leaderboard().showLeaderboardScreen();
    support::RecordingCanvas bobScreen;
    EXPECT_TRUE(eventually([&] {
        bob->update(0);
        bobScreen = {};
        bob->overlays()[0]->draw(bobScreen, 0);
        return bobScreen.shows(ranked);
    }));
    EXPECT_TRUE(bobScreen.shows(app::LeaderboardScreen::watchTopLabel));
    // The survival board is the screen's first block.
    EXPECT_TRUE(bob->overlays()[0]->pointerPressed(app::LeaderboardScreen::watchTopArea(0).center));
    // The press only leaves a request, and taking it clears the way for the next. It must be taken
    // here, or the request checked after the keys could be the one from the pointer.
    const auto asked = bob->takeWatchRequest();
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->board, survival);
    EXPECT_TRUE(asked->top);
    EXPECT_TRUE(bob->overlays()[0]->visible()) << "the screen stays for the player's return";
    // The same link from the keyboard or a controller: the ring's first stop is the top run.
    EXPECT_TRUE(bob->overlays()[0]->keyPressed(engine::OverlayKey::Next));
    EXPECT_TRUE(bob->overlays()[0]->keyPressed(engine::OverlayKey::Press));
    const auto byKeys = bob->takeWatchRequest();
    ASSERT_TRUE(byKeys);
    EXPECT_EQ(byKeys->board, survival);
    EXPECT_TRUE(byKeys->top);
    bob->fetchTopRun(asked->board, bobFolder + "/replays/downloaded");
    std::optional<std::pair<std::string, std::string>> fetched;
    // The download finishes in the background. The predicate stores what it takes, because a
    // fetched run is handed over once and would be lost if only its presence were tested.
    EXPECT_TRUE(eventually([&] { return (fetched = bob->takeFetchedRun()).has_value(); }));
    ASSERT_TRUE(fetched);
    EXPECT_EQ(fetched->second, "");
    // `--verify` plays the downloaded file again, and exit code 0 means that it reached the
    // outcome it claims.
    EXPECT_EQ(
        runProgram({HOVERBOARD_PROGRAM, "--replay", fetched->first, "--headless", "--verify"}), 0);

    ::kill(verifier, SIGTERM);
    int status = 0;
    waitpid(verifier, &status, 0);
    // Both leaderboards are taken down before their folders are deleted, so neither is still
    // working in them.
    bob.reset();
    leaderboard.reset();
    fs::remove_all(folder);
}

} // namespace

namespace {

// The program itself plays a survival run through its controls, drawn in a window (SDL's
// offscreen driver), with a board server named in its settings: the run goes to the
// server with its replay, the server's verifier plays it again, and it ranks.
TEST(RunsEndToEnd, TheProgramsOwnRunInAWindowRanksOnceChecked) {
#ifdef HOVERBOARD_SANITIZED
    GTEST_SKIP() << "a real window: drawn in the default preset only";
#endif
    const std::string folder = temporaryFolder("runs-program");
    // The config is used unchanged, with its one verifier inside the server, so no separate
    // process is started here.
    ServerProcess server(folder + "/data/boards.db", HOVERBOARD_BOARDS_CONFIG);
    ASSERT_TRUE(server.running());
    const std::string game = folder + "/game";
    fs::create_directories(game);
    std::ofstream(game + "/settings.toml")
        << "[leaderboard]\nserver = \"" << server.address() << "\"\nplayer_name = \"Ann\"\n";
    // The game started below inherits these. They also stay set for the rest of this test process.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_EQ(runProgram({HOVERBOARD_PROGRAM, "--script",
                          std::string(REPLAY_SCENARIO_DIR) + "/survival_until_caught.scn",
                          "--data-dir", game}),
              0);
    app::BoardClient reader(server.address());
    std::string why;
    std::vector<app::SharedEntry> top;
    // A failed read counts as an empty board and the polling goes on, since the server may still
    // be checking the run.
    EXPECT_TRUE(eventually([&] {
        auto board = reader.read(survival, "", 10, 0, why);
        top = board ? board->top : std::vector<app::SharedEntry>{};
        return !top.empty();
    }));
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0].name, "Ann");
    // `realRun` plays the same scenario headless, so equal seconds also show that drawing in a
    // window does not change how the run goes.
    EXPECT_EQ(top[0].score, realSeconds());
    fs::remove_all(folder);
}

} // namespace

namespace {

// The game in a real X window (under xvfb-run: the ctest entry runs it so, in the default
// preset only), played by the bot through --script - and its real controls, with a board
// server named in its settings that has no verifier yet: the run reaches the server with
// its replay and the board screen shows it "checking…"; a verifier then plays it again
// and it ranks; a second copy of the game takes the top run from its board screen by keys
// and plays it back to the outcome it claims.
TEST(RunsEndToEnd, TheBotsRunInAnXWindowShowsCheckingThenRanksAndPlaysBackForAnother) {
    if (std::getenv("HOVERBOARD_IN_XVFB") == nullptr) {
        GTEST_SKIP() << "a real X window: ctest runs this under xvfb-run, default preset only";
    }
    const std::string folder = temporaryFolder("runs-x-window");
    std::string config = readWhole(HOVERBOARD_BOARDS_CONFIG);
    // Without a verifier of its own, the server leaves the run pending until the test has seen it
    // on the screen.
    config.replace(config.find("verifiers = 1"), std::string("verifiers = 1").size(),
                   "verifiers = 0");
    std::ofstream(folder + "/boards.toml") << config;
    fs::create_directories(folder + "/data");
    ServerProcess server(folder + "/data/boards.db", folder + "/boards.toml");
    ASSERT_TRUE(server.running());
    const std::string game = folder + "/game";
    fs::create_directories(game);
    std::ofstream(game + "/settings.toml")
        << "[leaderboard]\nserver = \"" << server.address() << "\"\nplayer_name = \"Ann\"\n";
    // This replaces the offscreen driver that an earlier test in the same process may have left in
    // the environment.
    setenv("SDL_VIDEODRIVER", "x11", 1); // the X server's window, nothing offscreen
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string played = folder + "/played.json";
    // Everything after this depends on the file the bot writes, so a failed run stops the test
    // here.
    ASSERT_EQ(runProgram({REPLAY_BOT, HOVERBOARD_PROGRAM, "survival", played, "--window",
                          "--data-dir", game}),
              0);
    const Json replay = Json::parse(readWhole(played));
    // The bot plays a run of its own, so the expected seconds come from its replay and not from
    // `realSeconds`.
    const auto seconds =
        static_cast<std::int64_t>(replay.find("outcome")->find("survivalSeconds")->asNumber());

    engine::Log log;
    log.setEcho(false);
    engine::Settings settings;
    settings.set("leaderboard.player_name", "Ann");
    settings.set("leaderboard.server", server.address());
    engine::ServiceQueue queue;
    // Opens the same data folder the program played in, after that program has ended, so this copy
    // appears to the server as the same player.
    auto ann = app::makeDesktopLeaderboard({queue, log, settings, game});
    // Takes the leaderboard as an argument because both copies of the game use it. As before, the
    // last drawing is returned even if the text never came.
    auto screenShowing = [&](app::DesktopLeaderboard& board, const std::string& shown) {
        board.leaderboard().showLeaderboardScreen();
        support::RecordingCanvas canvas;
        // A loaded machine runs the whole suite beside this: a minute, not the usual 20 s.
        eventually(
            [&] {
                board.update(0);
                canvas = {};
                board.overlays()[0]->draw(canvas, 0);
                return canvas.shows(shown);
            },
            std::chrono::seconds(60));
        return canvas;
    };
    const std::string checking = std::to_string(seconds) + " checking\u2026";
    const std::string pending = "Not on this board yet   " + checking;
    EXPECT_TRUE(screenShowing(*ann, pending).shows(pending)) << "the run never reached the server";

    const pid_t verifier = fork();
    if (verifier == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        execl(HOVERBOARD_BOARDS_PROGRAM, HOVERBOARD_BOARDS_PROGRAM, "--verify-only", "--data",
              (folder + "/data").c_str(), "--config", (folder + "/boards.toml").c_str(), "--game",
              HOVERBOARD_PROGRAM, static_cast<char*>(nullptr));
        _exit(127);
    }
    const std::string ranked = "#1  Ann  " + std::to_string(seconds);
    const support::RecordingCanvas shown = screenShowing(*ann, ranked);
    EXPECT_TRUE(shown.shows(ranked)) << "the verifier never ranked the run";
    // The text sought here includes the words before the seconds, so it is the whole waiting line
    // that must be gone from the ranked screen.
    EXPECT_FALSE(shown.shows(pending));

    engine::Settings bobSettings;
    bobSettings.set("leaderboard.player_name", "Bob");
    bobSettings.set("leaderboard.server", server.address());
    const std::string bobFolder = folder + "/bob";
    fs::create_directories(bobFolder);
    auto bob = app::makeDesktopLeaderboard({queue, log, bobSettings, bobFolder});
    EXPECT_TRUE(screenShowing(*bob, ranked).shows(ranked)) << "the second copy never read it";
    // The first stop of the ring is the top run, and the press asks to watch it. No pointer is
    // used on this path.
    EXPECT_TRUE(bob->overlays()[0]->keyPressed(engine::OverlayKey::Next));
    EXPECT_TRUE(bob->overlays()[0]->keyPressed(engine::OverlayKey::Press));
    const auto asked = bob->takeWatchRequest();
    ASSERT_TRUE(asked);
    EXPECT_TRUE(asked->top);
    bob->fetchTopRun(asked->board, bobFolder + "/replays/downloaded");
    std::optional<std::pair<std::string, std::string>> fetched;
    EXPECT_TRUE(eventually([&] { return (fetched = bob->takeFetchedRun()).has_value(); },
                           std::chrono::seconds(60)))
        << "the top run never came down";
    ASSERT_TRUE(fetched);
    EXPECT_EQ(fetched->second, "");
    // Compares the downloaded outcome with the one the bot recorded, so a valid replay of some
    // other run would not pass. The verification below then shows that the recorded play really
    // leads to it.
    EXPECT_EQ(Json::parse(readWhole(fetched->first)).find("outcome")->dump(),
              replay.find("outcome")->dump());
    EXPECT_EQ(
        runProgram({HOVERBOARD_PROGRAM, "--replay", fetched->first, "--headless", "--verify"}), 0);

    ::kill(verifier, SIGTERM);
    int status = 0;
    waitpid(verifier, &status, 0);
    bob.reset();
    ann.reset();
    fs::remove_all(folder);
}

} // namespace
