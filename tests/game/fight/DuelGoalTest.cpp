// The real arena's goals: a marker that passes its goal line in a single push still ends
// the duel, however far past the line the push carries it.
#include "game/fight/FightEnemyWinScript.hpp"
#include "game/fight/FightPlayerWinScript.hpp"
#include "support/World.hpp"

#include <gtest/gtest.h>

using game::FightEnemyWinScript;
using game::FightPlayerWinScript;

namespace {

struct OvershootCase {
    float* value;
    float afterPush;
    int scene;
};

// From the splash through the menu into the lab arena.
void enterLabDuel(support::World& world) {
    world.start(1);
    world.seconds(1.2);
    ASSERT_TRUE(world.click("PlayButton"));
    ASSERT_TRUE(world.click("FightLabButton"));
    world.frames(2);
}

TEST(DuelGoal, APushPastTheGoalLineEndsTheDuel) {
    for (const OvershootCase& c : {OvershootCase{&FightEnemyWinScript::BeatPlayer, 10.0f, 4},
                                   OvershootCase{&FightEnemyWinScript::BeatPlayer, 60.0f, 4},
                                   // the lab's goal line lies farther than other arenas'
                                   OvershootCase{&FightPlayerWinScript::BeatEnemy, -16.0f, 3},
                                   OvershootCase{&FightPlayerWinScript::BeatEnemy, -40.0f, 3}}) {
        support::World world;
        ASSERT_NO_FATAL_FAILURE(enterLabDuel(world));
        ASSERT_EQ(world.sceneIndex(), 2);
        *c.value = c.afterPush;
        world.frames(2);
        EXPECT_EQ(world.sceneIndex(), c.scene) << "pushed to " << c.afterPush;
    }
}

TEST(DuelGoal, MarkersShortOfTheirGoalsLeaveTheDuelOn) {
    support::World world;
    ASSERT_NO_FATAL_FAILURE(enterLabDuel(world));
    FightEnemyWinScript::BeatPlayer = -1.0f;
    FightPlayerWinScript::BeatEnemy = 1.0f;
    world.frames(2);
    EXPECT_EQ(world.sceneIndex(), 2);
}

} // namespace
