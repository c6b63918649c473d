// The play scene's own enemies, shots, pickups and duel, with a stand-in rider where the
// character sits: every kind of level can be won and lost with the game's controls.
#include "FixtureScene.hpp"
#include "game/enemies/CrystalCoinsScript.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

using fixtures::FixtureWorld;

namespace {

// Taps the fire key every 0.55 s until the run ends or `seconds` have passed. Every shot's
// stop comes 0.5 s after it was fired, so a tap sooner than that has its flight cut short
// by the last tap's stop, and one exactly 0.5 s later is undone in its own frame.
void keepFiring(FixtureWorld& world, double seconds) {
    for (int tap = 0; tap < static_cast<int>(seconds / 0.55) && world.sceneIndex() == 2; ++tap) {
        world.hold(engine::Key::Right);
        world.frames(1);
        world.release(engine::Key::Right);
        world.frames(32);
    }
}

void waitForTheEnd(FixtureWorld& world, double seconds) {
    for (int second = 0; second < static_cast<int>(seconds) && world.sceneIndex() == 2; ++second) {
        world.seconds(1);
    }
}

using Labels = std::map<std::string, std::string>;

TEST(PlayScene, AKindThreeLevelIsWonByShootingItsWalkers) {
    for (const char* level : {"Lab1", "Snow1", "Cave1"}) {
        FixtureWorld world("play.json", {{"WhichLevel", level},
                                         {"LevelText", "lab"},
                                         {"PlayerText", "Player1"},
                                         {"ShieldText", "invincible"}});
        world.call("Enemy3Script", "Play3Game20");
        keepFiring(world, 90);
        EXPECT_EQ(world.sceneIndex(), 3) << level;
    }
}

TEST(PlayScene, AKindTwoLevelIsWonByShootingItsFlyers) {
    for (const char* level : {"Snow3", "Cave3"}) {
        FixtureWorld world("play.json", {{"WhichLevel", level},
                                         {"LevelText", "cave"},
                                         {"PlayerText", "Player1"},
                                         {"ShieldText", "invincible"}});
        world.call("Enemy2Script", "Play2Game10");
        keepFiring(world, 90);
        EXPECT_EQ(world.sceneIndex(), 3) << level;
    }
}

TEST(PlayScene, ACrystalLevelIsWonByJumpingForTheCrystals) {
    FixtureWorld world("play.json", {{"WhichLevel", "Lab3"},
                                     {"LevelText", "lab"},
                                     {"PlayerText", "Player1"},
                                     {"ShieldText", "invincible"}});
    world.call("CrystalCoinsScript", "PlayCGame20");
    world.get("Rider").animator->play("Hop");
    waitForTheEnd(world, 90);
    EXPECT_EQ(world.sceneIndex(), 3);
}

TEST(PlayScene, StandingStillTheFirstWalkerEndsTheRun) {
    FixtureWorld world("play.json", {{"WhichLevel", "Lab1"}, {"LevelText", "lab"}});
    world.seconds(2.5);
    EXPECT_EQ(world.sceneIndex(), 2) << "nothing reaches the rider in the first seconds";
    world.seconds(1);
    EXPECT_EQ(world.sceneIndex(), 4);
}

TEST(PlayScene, ADuelIsLostStandingStill) {
    FixtureWorld world(
        "play.json",
        {{"WhichLevel", "Fight"}, {"FightLevelText", "Lab"}, {"PlayerText", "Player1"}});
    waitForTheEnd(world, 60);
    EXPECT_EQ(world.sceneIndex(), 4);
}

TEST(PlayScene, ADuelIsWonByShootingTheOpponent) {
    FixtureWorld world("play.json", {{"WhichLevel", "Fight"},
                                     {"FightLevelText", "Snow"},
                                     {"PlayerText", "Player1"},
                                     {"ShieldText", "invincible"}});
    keepFiring(world, 90);
    EXPECT_EQ(world.sceneIndex(), 3);
}

} // namespace
