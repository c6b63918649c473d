// The win screen: greeting sounds, the flash cycle, the reward window and the menu control.
#include "game/progress/ProgressWorld.hpp"

#include "game/results/GameWinScript.hpp"

using progress_test::fixture;
using progress_test::FixtureWorld;

namespace {

// Picks a level in scene 1, loads the win screen as scene 3 and then sets the arena label. From
// there the tests step through the time since creation and compare sounds, flash images, the
// reward label "WinCoinsText" and the menu controls with a timeline. Level and arena together
// decide the length of the reward window and the menu control.
struct WinWorld : FixtureWorld {
    explicit WinWorld(const char* levelSetter = nullptr, const char* arena = "") {
        useScene(1, fixture("empty.json"));
        useScene(3, fixture("win.json"));
        start(1);
        if (levelSetter != nullptr) {
            call("ControlLevelsScript", levelSetter);
        }
        load(3);
        get("FightLevelText").setText(arena); // as the wallet writes it
    }
    // Runs to `time` seconds after the scene's creation.
    void at(double time) {
        // Rounds the absolute time to frames at 60 a second, so errors do not add up over several
        // calls: going from 0.25 s to 0.75 s means from frame 15 to frame 45, a run of 30.
        const long target = std::lround(time * 60.0);
        frames(static_cast<int>(target - framesSinceLoad));
        framesSinceLoad = target;
    }
    // Advanced by at() alone. A test that also steps with frames() or seconds() puts later calls
    // of at() off by that much.
    long framesSinceLoad = 0;
};

TEST(WinScreen, CheersThenCoinsAtCreationAndHoldsGameOver) {
    WinWorld world;
    std::vector<std::string> expected{"Cheers", "Coins"};
    EXPECT_EQ(world.soundsPlayed(), expected);
    EXPECT_EQ(world.label("GameOverText"), "1");
    world.get("GameOverText").setText("0");
    world.frames(1);
    EXPECT_EQ(world.label("GameOverText"), "1") << "held every frame";
    EXPECT_FALSE(world.active("AdPanel"));
}

// One moment of the timeline; explosions is the total since creation, not the number since the
// last moment.
struct FlashCase {
    double time;
    bool boom;
    bool boom2;
    long explosions;
};

class FlashCycle : public testing::TestWithParam<std::vector<FlashCase>> {};

TEST(FlashCycle, FourFlashesHalfASecondApartThenARest) {
    WinWorld world;
    // The samples lie in the middle of each half second, away from the changes. The two images
    // take turns for four flashes, then neither shows, and the pattern repeats after 2.5 s: 0.75 s
    // and 3.25 s look alike, with 1 and 5 explosions.
    const std::vector<FlashCase> timeline{
        {0.25, false, false, 0}, {0.75, true, false, 1},  {1.25, false, true, 2},
        {1.75, true, false, 3},  {2.25, false, true, 4},  {2.75, false, false, 4},
        {3.25, true, false, 5},  {3.75, false, true, 6},  {4.25, true, false, 7},
        {4.75, false, true, 8},  {5.25, false, false, 8}, {5.75, true, false, 9},
    };
    for (const FlashCase& moment : timeline) {
        world.at(moment.time);
        EXPECT_EQ(world.active("BoomImage"), moment.boom) << "at " << moment.time << " s";
        EXPECT_EQ(world.active("BoomImage2"), moment.boom2) << "at " << moment.time << " s";
        EXPECT_EQ(world.countSounds("Explosion"), moment.explosions) << "at " << moment.time;
    }
}

TEST(FlashCycle, RunsSilentlyWhileTheSoundGateIsClosed) {
    WinWorld world;
    // The gate closes only after creation, when the greeting sounds have already played, so the
    // test counts explosions and not all sounds.
    world.get("SoundText").setText("0");
    world.at(1.25);
    EXPECT_TRUE(world.active("BoomImage2"));
    EXPECT_EQ(world.countSounds("Explosion"), 0);
}

TEST(WinScreen, NoSoundAtAllWithTheGateClosedFromTheStart) {
    FixtureWorld world;
    std::string scene = fixture("win.json");
    // The gate must read "0" before the scene is created, because the greeting sounds start at
    // creation; setting the label afterwards would be too late.
    scene.replace(scene.find("\"text\": \"1\""), 11, "\"text\": \"0\"");
    world.useScene(3, scene);
    world.start(3);
    world.seconds(1.25);
    EXPECT_TRUE(world.active("BoomImage2"));
    EXPECT_TRUE(world.soundsPlayed().empty());
    EXPECT_EQ(world.label("WinCoinsText"), "1") << "the reward window runs all the same";
}

// ---- Reward window and menu control ----

struct RewardCase {
    const char* levelSetter; // null: no level chosen
    const char* arena;
    // Length in seconds, counted from the opening 1 s after creation.
    double window;
    int menuButton; // 0: the controls keep their scene state
};

class RewardWindow : public testing::TestWithParam<RewardCase> {};

TEST_P(RewardWindow, OpensAfterASecondForTheLengthOfTheLevelOrArena) {
    const RewardCase& reward = GetParam();
    WinWorld world(reward.levelSetter, reward.arena);
    world.at(0.95);
    EXPECT_EQ(world.label("WinCoinsText"), "");
    world.at(1.05);
    EXPECT_EQ(world.label("WinCoinsText"), "1");
    // Checks 0.05 s, or three frames, on either side of the closing time. PlayCave3 with 3.0
    // closes at 4 s and is looked at at 3.95 s and 4.05 s.
    world.at(1.0 + reward.window - 0.05);
    EXPECT_EQ(world.label("WinCoinsText"), "1");
    world.at(1.0 + reward.window + 0.05);
    EXPECT_EQ(world.label("WinCoinsText"), "");
    world.at(5);
    EXPECT_EQ(world.label("WinCoinsText"), "") << "one window per win";
}

TEST_P(RewardWindow, ShowsTheMenuControlOfTheLevelOrArena) {
    const RewardCase& reward = GetParam();
    WinWorld world(reward.levelSetter, reward.arena);
    world.frames(1);
    for (int i = 1; i <= 10; ++i) {
        // For 0 all ten controls are expected to show, which is their state in the fixture.
        const bool expected = reward.menuButton == 0 || reward.menuButton == i;
        EXPECT_EQ(world.active("MenuButton" + std::to_string(i)), expected) << "MenuButton" << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    LevelsAndArenas, RewardWindow,
    testing::Values(RewardCase{"PlayLab1", "", 0.85, 1}, RewardCase{"PlayLab2", "", 0.85, 2},
                    RewardCase{"PlayLab3", "", 1.0, 3}, RewardCase{"PlaySnow1", "", 0.85, 4},
                    RewardCase{"PlaySnow2", "", 0.85, 5}, RewardCase{"PlaySnow3", "", 2.0, 6},
                    RewardCase{"PlayCave1", "", 0.85, 7}, RewardCase{"PlayCave2", "", 0.85, 8},
                    RewardCase{"PlayCave3", "", 3.0, 9}, RewardCase{"PlaySurvival", "", 0.85, 10},
                    RewardCase{"PlayFight", "Lab", 1.0, 3}, RewardCase{"PlayFight", "Snow", 2.0, 6},
                    RewardCase{"PlayFight", "Cave", 3.0, 9},
                    RewardCase{"PlayFight", "Train", 0.85, 0}, RewardCase{"PlayFight", "", 0.85, 0},
                    // The arena is tested beside the level in every row.
                    RewardCase{"PlayLab1", "Snow", 2.0, 1}, RewardCase{"PlaySnow1", "Lab", 1.0, 3},
                    RewardCase{nullptr, "", 0.85, 0}));

TEST(RewardWindow, LeavingBeforeItOpensPaysNothing) {
    WinWorld world("PlayLab1");
    world.useScene(1, fixture("empty.json"));
    world.at(0.5);
    world.load(1);
    // Runs past the moment at which the window would have opened. The empty scene has no such
    // label, so the lookup answers with its placeholder text.
    world.seconds(2);
    EXPECT_EQ(world.label("WinCoinsText"), "(no such object)");
}

} // namespace
