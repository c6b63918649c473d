// The duel markers: where they start, how they follow their values, and the two goals.
#include "../enemies/FixtureScene.hpp"
#include "game/fight/FightEnemyWinScript.hpp"
#include "game/fight/FightPlayerWinScript.hpp"

#include <gtest/gtest.h>

using fixtures::FixtureWorld;
using game::FightEnemyWinScript;
using game::FightPlayerWinScript;

namespace {

// Checks that each duel marker turns a static value into a position along its track and that its
// goal contact ends the duel. Scripts elsewhere change BeatPlayer and BeatEnemy; a physics step
// then copies the value to the marker's x, and the contact at the goal loads scene 4 for the
// opponent's marker or scene 3 for the player's. Since the values outlive a scene, creation has to
// set them back to -10 and 10, or a new duel would begin where the last one stopped.
TEST(Marker, StartsWhereTheSceneWhateverTheLastDuelLeft) {
    support::World world;
    world.alsoUseContentScenes(); // starts on the real splash
    world.useScene(2, fixtures::scene("fight.json", {{"WhichLevel", "Fight"}}));
    world.start(0);
    FightEnemyWinScript::BeatPlayer = 33;
    FightPlayerWinScript::BeatEnemy = -33;
    world.engine->requestLoad(2);
    world.frames(1);
    EXPECT_FLOAT_EQ(FightEnemyWinScript::BeatPlayer, -10);
    EXPECT_FLOAT_EQ(FightPlayerWinScript::BeatEnemy, 10);
    world.seconds(1);
    EXPECT_DOUBLE_EQ(world.get("OpponentMarker").position.x, -10);
    EXPECT_DOUBLE_EQ(world.get("PlayerMarker").position.x, 10);
}

TEST(Marker, FollowsItsValueAtEachPhysicsStepKeepingItsHeight) {
    FixtureWorld world("fight.json", {{"WhichLevel", "Fight"}});
    engine::Object& marker = world.get("OpponentMarker");
    FightEnemyWinScript::BeatPlayer += 4;
    FightEnemyWinScript::BeatPlayer += 2.5f; // two pushes before one step add up
    // With the time scale at 0 frames still pass but physics does not, which shows that the marker
    // moves in the physics step. The sum waits meanwhile: -10 + 4 + 2.5 = -3.5.
    world.engine->setTimeScale(0);
    world.frames(3);
    EXPECT_DOUBLE_EQ(marker.position.x, -10) << "no physics step while paused";
    world.engine->setTimeScale(1);
    world.frames(1);
    EXPECT_DOUBLE_EQ(marker.position.x, -3.5);
    EXPECT_DOUBLE_EQ(marker.position.y, 0.25);
    // The position is local, and the track's scale halves it: -3.5 becomes -1.75 in the world.
    EXPECT_DOUBLE_EQ(marker.worldPosition().x, -1.75) << "measured along its scaled track";
}

struct GoalCase {
    const char* marker;
    float* value;
    float value_at_goal;
    int scene;
};

// The value is first set to 0.8 of the goal, 7.6 or -7.6, which must leave the duel running. At
// the full value one frame has to be enough for the move, the contact and the scene change.
TEST(Marker, ReachingItsGoalDecidesTheDuel) {
    for (const GoalCase& c :
         {GoalCase{"OpponentMarker", &FightEnemyWinScript::BeatPlayer, 9.5f, 4},
          GoalCase{"PlayerMarker", &FightPlayerWinScript::BeatEnemy, -9.5f, 3}}) {
        FixtureWorld world("fight.json", {{"WhichLevel", "Fight"}});
        world.frames(1);
        *c.value = c.value_at_goal * 0.8f; // short of it: the boxes do not meet yet
        world.frames(2);
        EXPECT_EQ(world.sceneIndex(), 2) << c.marker;
        *c.value = c.value_at_goal;
        world.frames(1);
        EXPECT_EQ(world.sceneIndex(), c.scene) << c.marker;
    }
}

// The contacts follow one another in a single scene, and one check at the end is enough because a
// goal wrongly taken would have left scene 2.
TEST(Marker, TheOtherMarkersGoalAndOtherTagsDoNothing) {
    FixtureWorld world("fight.json", {{"WhichLevel", "Fight"}});
    world.touch("OpponentMarker", "P1WinT");
    world.touch("PlayerMarker", "P2WinT");
    world.touch("PlayerMarker", "Player");
    EXPECT_EQ(world.sceneIndex(), 2);
}

} // namespace
