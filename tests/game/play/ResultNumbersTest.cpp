// The result screens show their numbers: what a win paid and brought, how long a
// survival run lasted against the record, and what ended the run.
#include "PlayCourse.hpp"

#include "game/player/FatalContactScript.hpp"
#include "game/progress/ControlLevelsScript.hpp"
#include "game/progress/LevelAssignScript.hpp"
#include "game/shop/CoinsScript.hpp"

#include <gtest/gtest.h>

using namespace playcourse;

namespace {

// Result screens are opened straight from prepared progress, or reached by playing a course to its
// end, and their labels are compared with the exact text expected. The tests that open one
// directly set the static level and times, or the stored wins, first, so that the screen finds
// them when it loads. The helper starts scene 1, lets it run two frames and then requests the
// result scene: 3 is the win, 4 the game over. The played runs press nothing and wait for scene 4.
void openResult(support::World& world, int scene) {
    world.start(1);
    world.frames(2);
    world.engine->requestLoad(scene);
    world.frames(1);
    ASSERT_EQ(world.sceneIndex(), scene);
}

// The wins are those stored before this one, while the two lines expected already count the win
// being shown.
struct WinCase {
    const char* level;
    int winsBefore;
    const char* star;
    const char* nextLevel;
};

class WinNumbers : public testing::TestWithParam<WinCase> {};

TEST_P(WinNumbers, ThePayoutAsANumberAndTheProgressItBrought) {
    support::World world;
    // Only Cave2 has its own key here; any other level name stores its wins under LabEasy, so a
    // case for another level needs its key added. Wrapping the literal in std::string compares the
    // text and not the pointers.
    world.store->setInt(GetParam().level == std::string("Cave2") ? "CaveMedium" : "LabEasy",
                        GetParam().winsBefore);
    game::ControlLevelsScript::LevelWhich = GetParam().level;
    openResult(world, 3);
    // Read once the screen is open, so the difference five seconds later is what was paid
    // meanwhile.
    const int before = game::CoinsScript::Crystals;
    world.seconds(5);
    std::string payout = "+";
    payout += std::to_string(game::CoinsScript::Crystals - before);
    EXPECT_EQ(world.label("WinPayout"), payout);
    // With no payout at all the check above would still pass, as both sides would read +0.
    EXPECT_NE(world.label("WinPayout"), "+0");
    EXPECT_EQ(world.label("WinStarProgress"), GetParam().star);
    EXPECT_EQ(world.label("WinLevelProgress"), GetParam().nextLevel);
}

// In Lab1 a star comes every 3 wins up to the third, and level 2 opens at 9. With 2 wins before,
// this one makes 3: the first star, and 9 - 3 = 6 more to open the level. With 8 before, it makes
// 9, which brings both the third star and level 2.
INSTANTIATE_TEST_SUITE_P(
    Wins, WinNumbers,
    testing::Values(WinCase{"Lab1", 0, "2 more wins for the next star", "8 more wins open level 2"},
                    WinCase{"Lab1", 2, "A new star! 1 of 5", "6 more wins open level 2"},
                    WinCase{"Lab1", 7, "One more win for the next star",
                            "One more win opens level 2"},
                    WinCase{"Lab1", 8, "A new star! 3 of 5", "You opened level 2!"},
                    WinCase{"Cave2", 20, "Every star of this level earned", ""}));

TEST(GameOverNumbers, ASurvivalRunShowsItsTimeAndTheRecord) {
    support::World world;
    game::ControlLevelsScript::LevelWhich = "Survival";
    game::LevelAssignScript::Sec = 37;
    game::LevelAssignScript::SaveSec = 52;
    openResult(world, 4);
    world.frames(1);
    EXPECT_EQ(world.label("OverSurvived"), "You lasted 37 s");
    EXPECT_EQ(world.label("OverRecord"), "Record: 52 s");
    EXPECT_TRUE(world.get("OverSurvived").activeInHierarchy());
}

TEST(GameOverNumbers, ALevelShowsNoSurvivalTime) {
    support::World world;
    game::ControlLevelsScript::LevelWhich = "Lab1";
    openResult(world, 4);
    EXPECT_FALSE(world.get("OverSurvived").activeInHierarchy());
    EXPECT_FALSE(world.get("OverRecord").activeInHierarchy());
}

// Standing still, the first enemy ends the run; the game-over screen shows it.
TEST(GameOverNumbers, WhatHitTheRiderIsShown) {
    for (const char* name : {"Lab1", "Snow3", "Cave2"}) {
        support::World world;
        startCourse(world, course(name));
        std::string lastNear;
        for (int frame = 0; frame < 600 && world.sceneIndex() == 2; ++frame) {
            for (const Thing& thing : things(world)) {
                // Near means within 1.2 of x = -5, so between -6.2 and -3.8.
                if (thing.kind != Kind::Crystal && shown(thing) &&
                    std::abs(thing.object->worldPosition().x - -5) < 1.2) {
                    // Later matches overwrite earlier ones, and the look is taken before the frame
                    // is stepped, since that step may end the run and change the scene.
                    lastNear = thing.object->sprite;
                }
            }
            world.frames(1);
        }
        ASSERT_EQ(world.sceneIndex(), 4) << name;
        world.frames(1);
        EXPECT_TRUE(world.get("OverCulprit").activeInHierarchy()) << name;
        EXPECT_EQ(world.get("OverCulprit").sprite, lastNear) << name;
    }
}

TEST(GameOverNumbers, ALostDuelShowsNoCulprit) {
    support::World world;
    startCourse(world, course("FightLab"));
    // Up to 3600 frames, a minute at 60 a second, for the rival to win.
    for (int frame = 0; frame < 3600 && world.sceneIndex() == 2; ++frame) {
        world.frames(1);
    }
    ASSERT_EQ(world.sceneIndex(), 4);
    EXPECT_FALSE(world.get("OverCulprit").activeInHierarchy());
    // the tip speaks of what beat the rider: the rival
    EXPECT_TRUE(world.click("TipButton"));
    world.frames(1);
    EXPECT_TRUE(world.get("HideImage").activeInHierarchy());
    EXPECT_EQ(world.label("HideImageText"), "Jump the rival's low shots, stay");
}

// Each screen says its own outcome, even where the markers stand level (no push yet).
TEST(ResultScreens, SayWhoWonTheDuelByTheScreenNotByLevelMarkers) {
    for (int scene : {3, 4}) {
        support::World world;
        startCourse(world, course("FightTrain"));
        // The result is requested right after the start, before any push, which is why both lines
        // say 0%.
        world.engine->requestLoad(scene);
        world.frames(2);
        const std::string line = world.label(scene == 3 ? "WinDuel" : "OverDuel");
        EXPECT_EQ(line, scene == 3 ? "You won the duel! The rival got 0% of the way"
                                   : "The rival won the duel. You got 0% of the way");
    }
}

} // namespace
