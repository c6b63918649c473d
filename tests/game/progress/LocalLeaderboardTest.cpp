// The desktop's local leaderboards: sign-in, scores kept in SQLite, answers a frame
// later, and the leaderboard screen.
#include "app/services/leaderboard/LocalLeaderboard.hpp"
#include "app/services/DesktopServices.hpp"
#include "app/services/leaderboard/LeaderboardBoard.hpp"
#include "app/services/leaderboard/LeaderboardDatabase.hpp"
#include "app/services/leaderboard/LeaderboardScreen.hpp"
#include "engine/Log.hpp"
#include "engine/Settings.hpp"
#include "support/RecordingCanvas.hpp"
#include "support/TempPath.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

using app::LeaderboardDatabase;
using app::LeaderboardScreen;
using app::LocalLeaderboard;

// The callback holds a pointer to this object, so the object must stay in place and alive until
// the queue has delivered its answers.
struct Answers {
    std::vector<bool> received;
    std::function<void(bool)> callback() {
        return [this](bool success) { received.push_back(success); };
    }
};

// Removes what an earlier run may have left behind, so that old scores cannot influence the test.
// Removing a file that does not exist is not an error.
std::string freshPath(const std::string& name) {
    std::string path = support::tempPath(name);
    std::filesystem::remove(path);
    return path;
}

// Members are constructed in the order they are declared, whatever the initializer list says. The
// screen needs settings and scores, and the service needs queue, log, scores and screen, so those
// must stay above their users.
struct Service {
    // The default path is SQLite's name for a database in memory, which disappears with its
    // connection and keeps the tests apart.
    explicit Service(const std::string& path = ":memory:")
        : scores(path), screen(scores, app::leaderboardBoards(settings)),
          service(queue, log, scores, screen, "Ada", [this] { return ++now; }) {
        log.setEcho(false);
    }
    engine::Settings settings;
    engine::Log log;
    engine::ServiceQueue queue;
    LeaderboardDatabase scores;
    LeaderboardScreen screen;
    // The service's clock adds one before each reading, giving 1001, 1002 and so on. Posts
    // therefore get different, rising times without any waiting.
    std::int64_t now = 1000;
    LocalLeaderboard service;
};

TEST(LocalLeaderboard, SignsInTheLocalPlayerAndAnswersOnALaterFrame) {
    Service local;
    Answers answers;
    local.service.initialize();
    local.service.activate();
    local.service.signIn(answers.callback());
    // The answer waits in the queue until deliverDue runs, so a caller is not called back from
    // inside its own request.
    EXPECT_TRUE(answers.received.empty()) << "never during the request";
    local.queue.deliverDue();
    EXPECT_EQ(answers.received, std::vector<bool>{true});
    EXPECT_TRUE(local.service.signedIn());
}

TEST(LocalLeaderboard, KeepsEveryPostAndItsBestPerBoard) {
    Service local;
    Answers answers;
    for (std::int64_t score : {11, 12, 13}) {
        local.service.reportScore(score, "board-survival-seconds", answers.callback());
    }
    local.service.reportScore(2, "board-cave-hard-wins", answers.callback());
    local.queue.deliverDue();
    EXPECT_EQ(answers.received, (std::vector<bool>{true, true, true, true}));
    // The best is the highest score of one player on one board. A board without posts gives
    // nullopt rather than 0, so it can be told apart from a real score of 0.
    EXPECT_EQ(local.scores.best("board-survival-seconds", "Ada"), 13);
    EXPECT_EQ(local.scores.best("board-cave-hard-wins", "Ada"), 2);
    EXPECT_EQ(local.scores.best("board-lab-hard-wins", "Ada"), std::nullopt);
    // The limit is 2 and the newest comes first, so 11, 12, 13 gives 13 and 12 and leaves out the
    // oldest post.
    auto recent = local.scores.recent("board-survival-seconds", "Ada", 2);
    ASSERT_EQ(recent.size(), 2u);
    EXPECT_EQ(recent[0].score, 13);
    EXPECT_EQ(recent[1].score, 12);
    EXPECT_GT(recent[0].postedAt, recent[1].postedAt);
}

TEST(LocalLeaderboard, ABoardNameIsDataNeverSql) {
    Service local;
    Answers answers;
    // Pasted into the statement text, the quote would end the string and the rest would drop the
    // table. Both posts and both reads work only if the name is passed as a value.
    const std::string hostile = "x'); DROP TABLE scores; --";
    local.service.reportScore(5, hostile, answers.callback());
    local.service.reportScore(6, "board-lab-hard-wins", answers.callback());
    local.queue.deliverDue();
    EXPECT_EQ(answers.received, (std::vector<bool>{true, true}));
    EXPECT_EQ(local.scores.best(hostile, "Ada"), 5);
    EXPECT_EQ(local.scores.best("board-lab-hard-wins", "Ada"), 6);
}

// An empty board name is refused, yet the refusal still reaches the caller through the queue like
// any other answer.
TEST(LocalLeaderboard, APostWithoutABoardFails) {
    Service local;
    Answers answers;
    local.service.reportScore(5, "", answers.callback());
    local.queue.deliverDue();
    EXPECT_EQ(answers.received, std::vector<bool>{false});
}

TEST(LocalLeaderboard, ScoresSurviveARestartOfTheProgram) {
    const std::string path = freshPath("leaderboard-restart.db");
    {
        // The inner scope destroys the first service and closes its database before the second
        // opens the same file. The score is read back without any answer having been delivered, so
        // storing does not wait for the queue.
        Service local(path);
        local.service.reportScore(42, "board-survival-seconds", nullptr);
    }
    Service again(path);
    EXPECT_EQ(again.scores.best("board-survival-seconds", "Ada"), 42);
    std::filesystem::remove(path);
}

TEST(LocalLeaderboard, AFileThatIsNotOursIsMovedAsideWithALogLineAndScoresAreKept) {
    const std::string folder = support::tempPath("leaderboard-not-ours");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/leaderboard.db";
    {
        // The scope closes the stream, so the text is on disk before the database tries to open
        // the file.
        std::ofstream other(path);
        other << "these are someone's notes, not scores";
    }
    Service local(path);
    // A new database must already be in use at the old path, which is what lets the sign-in and
    // the post below succeed.
    EXPECT_TRUE(local.scores.usable());
    Answers answers;
    local.service.initialize();
    local.service.signIn(answers.callback());
    local.service.reportScore(3, "board-cave-hard-wins", answers.callback());
    local.queue.deliverDue();
    EXPECT_EQ(answers.received, (std::vector<bool>{true, true}));
    // Diagnostic logging is off, so the sign-in and the post add no lines and the one line here is
    // about the moved file.
    ASSERT_EQ(local.log.lines().size(), 1u) << "where the file went is logged";
    EXPECT_NE(local.log.lines()[0].find(".damaged-"), std::string::npos) << local.log.lines()[0];
    std::filesystem::remove_all(folder);
}

// The switch does not work backwards: the post made before it leaves no line, and the one after it
// leaves exactly one.
TEST(LocalLeaderboard, DiagnosticLinesOnlyWhenSwitchedOn) {
    Service local;
    local.service.reportScore(1, "board-lab-hard-wins", nullptr);
    EXPECT_TRUE(local.log.lines().empty());
    local.service.setDiagnosticLogging(true);
    local.service.reportScore(2, "board-lab-hard-wins", nullptr);
    EXPECT_EQ(local.log.lines(),
              std::vector<std::string>{"Leaderboards: 2 posted to board-lab-hard-wins"});
}

struct NameCase {
    const char* given;
    const char* kept;
};

class PlayerNames : public testing::TestWithParam<NameCase> {};

TEST_P(PlayerNames, AreCleanedForTheBoards) {
    EXPECT_EQ(app::cleanPlayerName(GetParam().given), GetParam().kept);
}

// Outer spaces and control characters, including 0x7f, are removed, and a name with nothing left
// becomes Rider. The limit is 24 bytes, not characters: the alphabet is cut after x, and twelve
// two-byte letters fill the 24 bytes, so the thirteenth character is dropped.
INSTANTIATE_TEST_SUITE_P(
    Names, PlayerNames,
    testing::Values(NameCase{"Ada", "Ada"}, NameCase{"  Ada  ", "Ada"}, NameCase{"", "Rider"},
                    NameCase{"   ", "Rider"}, NameCase{"A\nd\ta\x7f", "Ada"},
                    NameCase{"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrstuvwx"},
                    NameCase{"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"
                             "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9x",
                             "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"
                             "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"}));

TEST(PlayerNames, ComeFromTheSettingsBeforeTheLoginName) {
    engine::Settings settings;
    settings.set("leaderboard.player_name", "Zoe");
    EXPECT_EQ(app::leaderboardPlayerName(settings), "Zoe");
    // An empty setting counts as unset. The name found instead depends on the machine, so the test
    // can ask only that there is one.
    settings.set("leaderboard.player_name", "");
    EXPECT_FALSE(app::leaderboardPlayerName(settings).empty());
}

// ---- The screen ----

using support::RecordingCanvas;

TEST(LeaderboardScreen, ListsTheFourBoardsWithBestAndRecentScores) {
    Service local;
    // The scores are posted out of order to separate the two lists: the best is 9, while the
    // recent ones run from newest to oldest, 7, 9, 4.
    for (std::int64_t score : {4, 9, 7}) {
        local.service.reportScore(score, "board-survival-seconds", nullptr);
    }
    local.service.reportScore(3, "board-snow-hard-wins", nullptr);
    EXPECT_FALSE(local.screen.visible());
    local.service.showLeaderboardScreen();
    ASSERT_TRUE(local.screen.visible());
    RecordingCanvas canvas;
    local.screen.draw(canvas, 0);
    // The lab and cave boards have no posts, so they supply the text for a missing score.
    for (const char* text : {"LEADERBOARDS", "Ada", "Survival record (seconds)",
                             "Lab, level 3 wins", "Ice cave, level 3 wins", "Cave, level 3 wins",
                             "Best: 9", "Recent: 7   9   4", "Best: 3", "No score yet"}) {
        EXPECT_TRUE(canvas.shows(text)) << text;
    }
}

TEST(LeaderboardScreen, AClickClosesItAndIsTakenFromTheGame) {
    Service local;
    EXPECT_FALSE(local.screen.pointerPressed({0, 0})) << "a closed screen takes no click";
    local.service.showLeaderboardScreen();
    // The return value tells the caller whether the click was used up. The open screen takes it
    // and closes, while the closed screen above let it pass.
    EXPECT_TRUE(local.screen.pointerPressed({5, -3}));
    EXPECT_FALSE(local.screen.visible());
}

TEST(LeaderboardScreen, TakesEveryFocusKeyAndClosesOnReturnOrEscape) {
    using engine::OverlayKey;
    // The screen is closed by the key under test, so each closing key gets a new service.
    for (OverlayKey closing : {OverlayKey::Press, OverlayKey::Back}) {
        Service local;
        EXPECT_FALSE(local.screen.keyPressed(closing)) << "a closed screen takes no key";
        local.service.showLeaderboardScreen();
        EXPECT_TRUE(local.screen.keyPressed(OverlayKey::Next));
        EXPECT_TRUE(local.screen.visible()) << "Tab does not close it";
        EXPECT_TRUE(local.screen.keyPressed(closing));
        EXPECT_FALSE(local.screen.visible());
    }
}

TEST(DesktopLeaderboard, KeepsItsScoresInTheDataFolder) {
    const std::string folder = support::tempPath("leaderboard-data");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    engine::ServiceQueue queue;
    engine::Log log;
    log.setEcho(false);
    engine::Settings settings;
    settings.set("leaderboard.player_name", "Ada");
    auto desktop = app::makeDesktopLeaderboard(app::ServiceContext{queue, log, settings, folder});
    desktop->leaderboard().reportScore(8, "board-cave-hard-wins", nullptr);
    EXPECT_TRUE(std::filesystem::exists(folder + "/leaderboard.db"));
    // Asserted rather than expected, because the element is indexed below.
    ASSERT_EQ(desktop->overlays().size(), 1u);
    desktop->leaderboard().showLeaderboardScreen();
    EXPECT_TRUE(desktop->overlays()[0]->visible());
    // Destroys the services, and with them the open database, before the folder is deleted.
    desktop.reset();
    std::filesystem::remove_all(folder);
}

} // namespace
