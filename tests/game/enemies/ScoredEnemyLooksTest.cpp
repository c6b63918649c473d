// The looks of the scored enemies: at creation, after crossing the left edge, and on their
// return from a hit. Draws are rigged; a sprite of "bomb_rest" means the look was left alone.
#include "FixtureScene.hpp"
#include "game/enemies/Enemy3Script.hpp"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

using fixtures::FixtureWorld;

namespace {

// Rigs the random draws, takes one enemy through one of three moments and compares its sprite name
// with a table row. The moments are creation during a scene load, a frame spent left of x = -10,
// and a direct call of RestoreGameObject. The three parameterized tests share this row type and
// rigAll; a row's world and level texts go into the scene before it is built. The order of steps
// matters: draws are rigged after earlier creation work is over and before the step under test, so
// that this step is the one to use them.
struct LookCase {
    const char* enemy;
    const char* world;
    const char* level;
    // Used up in list order: {2, 1} answers the first random draw with 2 and the second with 1. An
    // empty list rigs nothing, for rows that expect no draw.
    std::vector<int> draws;
    const char* sprite;
};

// GoogleTest prints a parameter through this operator, so a failed row reads like "Walker lab Lab1
// draws 2 1 -> enemy_k3_lab_d". It has to stay in the namespace of LookCase to be found.
std::ostream& operator<<(std::ostream& out, const LookCase& c) {
    out << c.enemy << " " << c.world << " " << c.level << " draws";
    for (int draw : c.draws) {
        out << " " << draw;
    }
    return out << " -> " << c.sprite;
}

void rigAll(support::World& world, const std::vector<int>& draws) {
    for (int draw : draws) {
        world.engine->random().rig(draw);
    }
}

class StartingLook : public ::testing::TestWithParam<LookCase> {};

TEST_P(StartingLook, IsTakenAtCreationFromTheWorldShown) {
    const LookCase& c = GetParam();
    support::World world;
    world.alsoUseContentScenes(); // starts on the real splash
    // Registered here but not loaded until requestLoad below, so the enemies of scene 2 do not
    // exist yet while the splash runs.
    world.useScene(
        2, fixtures::scene("enemies.json", {{"LevelText", c.world}, {"WhichLevel", c.level}}));
    world.start(0);
    rigAll(world, c.draws);
    world.engine->requestLoad(2);
    world.frames(1);
    EXPECT_EQ(world.get(c.enemy).sprite, c.sprite);
    // The sprite alone would not show that a draw was skipped, so the leftovers are counted too: a
    // row with {1} must have used its one draw by now.
    EXPECT_EQ(world.engine->random().riggedLeft(), 0u) << "every rigged draw was made";
}

// Flyer's starting look follows from the world without a draw, while Walker needs one: in the lab
// a 1 gives enemy_k3_lab_d and a 2 gives enemy_k3_lab_a. In "fight" and "survive" the scene's own
// sprite stays.
INSTANTIATE_TEST_SUITE_P(
    Creation, StartingLook,
    ::testing::Values(LookCase{"Flyer", "lab", "Lab1", {}, "enemy_k2_lab_a"},
                      LookCase{"Flyer", "icecave", "Snow3", {}, "enemy_k2_ice_a"},
                      LookCase{"Flyer", "cave", "Cave3", {}, "enemy_k2_cave_a"},
                      LookCase{"Flyer", "fight", "Fight", {}, "bomb_rest"},
                      LookCase{"Walker", "lab", "Lab1", {1}, "enemy_k3_lab_d"},
                      LookCase{"Walker", "lab", "Lab1", {2}, "enemy_k3_lab_a"},
                      LookCase{"Walker", "icecave", "Snow1", {1}, "enemy_k3_ice_d"},
                      LookCase{"Walker", "icecave", "Snow1", {2}, "enemy_k3_ice_e"},
                      LookCase{"Walker", "icecave", "Snow1", {3}, "enemy_k3_ice_a"},
                      LookCase{"Walker", "cave", "Cave1", {1}, "enemy_k3_cave_c"},
                      LookCase{"Walker", "cave", "Cave1", {2}, "enemy_k3_cave_a"},
                      LookCase{"Walker", "survive", "Survival", {}, "bomb_rest"}));

class CrossingLook : public ::testing::TestWithParam<LookCase> {};

TEST_P(CrossingLook, IsDrawnEveryFrameLeftOfTheEdge) {
    const LookCase& c = GetParam();
    FixtureWorld world("enemies.json", {{"LevelText", c.world}, {"WhichLevel", c.level}});
    engine::Object& enemy = world.get(c.enemy);
    // Creation has already dressed the enemy when the world is built. Overwriting that look makes
    // the frame's own choice stand out, and lets a row expect that nothing was written.
    enemy.sprite = "bomb_rest";
    // Just past the edge, which lies at -10 itself; the test of the exact edge below expects no
    // change there.
    enemy.position.x = -10.01;
    rigAll(world, c.draws);
    world.frames(1);
    EXPECT_EQ(enemy.sprite, c.sprite);
}

// The level can change what a draw means: a 1 for Flyer in the cave gives enemy_k2_cave_a in Cave1
// but enemy_k2_cave_c in Cave3. Walker's 3 in the cave expects a lab sprite, and a draw without a
// look, such as 5, leaves the sprite alone.
INSTANTIATE_TEST_SUITE_P(
    TablesAAndB, CrossingLook,
    ::testing::Values(LookCase{"Flyer", "lab", "Lab2", {1}, "enemy_k2_lab_a"},
                      LookCase{"Flyer", "lab", "Lab2", {2}, "enemy_k2_lab_b"},
                      LookCase{"Flyer", "lab", "Lab2", {3}, "enemy_k2_lab_c"},
                      LookCase{"Flyer", "icecave", "Snow3", {1}, "enemy_k2_ice_a"},
                      LookCase{"Flyer", "icecave", "Snow3", {2}, "enemy_k2_ice_a"},
                      LookCase{"Flyer", "icecave", "Snow3", {3}, "enemy_k2_ice_b"},
                      LookCase{"Flyer", "cave", "Cave1", {1}, "enemy_k2_cave_a"},
                      LookCase{"Flyer", "cave", "Cave3", {1}, "enemy_k2_cave_c"},
                      LookCase{"Flyer", "cave", "Cave3", {2}, "enemy_k2_cave_a"},
                      LookCase{"Flyer", "cave", "Cave3", {3}, "enemy_k2_cave_b"},
                      LookCase{"Flyer", "fight", "Fight", {1}, "bomb_rest"},
                      LookCase{"Walker", "lab", "Lab1", {1}, "enemy_k3_lab_a"},
                      LookCase{"Walker", "lab", "Lab1", {2}, "enemy_k3_lab_b"},
                      LookCase{"Walker", "lab", "Lab1", {3}, "enemy_k3_lab_c"},
                      LookCase{"Walker", "icecave", "Snow1", {1}, "enemy_k3_ice_a"},
                      LookCase{"Walker", "icecave", "Snow1", {2}, "enemy_k3_ice_b"},
                      LookCase{"Walker", "icecave", "Snow1", {3}, "enemy_k3_ice_c"},
                      LookCase{"Walker", "cave", "Cave1", {1}, "enemy_k3_cave_a"},
                      LookCase{"Walker", "cave", "Cave1", {2}, "enemy_k3_cave_b"},
                      LookCase{"Walker", "cave", "Cave1", {3}, "enemy_k3_lab_c"},
                      LookCase{"Walker", "cave", "Cave1", {5}, "bomb_rest"}));

TEST(CrossingLook, NotAtTheEdgeItself) {
    FixtureWorld world("enemies.json", {{"LevelText", "lab"}});
    for (const char* enemy : {"Flyer", "Walker"}) {
        world.get(enemy).sprite = "bomb_rest";
        world.get(enemy).position.x = -10;
    }
    // One draw for each enemy, should it draw after all. In the lab rows above a 2 leads to a "_b"
    // look, so a comparison that let -10 through would replace "bomb_rest" and fail the checks.
    world.rig({2, 2});
    world.frames(1);
    EXPECT_EQ(world.get("Flyer").sprite, "bomb_rest");
    EXPECT_EQ(world.get("Walker").sprite, "bomb_rest");
}

class ReturningLook : public ::testing::TestWithParam<LookCase> {};

TEST_P(ReturningLook, KindThreeComesBackInANewLook) {
    const LookCase& c = GetParam();
    FixtureWorld world("enemies.json", {{"LevelText", c.world}, {"WhichLevel", c.level}});
    engine::Object& walker = world.get("Walker");
    walker.sprite = "bomb_rest";
    // Hidden by hand in place of a hit, so no return is pending from one and the call below is
    // what brings the enemy back.
    walker.setActive(false);
    rigAll(world, c.draws);
    // The checks follow without a frame in between, so the call itself must both activate the
    // enemy and choose its sprite.
    walker.getComponent<game::Enemy3Script>()->RestoreGameObject();
    EXPECT_TRUE(walker.activeSelf());
    EXPECT_EQ(walker.sprite, c.sprite);
    // In the lab a first draw of 1 settles the look, while {2, 1} takes a second draw; in the ice
    // cave even a first 1 is followed by another. A branch that skips its second draw leaves one
    // behind and fails here.
    EXPECT_EQ(world.engine->random().riggedLeft(), 0u) << "as many draws as the cell asks for";
}

// The same two draws can differ by level: {2, 2} gives enemy_k3_lab_c in Lab1 and enemy_k3_lab_b
// in Lab2. The last row uses up both draws, but 7 matches no look, so the sprite stays.
INSTANTIATE_TEST_SUITE_P(
    TableC, ReturningLook,
    ::testing::Values(LookCase{"Walker", "lab", "Lab1", {1}, "enemy_k3_lab_a"},
                      LookCase{"Walker", "lab", "Lab1", {2, 1}, "enemy_k3_lab_d"},
                      LookCase{"Walker", "lab", "Lab1", {2, 2}, "enemy_k3_lab_c"},
                      LookCase{"Walker", "lab", "Lab2", {2, 2}, "enemy_k3_lab_b"},
                      LookCase{"Walker", "lab", "Lab2", {3, 2}, "enemy_k3_lab_b"},
                      LookCase{"Walker", "lab", "Lab3", {3, 2}, "enemy_k3_lab_c"},
                      LookCase{"Walker", "lab", "Lab1", {3, 1}, "enemy_k3_lab_d"},
                      LookCase{"Walker", "icecave", "Snow1", {1, 3}, "enemy_k3_ice_a"},
                      LookCase{"Walker", "icecave", "Snow1", {2, 3}, "enemy_k3_ice_b"},
                      LookCase{"Walker", "icecave", "Snow1", {3, 3}, "enemy_k3_ice_c"},
                      LookCase{"Walker", "icecave", "Snow2", {3, 1}, "enemy_k3_ice_d"},
                      LookCase{"Walker", "icecave", "Snow2", {2, 2}, "enemy_k3_ice_e"},
                      LookCase{"Walker", "cave", "Cave1", {1}, "enemy_k3_cave_a"},
                      LookCase{"Walker", "cave", "Cave1", {2, 1}, "enemy_k3_cave_c"},
                      LookCase{"Walker", "cave", "Cave1", {2, 2}, "enemy_k3_cave_b"},
                      LookCase{"Walker", "cave", "Cave3", {3, 1}, "enemy_k3_cave_c"},
                      LookCase{"Walker", "cave", "Survival", {3, 2}, "enemy_k3_cave_d"},
                      LookCase{"Walker", "cave", "Cave2", {3, 1}, "enemy_k3_lab_d"},
                      LookCase{"Walker", "cave", "Cave2", {3, 2}, "enemy_k3_lab_d"},
                      LookCase{"Walker", "cave", "Cave2", {3, 3}, "enemy_k3_cave_d"},
                      LookCase{"Walker", "survive", "Survival", {3}, "bomb_rest"},
                      LookCase{"Walker", "lab", "Lab1", {2, 7}, "bomb_rest"}));

} // namespace
