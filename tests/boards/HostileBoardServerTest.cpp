// The game's board client against a server that misbehaves in every way it can: each
// request ends by its deadline, nothing it sends makes the game hold more than a bounded
// amount of memory, no number it sends is believed out of range, the game leaves within
// 3 s of being asked, and every score kept locally reaches a sane server once one answers
// at that address.
#include "HostileBoardServer.hpp"
#include "BoardTesting.hpp"

#include "app/services/DesktopServices.hpp"
#include "app/services/leaderboard/BoardClient.hpp"
#include "app/services/leaderboard/BoardIdentityFile.hpp"
#include "engine/Log.hpp"
#include "engine/Settings.hpp"
#include "support/RecordingCanvas.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace boards::testing;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr const char* lab = "board-lab-hard-wins";
// What this process may grow by while it meets a hostile server: far above what a sound
// answer needs, far below what the hostile ones would make it take (600 MB, 1 GiB).
constexpr long growthBoundKilobytes = 200 * 1024;

// The process's peak resident size since the last reset, in kB.
long peakKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return 0;
}

void resetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return 0;
}

const std::vector<Hostility> everyHostility = {
    Hostility::trickle,           Hostility::stall,      Hostility::hugeWithLength,
    Hostility::hugeWithoutLength, Hostility::gzipBomb,   Hostility::gzipBombStreamed,
    Hostility::badNumbers,        Hostility::hugeSecret, Hostility::redirectAway,
    Hostility::redirectInCircles, Hostility::reset,
};

std::string rowName(const ::testing::TestParamInfo<Hostility>& row) {
    return nameOf(row.param);
}

// The client alone, with a short deadline: every request fails, in time, with a reason.
class HostileClient : public ::testing::TestWithParam<Hostility> {};

TEST_P(HostileClient, EveryRequestEndsByItsDeadlineWithinBoundedMemory) {
    HostileBoardServer server(GetParam());
    ASSERT_GT(server.port(), 0);
    app::BoardClientLimits limits;
    limits.deadline = 1000ms;
    app::BoardClient client(server.address(), limits);
    const long before = residentKilobytes();
    resetPeak();
    const auto start = Clock::now();
    std::string why;
    auto identity = client.registerPlayer("Ann", why);
    const bool registered = identity.has_value();
    if (!identity) {
        EXPECT_FALSE(why.empty());
        identity = app::BoardIdentity{"0123456789abcdef0123456789abcdef", "s3cret", "Ann"};
    }
    const app::SendResult sent = client.post(*identity, lab, 7, "key-00000001");
    why.clear();
    const auto view = client.read(lab, identity->player, 3, 1, why);
    const auto spent = Clock::now() - start;
    EXPECT_LT(peakKilobytes() - before, growthBoundKilobytes);
    // Three requests, each with its deadline, and a redirect at most a few times over.
    EXPECT_LT(spent, 3 * (1000ms + 1500ms));
    EXPECT_FALSE(view) << "no board is believed from this server";
    EXPECT_FALSE(why.empty());
    EXPECT_NE(sent.status, app::SendStatus::accepted);
    EXPECT_NE(sent.status, app::SendStatus::refused)
        << "nothing here says the post is wrong: it is tried again later (" << sent.why << ")";
    if (GetParam() == Hostility::hugeSecret) {
        EXPECT_FALSE(registered) << "a secret of 10 KB is not taken";
    }
}

INSTANTIATE_TEST_SUITE_P(Hostile, HostileClient, ::testing::ValuesIn(everyHostility), rowName);

// Each number a board answer carries is whole and in range, or the answer is not shown.
TEST(HostileNumbers, AnAnswerWithAnyNumberOutOfRangeIsNotBelieved) {
    HostileBoardServer server(Hostility::badNumbers);
    app::BoardClient client(server.address());
    const auto entry = [](const std::string& rank, const std::string& score) {
        return R"({"top":[{"rank":)" + rank + R"(,"player":"p1","name":"Eve","score":)" + score +
               "}]}";
    };
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"1e300", "5"}, {"-1e300", "5"}, {"0", "5"},      {"-3", "5"},
        {"1.5", "5"},   {"\"1\"", "5"},  {"1", "1e300"},  {"1", "2.5"},
        {"1", "null"},  {"1", "-1e19"},  {"9.3e18", "5"}, {"1e10", "5"},
    };
    for (const auto& [rank, score] : bad) {
        server.answerBoardsWith(entry(rank, score));
        std::string why;
        EXPECT_FALSE(client.read(lab, "p1", 3, 1, why)) << "rank " << rank << ", score " << score;
    }
    server.answerBoardsWith(R"({"top":[{"rank":1,"player":"p1","name":")" + std::string(97, 'n') +
                            R"(","score":5}]})");
    std::string tooLong;
    EXPECT_FALSE(client.read(lab, "p1", 3, 1, tooLong))
        << "a name longer than any the server keeps";
    server.answerBoardsWith(entry("2", "-7"));
    std::string why;
    const auto view = client.read(lab, "p1", 3, 1, why);
    ASSERT_TRUE(view) << why;
    ASSERT_EQ(view->top.size(), 1u);
    EXPECT_EQ(view->top[0].rank, 2);
    EXPECT_EQ(view->top[0].score, -7);
    EXPECT_TRUE(view->top[0].isPlayer);
}

TEST(BoardServerAddress, PlainHttpIsTakenOnlyToThisMachine) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"http://127.0.0.1:8088", true},         {"http://127.3.4.5", true},
        {"http://localhost:8088", true},         {"http://[::1]:8088", true},
        {"https://boards.example.org", true},    {"https://10.0.0.2:8443", true},
        {"http://boards.example.org", false},    {"http://10.0.0.2:8088", false},
        {"http://127.0.0.1.example.org", false}, {"http://[::2]:8088", false},
        {"http://localhost.example.org", false},
    };
    for (const auto& [address, taken] : cases) {
        const std::string refusal = app::boardServerRefusal(address);
        EXPECT_EQ(refusal.empty(), taken) << address << ": " << refusal;
        if (!taken) {
            EXPECT_NE(refusal.find("https://"), std::string::npos) << refusal;
        }
    }
}

// One copy of the game: its data folder and its desktop leaderboard service.
struct GameCopy {
    GameCopy(const std::string& folderPath, const std::string& server) : folder(folderPath) {
        log.setEcho(false);
        settings.set("leaderboard.player_name", "Ann");
        settings.set("leaderboard.server", server);
        leaderboard = app::makeDesktopLeaderboard({queue, log, settings, folder});
    }
    void post(std::int64_t score, const std::string& board) {
        leaderboard->leaderboard().reportScore(score, board, [](bool) {});
        queue.deliverDue();
    }
    std::string screen() {
        leaderboard->update(0);
        support::RecordingCanvas canvas;
        leaderboard->overlays()[0]->draw(canvas, 0);
        std::string all;
        for (const std::string& text : canvas.texts) {
            all += text + "\n";
        }
        return all;
    }

    std::string folder;
    engine::Log log;
    engine::Settings settings;
    engine::ServiceQueue queue;
    std::unique_ptr<app::DesktopLeaderboard> leaderboard;
};

// The plain score posts waiting or sent; a run the game shares with its replay is left out.
std::vector<std::string> outboxStates(const std::string& folder) {
    sqlite3* database = nullptr;
    std::vector<std::string> states;
    if (sqlite3_open_v2((folder + "/leaderboard.db").c_str(), &database, SQLITE_OPEN_READONLY,
                        nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(database, 2000);
        sqlite3_stmt* query = nullptr;
        sqlite3_prepare_v2(database,
                           "SELECT state FROM board_outbox WHERE replay IS NULL ORDER BY id", -1,
                           &query, nullptr);
        while (query != nullptr && sqlite3_step(query) == SQLITE_ROW) {
            states.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)));
        }
        sqlite3_finalize(query);
    }
    sqlite3_close(database);
    return states;
}

std::vector<std::string> topOf(const std::string& server) {
    app::BoardClient client(server);
    std::string why;
    std::vector<std::string> names;
    if (auto view = client.read(lab, "", 10, 0, why)) {
        for (const auto& entry : view->top) {
            names.push_back(entry.name + " " + std::to_string(entry.score));
        }
    }
    return names;
}

// The whole game's side: a win while the server misbehaves, the board screen open, then
// the game asked to leave.
class HostileServerGame : public ::testing::TestWithParam<Hostility> {};

TEST_P(HostileServerGame, TheGameLeavesInTimeKeepsItsScoreAndSendsItToASaneServerLater) {
    TestDatabase database("sqlite");
    const std::string config = writeConfig(database.folder, 6000, 1000);
    const std::string folder = temporaryFolder("hostile-game");
    HostileBoardServer hostile(GetParam());
    ASSERT_GT(hostile.port(), 0);
    const long before = residentKilobytes();
    resetPeak();
    {
        GameCopy ann(folder, hostile.address());
        ann.post(7, lab);
        ann.leaderboard->leaderboard().showLeaderboardScreen();
        ASSERT_TRUE(eventually([&] { return hostile.requests() > 0; }, 5s));
        std::this_thread::sleep_for(500ms); // well into what the server does
        const std::string shown = ann.screen();
        EXPECT_EQ(shown.find("-9223372036854775808"), std::string::npos) << shown;
        EXPECT_EQ(shown.find("1e+300"), std::string::npos) << shown;
        const auto asked = Clock::now();
        ann.leaderboard.reset();
        EXPECT_LT(Clock::now() - asked, 3s) << "the game must leave within 3 s of being asked";
    }
    EXPECT_LT(peakKilobytes() - before, growthBoundKilobytes);
    EXPECT_EQ(outboxStates(folder), std::vector<std::string>{"waiting"})
        << "the post is kept for later, neither refused nor dropped";

    // The address answers sanely again: the next start sends the score.
    const int port = hostile.port();
    hostile.close();
    ServerProcess sane(database.address, config, port);
    ASSERT_TRUE(sane.running());
    {
        GameCopy ann(folder, sane.address());
        EXPECT_TRUE(
            eventually([&] { return topOf(sane.address()) == std::vector<std::string>{"Ann 7"}; }));
        EXPECT_TRUE(
            eventually([&] { return outboxStates(folder) == std::vector<std::string>{"sent"}; }));
    }
    std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Hostile, HostileServerGame, ::testing::ValuesIn(everyHostility), rowName);

TEST(PlainHttpElsewhere, IsNotUsedAndTheBoardScreenAndTheLogSaySo) {
    const std::string folder = temporaryFolder("hostile-plain-http");
    {
        GameCopy ann(folder, "http://10.0.0.2:8088");
        ann.post(4, lab);
        ann.leaderboard->leaderboard().showLeaderboardScreen();
        const std::string shown = ann.screen();
        EXPECT_NE(shown.find("Only local scores: http://10.0.0.2:8088 is plain http:// to "
                             "another machine"),
                  std::string::npos)
            << shown;
        EXPECT_NE(shown.find("Best: 4"), std::string::npos) << "the local scores are shown";
        bool logged = false;
        for (const std::string& line : ann.log.lines()) {
            logged = logged || line.find("use https://") != std::string::npos;
        }
        EXPECT_TRUE(logged);
    }
    EXPECT_TRUE(outboxStates(folder).empty()) << "nothing is queued for it";
    std::filesystem::remove_all(folder);
}

// The game program itself, a script run with a server that trickles: the run ends, and
// the program with it, a bounded time after the script does.
TEST(HostileServerProgram, AScriptedRunEndsInTimeWhileTheServerTrickles) {
    HostileBoardServer hostile(Hostility::trickle);
    const std::string folder = temporaryFolder("hostile-scripted");
    std::ofstream(folder + "/settings.toml")
        << "[leaderboard]\nserver = \"" << hostile.address() << "\"\nplayer_name = \"Ann\"\n";
    const auto start = Clock::now();
    const int status =
        runProgram({HOVERBOARD_PROGRAM, "--script", BOARD_SCENARIO_DIR "/survival_record.scn",
                    "--headless", "--seed", "7", "--data-dir", folder});
    EXPECT_EQ(status, 0);
    EXPECT_GT(hostile.requests(), 0);
    // The script plays under 8 s of game time, headless and so faster; leaving adds 3 s
    // at most.
    EXPECT_LT(Clock::now() - start, 11s);
    EXPECT_EQ(outboxStates(folder).size(), 5u) << "each second above the record is kept";
    std::filesystem::remove_all(folder);
}

// The windowed game (SDL's offscreen driver), asked to quit by SIGTERM while the server
// trickles its answer to the game's first request: it is gone within 3 s.
TEST(HostileServerProgram, AWindowedGameQuitsWithin3SecondsOfSigtermWhileTheServerTrickles) {
#ifndef HOVERBOARD_WINDOWED_TESTS
    GTEST_SKIP() << "a real window: run in the default preset only";
#else
    HostileBoardServer hostile(Hostility::trickle);
    const std::string folder = temporaryFolder("hostile-windowed");
    std::ofstream(folder + "/settings.toml")
        << "[leaderboard]\nserver = \"" << hostile.address() << "\"\nplayer_name = \"Ann\"\n";
    const pid_t game = ::fork();
    if (game == 0) {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::alarm(60); // never left playing, whatever happens
        ::execl(HOVERBOARD_PROGRAM, HOVERBOARD_PROGRAM, "--data-dir", folder.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ASSERT_GT(game, 0);
    EXPECT_TRUE(eventually([&] { return hostile.requests() > 0; }, 20s))
        << "the game registers as it starts";
    std::this_thread::sleep_for(500ms);
    const auto asked = Clock::now();
    ::kill(game, SIGTERM);
    int status = 0;
    pid_t ended = 0;
    while ((ended = ::waitpid(game, &status, WNOHANG)) == 0 && Clock::now() - asked < 10s) {
        std::this_thread::sleep_for(20ms);
    }
    const auto took = Clock::now() - asked;
    if (ended == 0) {
        ::kill(game, SIGKILL);
        ::waitpid(game, &status, 0);
    }
    EXPECT_LT(took, 3s) << "the game must leave within 3 s of being asked";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    std::filesystem::remove_all(folder);
#endif
}

// A redirect is no reason to give a post up, nor the posts behind it.
TEST(HostileRedirect, APostRedirectedElsewhereAndTheLowerOnesBehindItAllWait) {
    const std::string folder = temporaryFolder("hostile-redirect");
    HostileBoardServer hostile(Hostility::redirectAway);
    {
        GameCopy ann(folder, hostile.address());
        ann.post(3, lab);
        ann.post(9, lab);
        ASSERT_TRUE(eventually([&] { return hostile.requests() >= 2; }, 5s));
        std::this_thread::sleep_for(200ms);
    }
    EXPECT_EQ(outboxStates(folder), (std::vector<std::string>{"waiting", "waiting"}));
    std::filesystem::remove_all(folder);
}

} // namespace
