// The level's objective display, the survival clock and the survival record.
#include "ProgressWorld.hpp"

#include "game/progress/LevelAssignScript.hpp"

#include <array>

using game::LevelAssignScript;
using progress_test::fixture;
using progress_test::FixtureWorld;

namespace {

// Each world starts in the menu scene, picks a level by calling a setter of "ControlLevelsScript",
// and then loads scene 2, where the display, the clock and the record act. Sec and SaveSec are
// static, so they outlive a scene load, and tests that need a given value assign it before
// load(2). The record has two traces besides SaveSec: the "SaveSec" key in the store and the
// "score " lines in the service requests. The "GetMore" tests rig the random draw before the load,
// because it is made at creation.
struct LevelWorld : FixtureWorld {
    explicit LevelWorld(const char* levelSetter = nullptr) {
        useScene(1, fixture("menu-over.json"));
        useScene(2, fixture("play-level.json"));
        useScene(3, fixture("empty.json"));
        start(1);
        // A null setter leaves the level unchosen, which the test of the unknown level relies on.
        if (levelSetter != nullptr) {
            call("ControlLevelsScript", levelSetter);
        }
    }
    // Frames until the clock moves on; the frame of the tick is the last one run.
    void untilTick() {
        const int before = LevelAssignScript::Sec;
        // The cap of 120 frames is 2 s at 60 frames a second, twice the tick interval, so a
        // stopped clock fails the test instead of hanging it.
        for (int i = 0; i < 120 && LevelAssignScript::Sec == before; ++i) {
            frames(1);
        }
        // A fatal assertion returns from this helper alone; the calling test goes on to its own
        // checks.
        ASSERT_NE(LevelAssignScript::Sec, before) << "the clock did not tick within 2 s";
    }
    std::vector<std::string> survivalPosts() const {
        std::vector<std::string> posts;
        for (const auto& request : services->requests) {
            // Searching backwards from position 0 can match at the very start only, so this is a
            // prefix test. The whole line is kept, so callers can compare score, board and order.
            if (request.rfind("score ", 0) == 0) {
                posts.push_back(request);
            }
        }
        return posts;
    }
};

// ---- Objective display ----

constexpr std::array<const char*, 8> displayNames{"TargetImage", "TargetImage2", "TargetImage3",
                                                  "FightScore",  "ScoreText",    "ScoreText2",
                                                  "ScoreText3",  "ScoreText4"};

struct ObjectiveCase {
    const char* levelSetter;
    const char* shown; // one letter per display object above: 1 shown, 0 hidden
};

// The plain tests below can share this suite name, because the parameterised ones are registered
// under "EveryLevel/ObjectiveDisplay".
class ObjectiveDisplay : public testing::TestWithParam<ObjectiveCase> {};

TEST_P(ObjectiveDisplay, ShowsTheTargetAndCountOfTheLevel) {
    LevelWorld world(GetParam().levelSetter);
    world.load(2);
    world.frames(1);
    std::string shown;
    for (const char* name : displayNames) {
        // Builds the string in the order of displayNames, so position 0 is "TargetImage" and
        // position 7 is "ScoreText4".
        shown += world.active(name) ? '1' : '0';
    }
    EXPECT_EQ(shown, GetParam().shown);
}

// A normal level shows a target and its matching count: "01000100" for PlaySnow3 is "TargetImage2"
// with "ScoreText2". Survival and the fight show one object each, "ScoreText4" and "FightScore".
// The setter serves as the test name, so it may appear in one row only.
INSTANTIATE_TEST_SUITE_P(
    EveryLevel, ObjectiveDisplay,
    testing::Values(ObjectiveCase{"PlayLab1", "10001000"}, ObjectiveCase{"PlayLab2", "10001000"},
                    ObjectiveCase{"PlayLab3", "00100010"}, ObjectiveCase{"PlaySnow1", "10001000"},
                    ObjectiveCase{"PlaySnow2", "00100010"}, ObjectiveCase{"PlaySnow3", "01000100"},
                    ObjectiveCase{"PlayCave1", "10001000"}, ObjectiveCase{"PlayCave2", "00100010"},
                    ObjectiveCase{"PlayCave3", "01000100"},
                    ObjectiveCase{"PlaySurvival", "00000001"},
                    ObjectiveCase{"PlayFight", "00010000"}),
    [](const auto& info) { return std::string(info.param.levelSetter); });

TEST(ObjectiveDisplay, AnUnknownLevelLeavesTheSceneAsAuthored) {
    LevelWorld world;
    world.load(2);
    // With no level chosen the display must write nothing, so the objects keep the shown state
    // they have in the fixture.
    world.frames(2);
    for (const char* name : displayNames) {
        EXPECT_TRUE(world.active(name)) << name;
    }
}

TEST(ObjectiveDisplay, FollowsTheLabelFromOneFrameToTheNext) {
    LevelWorld world("PlayLab1");
    world.load(2);
    world.frames(1);
    // Writing the label directly goes round the setter, which shows that the display reads the
    // text again in a later frame and does not keep the level it found first.
    world.get("WhichLevel").setText("Snow3");
    world.frames(1);
    EXPECT_FALSE(world.active("ScoreText"));
    EXPECT_TRUE(world.active("ScoreText2"));
}

// ---- The clock ----

TEST(SurvivalClock, ShowsTheCarriedSecondsAtOnceAndTicksASecondLater) {
    LevelWorld world("PlaySurvival");
    // Has to come before the load, because the label shows the carried value before any frame is
    // run.
    LevelAssignScript::Sec = 42;
    world.load(2);
    EXPECT_EQ(world.label("ScoreText4"), "42");
    // The two steps bracket the tick: at 0.95 s the label still reads 42, and just after 1.05 s it
    // reads 43.
    world.seconds(0.95);
    EXPECT_EQ(world.label("ScoreText4"), "42");
    world.seconds(0.1);
    world.frames(1);
    EXPECT_EQ(world.label("ScoreText4"), "43");
}

TEST(SurvivalClock, CountsWholeSecondsOfGameTimeInEveryLevel) {
    LevelWorld world("PlayLab1");
    // Called in the menu scene; the zero reaches scene 2 through the static counter.
    world.call("LevelAssignScript", "RestartCount");
    world.load(2);
    // The extra half second keeps the check well away from a tick: the tenth is past and the
    // eleventh is not yet due.
    world.seconds(10.5);
    EXPECT_EQ(LevelAssignScript::Sec, 10);
    EXPECT_EQ(LevelAssignScript::SaveSec, 0) << "only survival keeps a record";
    EXPECT_FALSE(world.store->has("SaveSec"));
}

TEST(SurvivalClock, StandsStillWhileTheGameIsPaused) {
    LevelWorld world("PlaySurvival");
    world.load(2);
    world.seconds(2.5);
    world.engine->setTimeScale(0);
    // These 5 s add no game time. The clock has seen 2.5 s before the pause and 3.5 s at the end,
    // hence the labels 2 and 3.
    world.seconds(5);
    EXPECT_EQ(world.label("ScoreText4"), "2");
    world.engine->setTimeScale(1);
    world.seconds(1);
    EXPECT_EQ(world.label("ScoreText4"), "3");
}

TEST(SurvivalClock, StopsInItsFirstFrameWhereNoRunIsInProgress) {
    LevelWorld world("PlaySurvival");
    LevelAssignScript::Sec = 7;
    LevelAssignScript::SaveSec = 9;
    world.load(1); // the menu's "GameOverText" reads "1"
    world.seconds(3);
    EXPECT_EQ(LevelAssignScript::Sec, 7);
    EXPECT_EQ(world.label("ScoreText4"), "7");
    EXPECT_EQ(world.label("SurvivalStat"), "Survival record : 9");
    // No live routine means that the clock has ended, not just that it is waiting.
    EXPECT_EQ(world.engine->scene().scheduler().liveRoutines(), 0u);
}

TEST(SurvivalClock, RestartCountSetsTheClockBackWithoutRestartingIt) {
    LevelWorld world("PlaySurvival");
    world.load(2);
    world.seconds(3.5);
    // Sec goes from 3 to 0 at once while the running wait carries on, so the next second brings it
    // to 1. The single live routine at the end shows that no second clock was started beside the
    // first.
    world.call("LevelAssignScript", "RestartCount");
    EXPECT_EQ(LevelAssignScript::Sec, 0);
    world.seconds(1);
    EXPECT_EQ(LevelAssignScript::Sec, 1);
    EXPECT_EQ(world.engine->scene().scheduler().liveRoutines(), 1u);
}

TEST(SurvivalClock, ANewRunWithoutRestartCountGoesOnFromTheLastValue) {
    LevelWorld world("PlaySurvival");
    world.load(2);
    world.seconds(4.5);
    // Loading the scene again creates a new clock, but the static Sec still holds 4 from the first
    // run.
    world.load(2);
    EXPECT_EQ(world.label("ScoreText4"), "4");
}

// ---- The record ----

TEST(SurvivalRecord, RisesOnePostPerSecondAndIsStoredTheMomentItIsPassed) {
    LevelWorld world("PlaySurvival");
    world.store->setInt("SaveSec", 10);
    // Clock and record start level at 10, so the very first tick, to 11, already passes the
    // record.
    LevelAssignScript::Sec = 10;
    world.load(2);
    EXPECT_EQ(LevelAssignScript::SaveSec, 10) << "read from the store at creation";
    for (int expected = 11; expected <= 13; ++expected) {
        world.untilTick();
        EXPECT_EQ(LevelAssignScript::SaveSec, expected);
        EXPECT_EQ(world.store->getInt("SaveSec"), expected) << "stored in the frame of the tick";
    }
    // Half a second gives the last post time to go out but stays short of a fourth tick, which
    // would add "score 14".
    world.frames(30);
    const std::vector<std::string> posts{"score 11 to board-survival-seconds",
                                         "score 12 to board-survival-seconds",
                                         "score 13 to board-survival-seconds"};
    EXPECT_EQ(world.survivalPosts(), posts);
    EXPECT_EQ(world.label("SurvivalStat"), "Survival record : 13");
}

TEST(SurvivalRecord, IsKeptWhenTheRunEndsInTheFrameOfTheTick) {
    LevelWorld world("PlaySurvival");
    LevelAssignScript::Sec = 0;
    world.load(2);
    // The tick falls in frame 60, so this stops one frame short of it.
    world.frames(59);
    ASSERT_EQ(LevelAssignScript::Sec, 0);
    // A fatal contact in the frame of the first tick: the scene ends with that frame.
    world.engine->requestLoad(3);
    // The requested load takes effect at the end of this frame. A record saved one frame later
    // would be lost with the scene, so the tick has to store it itself.
    world.frames(1);
    // This and the next assertion make sure that tick and scene change really met in one frame;
    // otherwise the checks below would prove nothing.
    ASSERT_EQ(LevelAssignScript::Sec, 1);
    ASSERT_EQ(world.sceneIndex(), 3);
    EXPECT_EQ(world.store->getInt("SaveSec"), 1);
    EXPECT_EQ(LevelAssignScript::SaveSec, 1);
}

TEST(SurvivalRecord, EqualToTheClockIsNoNewRecord) {
    LevelWorld world("PlaySurvival");
    world.store->setInt("SaveSec", 5);
    LevelAssignScript::Sec = 5;
    // Taken after the test's own setInt, so that only writes made by the scene would show as a
    // difference.
    const long writesBefore = world.store->writesMade();
    world.load(2);
    // Stays short of the first tick, so clock and record both remain at 5.
    world.seconds(0.9);
    EXPECT_TRUE(world.survivalPosts().empty());
    EXPECT_EQ(world.store->writesMade(), writesBefore);
}

TEST(SurvivalRecord, AFailedPostChangesNothingButItsLogLine) {
    LevelWorld world("PlaySurvival");
    world.services->leaderboardSucceeds = false;
    world.load(2);
    world.untilTick();
    // Leaves two frames for the failed answer to come back and be logged. The record of 1 was
    // stored without waiting for it.
    world.frames(2);
    EXPECT_EQ(world.store->getInt("SaveSec"), 1);
    EXPECT_EQ(LevelAssignScript::SaveSec, 1);
    EXPECT_EQ(world.countLogged("Unable To Post New Score To LeaderBoard"), 1);
    EXPECT_EQ(world.countLogged("Posted New Score To LeaderBoard"), 0);
}

TEST(SurvivalRecord, WithoutAStoredKeyStartsFromTheValueInMemory) {
    LevelWorld world("PlaySurvival");
    LevelAssignScript::SaveSec = 20;
    LevelAssignScript::Sec = 0;
    world.load(2);
    // The clock gets nowhere near 20, so nothing is passed and the key stays absent.
    world.seconds(2);
    EXPECT_EQ(LevelAssignScript::SaveSec, 20);
    EXPECT_FALSE(world.store->has("SaveSec"));
}

// ---- "GetMore" ----

struct DrawCase {
    int draw;
    bool shown;
};

class GetMoreDraw : public testing::TestWithParam<DrawCase> {};

TEST_P(GetMoreDraw, ShowsThePanelOnlyOnAOne) {
    LevelWorld world("PlayLab1");
    // Queues the result of the coming draw, so it must be done before the load that creates the
    // scene.
    world.rig({GetParam().draw});
    world.load(2);
    EXPECT_EQ(world.active("GetMore"), GetParam().shown);
    EXPECT_EQ(world.engine->random().riggedLeft(), 0u) << "exactly one draw at creation";
}

INSTANTIATE_TEST_SUITE_P(Draws, GetMoreDraw,
                         testing::Values(DrawCase{1, true}, DrawCase{2, false}, DrawCase{3, false},
                                         DrawCase{4, false}, DrawCase{5, false}));

TEST(GetMore, CloseMoreHidesIt) {
    LevelWorld world("PlayLab1");
    // The rigged 1 brings the panel up, which gives CloseMore something to hide.
    world.rig({1});
    world.load(2);
    world.call("LevelAssignScript", "CloseMore");
    EXPECT_FALSE(world.active("GetMore"));
}

TEST(GetMore, ComesUpInAboutOneCreationOutOfFive) {
    LevelWorld world("PlayLab1");
    int shown = 0;
    constexpr int creations = 500;
    for (int i = 0; i < creations; ++i) {
        world.load(2);
        shown += world.active("GetMore") ? 1 : 0;
    }
    // The draws are not rigged here. One in five of 500 is 100, and the bounds accept 61 to 139;
    // the standard deviation is about 9, so a fair draw practically never falls outside.
    EXPECT_GT(shown, creations / 5 - 40);
    EXPECT_LT(shown, creations / 5 + 40);
}

} // namespace
