// The board server as a process on 127.0.0.1 with the game's leaderboard service as its
// client: two copies of the game share one board, a win made while the server is down
// arrives once when it is back, and a server killed during a stream of posts has kept
// every post it acknowledged.
#include "BoardTesting.hpp"

#include "app/services/DesktopServices.hpp"
#include "app/services/leaderboard/BoardClient.hpp"
#include "app/services/leaderboard/BoardIdentityFile.hpp"
#include "boards/server/BoardStore.hpp"
#include "engine/Log.hpp"
#include "engine/Settings.hpp"
#include "support/RecordingCanvas.hpp"

#include <gtest/gtest.h>
#include <httplib.h>
#include <sqlite3.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <thread>

namespace {

using namespace boards;
using namespace boards::testing;
using support::RecordingCanvas;

constexpr const char* lab = "board-lab-hard-wins";
constexpr const char* survival = "board-survival-seconds";

// One copy of the game: its data folder and its desktop leaderboard service.
struct GameCopy {
    // The settings are filled in before start(), which hands them to the service. Without a caFile
    // the certificate setting is left unset.
    GameCopy(const std::string& name, const std::string& server, const std::string& caFile = "")
        : folder(temporaryFolder("boards-game")) {
        log.setEcho(false);
        settings.set("leaderboard.player_name", name);
        settings.set("leaderboard.server", server);
        if (!caFile.empty()) {
            settings.set("leaderboard.certificate_file", caFile);
        }
        start();
    }
    // The service is ended first, because it may still be writing to files in the folder that is
    // then removed.
    ~GameCopy() {
        leaderboard.reset();
        std::filesystem::remove_all(folder);
    }
    void start() { leaderboard = app::makeDesktopLeaderboard({queue, log, settings, folder}); }
    // The old service must be gone before the new one opens the same folder. Calling start() alone
    // would build the second while the first was still running, since an assignment evaluates its
    // right side first.
    void restart() {
        leaderboard.reset();
        start();
    }
    // The callback reports whether the score was kept by the game itself, not whether a server has
    // it: with the server down it still reports success. Sending goes on in the background, so
    // tests wait for the board separately.
    void post(std::int64_t score, const std::string& board) {
        leaderboard->leaderboard().reportScore(score, board, [this](bool success) {
            log.write(success ? "Posted New Score To LeaderBoard"
                              : "Unable To Post New Score To LeaderBoard");
        });
        // Runs the answers that are due, so the log line is there when post returns.
        queue.deliverDue();
    }
    // The screen as drawn on a frame once `shown` appears on it.
    RecordingCanvas screenShowing(const std::string& shown) {
        leaderboard->leaderboard().showLeaderboardScreen();
        RecordingCanvas canvas;
        // The canvas is emptied on each try, so that text from an earlier frame cannot count. If
        // the text does not appear in time, the last frame is returned all the same, and the
        // caller's own checks on it fail.
        eventually([&] {
            leaderboard->update(0);
            canvas = {};
            leaderboard->overlays()[0]->draw(canvas, 0);
            return canvas.shows(shown);
        });
        return canvas;
    }
    std::optional<app::BoardIdentity> identity(const std::string& server) const {
        return app::BoardIdentityFile(folder + "/leaderboard-identity.json").load(server);
    }

    // The service is declared last and so would be destroyed first, before the queue, log and
    // settings it was started with.
    std::string folder;
    engine::Log log;
    engine::Settings settings;
    engine::ServiceQueue queue;
    std::unique_ptr<app::DesktopLeaderboard> leaderboard;
};

// Reads a board the way a client does, with no player named and no neighbourhood asked for, and
// gives up to ten rows as "name score". A failed read gives an empty list, just as an empty board
// does, so a test that expects rows also learns that the server answered.
std::vector<std::string> topOf(const std::string& server, const std::string& board,
                               const std::string& caFile = "") {
    app::BoardClientLimits limits;
    limits.certificateFile = caFile;
    app::BoardClient client(server, limits);
    std::string why;
    std::vector<std::string> names;
    if (auto view = client.read(board, "", 10, 0, why)) {
        for (const auto& entry : view->top) {
            names.push_back(entry.name + " " + std::to_string(entry.score));
        }
    }
    return names;
}

// Run by tests/boards/proxy.py against nginx with TLS in front of two servers on one
// PostgreSQL: the game's own side, over https with the run's certificate authority.
TEST(BehindAProxy, TwoCopiesOfTheGameShareTheBoardsOverHttps) {
    // Both variables are set by the proxy run; if either is absent the test skips, so an ordinary
    // run needs no nginx.
    const char* server = std::getenv("HOVERBOARD_TEST_BOARDS_SERVER");
    const char* authority = std::getenv("HOVERBOARD_TEST_BOARDS_CA");
    if (server == nullptr || authority == nullptr) {
        GTEST_SKIP() << "runs behind nginx (tests/boards/proxy.py)";
    }
    constexpr const char* snow = "board-snow-hard-wins";
    GameCopy cid("Cid", server, authority);
    GameCopy dee("Dee", server, authority);
    cid.post(4, snow);
    dee.post(6, snow);
    // The two posts travel on their own and may arrive in either order, so the test waits for both
    // rows before it compares their order.
    ASSERT_TRUE(eventually([&] { return topOf(server, snow, authority).size() == 2; }));
    EXPECT_EQ(topOf(server, snow, authority), (std::vector<std::string>{"Dee 6", "Cid 4"}));
    const RecordingCanvas screen = cid.screenShowing(std::string("Shared boards at ") + server);
    EXPECT_TRUE(screen.shows("#1  Dee  6"));
    EXPECT_TRUE(screen.shows("Your rank: #2 with 4"));

    // Without the run's authority the certificate is not trusted: nothing is read.
    EXPECT_TRUE(topOf(server, snow).empty());
}

class ServerProcessTest : public ::testing::Test {
  protected:
    // The configuration is written into the database's folder, so database has to be declared, and
    // thereby constructed, before config.
    ServerProcessTest() : database("sqlite"), config(writeConfig(database.folder, 6000, 1000)) {}
    TestDatabase database;
    std::string config;
};

TEST_F(ServerProcessTest, TwoCopiesOfTheGameSeeEachOthersScores) {
    ServerProcess server(database.address, config);
    ASSERT_TRUE(server.running());
    GameCopy ann("Ann", server.address());
    GameCopy bob("Bob", server.address());
    ann.post(3, lab);
    bob.post(5, lab);
    ann.post(12, survival);
    // Both boards are awaited before a screen is drawn, since a screen read too early could lack
    // the other copy's row.
    ASSERT_TRUE(eventually([&] {
        return topOf(server.address(), lab).size() == 2 &&
               topOf(server.address(), survival).size() == 1;
    }));
    EXPECT_EQ(topOf(server.address(), lab), (std::vector<std::string>{"Bob 5", "Ann 3"}));

    const RecordingCanvas screen = ann.screenShowing("Shared boards at " + server.address());
    // One screen shows both boards, each with the player's own rank line, which is why Ann is
    // expected at #2 with 3 and at #1 with 12.
    for (const char* text : {"#1  Bob  5", "#2  Ann  3", "Your rank: #2 with 3", "#1  Ann  12",
                             "Your rank: #1 with 12", "Lab, level 3 wins"}) {
        EXPECT_TRUE(screen.shows(text)) << text;
    }
    const RecordingCanvas other = bob.screenShowing("Shared boards at " + server.address());
    EXPECT_TRUE(other.shows("#2  Ann  3"));
    EXPECT_TRUE(other.shows("Not on this board yet")) << "Bob has no survival record";

    // The rules' answer lines stay as they were; the secret is in no line and in a file
    // only the user can read.
    EXPECT_EQ(std::count(ann.log.lines().begin(), ann.log.lines().end(),
                         "Posted New Score To LeaderBoard"),
              2);
    const auto identity = ann.identity(server.address());
    ASSERT_TRUE(identity);
    for (const std::string& line : ann.log.lines()) {
        EXPECT_EQ(line.find(identity->secret), std::string::npos) << line;
    }
    struct stat status {};
    ASSERT_EQ(stat((ann.folder + "/leaderboard-identity.json").c_str(), &status), 0);
    // The mask keeps the permission bits and drops the file type that st_mode also holds.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST_F(ServerProcessTest, AWinMadeWhileTheServerIsDownArrivesOnceWhenItIsBack) {
    int port = 0;
    {
        // The inner scope ends this server, which frees the port again. The game needs a definite
        // address before any server listens on it.
        ServerProcess probe(database.address, config); // only to find a free port
        ASSERT_TRUE(probe.running());
        port = probe.port();
    }
    // The probe may have created the database file; removing it lets the later server start with
    // an empty board.
    std::filesystem::remove(database.address);
    const std::string address = "http://127.0.0.1:" + std::to_string(port);
    GameCopy ann("Ann", address);
    ann.post(4, lab);
    EXPECT_EQ(ann.log.lines().back(), "Posted New Score To LeaderBoard") << "kept locally";
    // This text appears only after an attempt to reach the server has failed, so the game has
    // already tried and kept the win.
    const RecordingCanvas offline =
        ann.screenShowing("Showing only local scores: the board server cannot be reached");
    EXPECT_TRUE(offline.shows("Best: 4")) << "the local scores are still shown";

    // The server must come up on the very port the game was given, as the game keeps trying that
    // address.
    ServerProcess server(database.address, config, port);
    ASSERT_TRUE(server.running());
    ASSERT_TRUE(eventually([&] { return topOf(address, lab).size() == 1; }));
    EXPECT_EQ(topOf(address, lab), std::vector<std::string>{"Ann 4"});

    ann.restart(); // the next run of the game sends nothing again
    // A score below the best is still sent and accepted under its own key: two keys are expected
    // while the best stays 4.
    ann.post(2, lab);
    ann.screenShowing("Shared boards at " + address);
    auto sql = openDatabase(database.address);
    BoardStore store(*sql);
    const auto identity = ann.identity(address);
    ASSERT_TRUE(identity);
    ASSERT_TRUE(eventually([&] { return store.acceptedKeys(identity->player).size() == 2; }));
    // Waiting for two keys would also succeed just before a third arrived. The pause gives a
    // repeated send time to show up before the count is checked again.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(store.acceptedKeys(identity->player).size(), 2u) << "each post arrived once";
    EXPECT_EQ(store.bests(identity->player).at(lab), 4);
}

TEST_F(ServerProcessTest, OverHttpAnOversizedOrUnsignedPostIsRefusedAsJson) {
    ServerProcess server(database.address, config);
    ASSERT_TRUE(server.running());
    httplib::Client http(server.address());
    const std::string path = std::string("/v1/boards/") + lab + "/scores";
    // This body is unsigned as well, yet the answer is 413 and not 401: the size is judged before
    // the signature.
    const auto big = http.Post(path, std::string(64 * 1024, 'x'), "application/json");
    ASSERT_TRUE(big);
    EXPECT_EQ(big->status, 413);
    EXPECT_NE(big->body.find("\"too-large\""), std::string::npos) << big->body;
    // A well-formed body of normal size without signature headers, so the missing signature is
    // what is refused.
    const auto unsigned_ = http.Post(path, postBody(3, "http-key-1"), "application/json");
    ASSERT_TRUE(unsigned_);
    EXPECT_EQ(unsigned_->status, 401);
    EXPECT_NE(unsigned_->body.find("\"unsigned\""), std::string::npos) << unsigned_->body;
    EXPECT_TRUE(topOf(server.address(), lab).empty());
}

// The outbox's states in a game's leaderboard.db, e.g. {"sent", "refused"}.
std::vector<std::string> outboxStates(const std::string& folder) {
    sqlite3* database = nullptr;
    std::vector<std::string> states;
    if (sqlite3_open_v2((folder + "/leaderboard.db").c_str(), &database, SQLITE_OPEN_READONLY,
                        nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(database, 2000); // the game's threads may be writing
        sqlite3_stmt* query = nullptr;
        sqlite3_prepare_v2(database, "SELECT state FROM board_outbox ORDER BY id", -1, &query,
                           nullptr);
        // If the statement could not be prepared, for instance because the table does not exist
        // yet, query stays null: the loop is skipped and finalizing null does nothing. The text is
        // copied into the list at once because SQLite's pointer is good only until the next step.
        while (query != nullptr && sqlite3_step(query) == SQLITE_ROW) {
            states.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)));
        }
        sqlite3_finalize(query);
    }
    // SQLite can hand back a handle even when opening fails, so the close stands outside the
    // condition.
    sqlite3_close(database);
    return states;
}

TEST_F(ServerProcessTest, ARefusedPostIsNeverSentAgainAndAForgottenPlayerRegistersAgain) {
    ServerProcess server(database.address, config);
    ASSERT_TRUE(server.running());
    GameCopy ann("Ann", server.address());
    // The refused post is queued ahead of a good one, so the test also shows that a refusal does
    // not hold up what comes after it.
    ann.post(0, survival); // the server's rules take 1 s and more
    ann.post(2, lab);
    ASSERT_TRUE(eventually([&] { return topOf(server.address(), lab).size() == 1; }));
    // Marked sent once the answer is back, a moment after the server has it.
    EXPECT_TRUE(eventually([&] {
        return outboxStates(ann.folder) == std::vector<std::string>{"refused", "sent"};
    })) << outboxStates(ann.folder).size();
    EXPECT_TRUE(topOf(server.address(), survival).empty());

    // The server loses its data: the game's id is unknown there now.
    const int port = server.port();
    server.kill();
    std::filesystem::remove(database.address);
    ServerProcess fresh(database.address, config, port);
    ASSERT_TRUE(fresh.running());
    // The old id must be read before the next post, because that post makes the game register
    // again and replace its stored identity.
    const std::string before = ann.identity(fresh.address())->player;
    ann.post(3, lab);
    ASSERT_TRUE(eventually([&] { return topOf(fresh.address(), lab).size() == 1; }));
    EXPECT_EQ(topOf(fresh.address(), lab), std::vector<std::string>{"Ann 3"});
    EXPECT_NE(ann.identity(fresh.address())->player, before);
    // The refused entry is still refused and the earlier one still sent; the new registration adds
    // one entry and revives neither.
    EXPECT_TRUE(eventually([&] {
        return outboxStates(ann.folder) == std::vector<std::string>{"refused", "sent", "sent"};
    }));
}

// The game itself, running a scenario with a board server named in its settings.
struct ScriptedGame {
    // The stream is a temporary that closes at the end of the statement, so the settings are fully
    // on disk before a run starts.
    ScriptedGame(const std::string& name, const std::string& server)
        : folder(temporaryFolder("boards-scripted")) {
        std::ofstream(folder + "/settings.toml")
            << "[leaderboard]\nserver = \"" << server << "\"\nplayer_name = \"" << name << "\"\n";
    }
    ~ScriptedGame() { std::filesystem::remove_all(folder); }
    // Runs the program to its end and returns its exit code. Repeated runs use the same folder, so
    // identity, scores and unsent posts carry over from one to the next, as they would for a
    // player.
    int run(const std::string& script) const {
        return runProgram({HOVERBOARD_PROGRAM, "--script", BOARD_SCENARIO_DIR "/" + script,
                           "--headless", "--seed", "7", "--data-dir", folder});
    }
    std::string folder;
};

TEST_F(ServerProcessTest, AScriptedSurvivalRecordReachesTheBoardOnceEvenFromOffline) {
    ServerProcess server(database.address, config);
    ASSERT_TRUE(server.running());
    ScriptedGame ann("Ann", server.address());
    ASSERT_EQ(ann.run("survival_record.scn"), 0);
    // There is no waiting here: the game has exited, so the record must have been delivered before
    // it ended.
    EXPECT_EQ(topOf(server.address(), survival), std::vector<std::string>{"Ann 5"});

    // Bob plays while the server is away; his record goes out on his next start.
    const int port = server.port();
    server.kill();
    ScriptedGame bob("Bob", "http://127.0.0.1:" + std::to_string(port));
    // A run with no server to reach must still end with exit code 0.
    ASSERT_EQ(bob.run("survival_record.scn"), 0);
    ServerProcess again(database.address, config, port);
    ASSERT_TRUE(again.running());
    // Bob's game is not running now, so his record cannot have arrived yet. Ann's row shows that
    // the restarted server kept its data.
    EXPECT_EQ(topOf(again.address(), survival), std::vector<std::string>{"Ann 5"});
    // This scenario only has to start the game; what reaches the board is the record left over
    // from the run before.
    ASSERT_EQ(bob.run("menu_only.scn"), 0);
    // Both hold 5, and the earlier to reach it comes first, so Ann stays ahead.
    EXPECT_EQ(topOf(again.address(), survival), (std::vector<std::string>{"Ann 5", "Bob 5"}));
    // A further start with nothing left to send; the count of accepted keys below would show a
    // second delivery.
    ASSERT_EQ(bob.run("menu_only.scn"), 0);
    const auto identity =
        app::BoardIdentityFile(bob.folder + "/leaderboard-identity.json").load(again.address());
    ASSERT_TRUE(identity);
    auto sql = openDatabase(database.address);
    EXPECT_EQ(BoardStore(*sql).acceptedKeys(identity->player).size(), 1u)
        << "the offline record is sent once, its lower steps not at all";
}

class ServersOnADatabase : public ::testing::TestWithParam<std::string> {};

// The promise tested runs one way: an acknowledged post must be in the database afterwards. A post
// stored but not yet answered when the server died may be there as well.
TEST_P(ServersOnADatabase, AServerKilledDuringAStreamOfPostsKeepsEveryAcknowledgedOne) {
    TestDatabase database(GetParam());
    if (!database.available()) {
        GTEST_SKIP() << "no PostgreSQL in this run";
    }
    ServerProcess server(database.address, writeConfig(database.folder, 1e6, 1e6));
    ASSERT_TRUE(server.running());
    app::BoardClient registrar(server.address());
    std::string why;
    const auto identity = registrar.registerPlayer("Streamer", why);
    ASSERT_TRUE(identity) << why;

    // The list is shared by the stream's thread and the waiting test, so both take the mutex. The
    // flag is atomic and needs no lock.
    std::mutex mutex;
    std::vector<std::string> acknowledged;
    std::atomic<bool> failed = false;
    std::thread stream([&] {
        app::BoardClient client(server.address());
        // Bounded in count and time whatever happens to the server.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (int i = 0; i < 5000 && std::chrono::steady_clock::now() < until; ++i) {
            const std::string key = "stream-" + std::to_string(i);
            const auto sent = client.post(*identity, lab, i + 1, key);
            // The first answer other than accepted ends the stream. Its key is not recorded, since
            // nobody was told that this post was kept.
            if (sent.status != app::SendStatus::accepted) {
                failed = true;
                return;
            }
            std::lock_guard lock(mutex);
            acknowledged.push_back(key);
        }
    });
    // Waits for a good number of acknowledged posts, so that the kill falls in the middle of the
    // stream and not before it.
    eventually([&] {
        std::lock_guard lock(mutex);
        return acknowledged.size() >= 150;
    });
    // The kill comes before the join; the other way round the stream would run on to its own limit
    // with the server alive.
    server.kill();
    stream.join();
    // The flag shows that the kill interrupted live posting. If the stream had finished first, the
    // check for lost posts would prove nothing about a crash.
    EXPECT_TRUE(failed) << "the stream was still going when the server died";

    auto sql = openDatabase(database.address);
    BoardStore store(*sql);
    const auto kept = store.acceptedKeys(identity->player);
    const std::set<std::string> stored(kept.begin(), kept.end());
    // The wait above gives up after a while without failing the test, so the number is checked
    // here before the keys are compared.
    ASSERT_GE(acknowledged.size(), 150u);
    for (const std::string& key : acknowledged) {
        EXPECT_TRUE(stored.count(key)) << key << " was acknowledged but is lost";
    }
}

// Two server processes on one database serve the same boards, and a signed post taken
// by one is a replay at the other.
TEST_P(ServersOnADatabase, TwoServersOnOneDatabaseShareTheBoardsAndTheReplayCheck) {
    TestDatabase database(GetParam());
    if (!database.available()) {
        GTEST_SKIP() << "no PostgreSQL in this run";
    }
    const std::string config = writeConfig(database.folder, 6000, 1000);
    ServerProcess first(database.address, config);
    ServerProcess second(database.address, config);
    ASSERT_TRUE(first.running() && second.running());
    std::string why;
    const auto ann = app::BoardClient(first.address()).registerPlayer("Ann", why);
    ASSERT_TRUE(ann) << why;

    // The request is signed by hand so that the very same headers and body can go to both servers;
    // the client would sign again for a second send.
    const ServiceRequest post = signedPost(ann->player, ann->secret, lab, postBody(6, "twin-key-1"),
                                           app::BoardClient::systemMilliseconds());
    httplib::Headers headers;
    for (const auto& [name, value] : post.headers) {
        headers.emplace(name, value);
    }
    const auto taken =
        httplib::Client(first.address()).Post(post.path, headers, post.body, "application/json");
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->status, 201);
    // The second server has not seen this request itself. It can refuse it with 409 only through
    // what the first one wrote to the shared database.
    const auto replayed =
        httplib::Client(second.address()).Post(post.path, headers, post.body, "application/json");
    ASSERT_TRUE(replayed);
    EXPECT_EQ(replayed->status, 409) << replayed->body;
    EXPECT_EQ(topOf(second.address(), lab), std::vector<std::string>{"Ann 6"});

    // A retry of the same post, signed anew, counts once wherever it lands.
    EXPECT_EQ(app::BoardClient(second.address()).post(*ann, lab, 6, "twin-key-1").status,
              app::SendStatus::accepted);
    auto sql = openDatabase(database.address);
    EXPECT_EQ(BoardStore(*sql).acceptedKeys(ann->player), std::vector<std::string>{"twin-key-1"});
}

INSTANTIATE_TEST_SUITE_P(Storage, ServersOnADatabase, ::testing::Values("sqlite", "postgres"),
                         [](const auto& info) {
                             return info.param == "sqlite" ? std::string("Sqlite")
                                                           : std::string("Postgres");
                         });

} // namespace
