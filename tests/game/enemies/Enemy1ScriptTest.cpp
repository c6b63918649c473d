// The plain enemy: its contacts, its looks by world and level, and its part in the modes.
#include "FixtureScene.hpp"

#include <gtest/gtest.h>

using fixtures::FixtureWorld;

namespace {

// Puts an enemy, SpikedBall, through small fixture worlds and judges it from outside, by the
// current scene, its active state, its sprite and its animator's speed. Each case builds its own
// FixtureWorld with the label texts that set world, level and shield, then moves a tagged box onto
// the enemy or runs a counted number of frames. Scene 2 is the running fixture and scene 4 is
// where a lost run ends. Looks taken left of the edge come from rigged random draws, which have to
// be queued before the frame that uses them.
struct ContactCase {
    const char* tag;
    const char* shield;
    int scene;        // the scene after the contact
    bool hiddenAfter; // the enemy is hidden after the contact
};

class Enemy1Contact : public ::testing::TestWithParam<ContactCase> {};

TEST_P(Enemy1Contact, EndsTheRunOrHidesByTheOtherTag) {
    const ContactCase& c = GetParam();
    FixtureWorld world("enemies.json", {{"LevelText", "lab"}, {"ShieldText", c.shield}});
    world.frames(1);
    world.touch("SpikedBall", c.tag);
    EXPECT_EQ(world.sceneIndex(), c.scene);
    // Scene 4 holds nothing but Result, so the enemy can be looked up only while scene 2 is still
    // running.
    if (c.scene == 2) {
        EXPECT_EQ(world.get("SpikedBall").activeSelf(), !c.hiddenAfter);
    }
}

// The shield text must match exactly: "Invincible" with a capital still ends in scene 4. PowerU
// hides the enemy with or without the shield, while Respawn, Finish and Head change nothing.
INSTANTIATE_TEST_SUITE_P(Tags, Enemy1Contact,
                         ::testing::Values(ContactCase{"Player", "", 4, false},
                                           ContactCase{"Player", "invincible", 2, false},
                                           ContactCase{"Player", "Invincible", 4, false},
                                           ContactCase{"PowerU", "", 2, true},
                                           ContactCase{"PowerU", "invincible", 2, true},
                                           ContactCase{"Respawn", "", 2, false},
                                           ContactCase{"Finish", "", 2, false},
                                           ContactCase{"Head", "", 2, false}));

TEST(Enemy1, TheUltimatePowerHidesItForFourSecondsOfGameTime) {
    FixtureWorld world("enemies.json", {{"LevelText", "lab"}});
    world.frames(1);
    world.touch("SpikedBall", "PowerU"); // contact in the first of these two frames
    engine::Object& enemy = world.get("SpikedBall");
    ASSERT_FALSE(enemy.activeSelf());

    world.engine->setTimeScale(0); // paused: the wait stands still
    world.seconds(10);
    EXPECT_FALSE(enemy.activeSelf());
    world.engine->setTimeScale(1);

    // The second frame of touch() already counts as 1 and the paused frames as 0, so 238 more make
    // 239 of the 240 frames in 4 s.
    world.frames(4 * 60 - 2); // one frame short of 4 s since the contact
    EXPECT_FALSE(enemy.activeSelf());
    world.frames(1);
    EXPECT_TRUE(enemy.activeSelf());
}

TEST(Enemy1, WithTheShieldDownAgainTheNextContactEndsTheRun) {
    FixtureWorld world("enemies.json", {{"ShieldText", "invincible"}});
    world.touch("SpikedBall", "Player");
    EXPECT_EQ(world.sceneIndex(), 2);
    world.get("ShieldText").setText("");
    // The first touch() took the box away again, so this is a new contact, judged by the shield
    // text as it stands now.
    world.touch("SpikedBall", "Player");
    EXPECT_EQ(world.sceneIndex(), 4);
}

TEST(Enemy1, SitsOutTheFightFromItsFirstFrame) {
    FixtureWorld world("enemies.json", {{"WhichLevel", "Fight"}});
    EXPECT_TRUE(world.get("SpikedBall").activeSelf()) << "shown until its first frame";
    world.frames(1);
    EXPECT_FALSE(world.get("SpikedBall").activeSelf());
    world.touch("SpikedBall", "Player");
    EXPECT_EQ(world.sceneIndex(), 2) << "a hidden enemy takes no contact";
}

TEST(Enemy1, RunsFasterOnlyInSurvival) {
    // The empty level stands for a label without text and must run at the normal speed, as Lab1
    // does.
    for (const char* level : {"Survival", "Lab1", ""}) {
        FixtureWorld world("enemies.json", {{"WhichLevel", level}});
        world.frames(1);
        double expected = std::string(level) == "Survival" ? 1.7 : 1.0;
        EXPECT_DOUBLE_EQ(world.get("SpikedBall").animator->speed, expected) << level;
    }
}

struct StartCase {
    const char* world;
    const char* sprite; // the sprite at creation
};

class Enemy1Start : public ::testing::TestWithParam<StartCase> {};

// No frame is run before the check, so the sprite seen is the one set while the scene starts.
TEST_P(Enemy1Start, TakesTheFirstLookOfTheWorldShown) {
    FixtureWorld world("enemies.json", {{"LevelText", GetParam().world}});
    EXPECT_EQ(world.get("SpikedBall").sprite, GetParam().sprite);
}

// "survive" and the capitalised "Lab" name no world of their own here and still give the lab look.
INSTANTIATE_TEST_SUITE_P(Worlds, Enemy1Start,
                         ::testing::Values(StartCase{"lab", "enemy_k1_lab_a"},
                                           StartCase{"icecave", "enemy_k1_ice_a"},
                                           StartCase{"cave", "enemy_k1_cave_a"},
                                           StartCase{"survive", "enemy_k1_lab_a"},
                                           StartCase{"Lab", "enemy_k1_lab_a"}));

struct LookCase {
    const char* world;
    const char* level;
    int draw;
    const char* sprite; // after one frame left of the edge
};

class Enemy1Crossing : public ::testing::TestWithParam<LookCase> {};

TEST_P(Enemy1Crossing, DrawsALookOfTheWorldLeftOfTheEdge) {
    const LookCase& c = GetParam();
    FixtureWorld world("enemies.json", {{"LevelText", c.world}, {"WhichLevel", c.level}});
    engine::Object& enemy = world.get("SpikedBall");
    enemy.sprite = "bomb_rest"; // so that every change shows
    // Only just past the edge: at exactly -12 no draw is made, as a later test shows.
    enemy.position.x = -12.01;
    world.rig({c.draw});
    world.frames(1);
    EXPECT_EQ(enemy.sprite, c.sprite);
}

// The level decides what a draw means. In the lab world a draw of 2 gives look b in Lab1 and Lab3
// but look c in Lab2. The world "fight" and the draws 0 and 4 leave bomb_rest in place.
INSTANTIATE_TEST_SUITE_P(
    Table, Enemy1Crossing,
    ::testing::Values(
        LookCase{"lab", "Lab1", 1, "enemy_k1_lab_a"}, LookCase{"lab", "Lab1", 2, "enemy_k1_lab_b"},
        LookCase{"lab", "Lab1", 3, "enemy_k1_lab_b"}, LookCase{"lab", "Lab2", 2, "enemy_k1_lab_c"},
        LookCase{"lab", "Lab2", 3, "enemy_k1_lab_c"}, LookCase{"lab", "Lab3", 2, "enemy_k1_lab_b"},
        LookCase{"lab", "Survival", 3, "enemy_k1_lab_c"},
        LookCase{"icecave", "Snow1", 1, "enemy_k1_ice_b"},
        LookCase{"icecave", "Snow1", 2, "enemy_k1_ice_a"},
        LookCase{"icecave", "Snow1", 3, "enemy_k1_ice_a"},
        LookCase{"cave", "Cave2", 1, "enemy_k1_cave_b"},
        LookCase{"cave", "Cave2", 2, "enemy_k1_cave_c"},
        LookCase{"cave", "Cave1", 2, "enemy_k1_cave_a"},
        LookCase{"cave", "Cave1", 3, "enemy_k1_cave_a"}, LookCase{"fight", "Lab1", 1, "bomb_rest"},
        LookCase{"lab", "Lab1", 4, "bomb_rest"}, // a draw out of range
        LookCase{"lab", "Lab1", 0, "bomb_rest"}));

TEST(Enemy1, KeepsItsLookAtTheEdgeItselfAndDrawsNothing) {
    FixtureWorld world("enemies.json", {{"LevelText", "lab"}});
    engine::Object& enemy = world.get("SpikedBall");
    enemy.sprite = "bomb_rest";
    enemy.position.x = -12;
    world.rig({2});
    world.frames(1);
    EXPECT_EQ(enemy.sprite, "bomb_rest");
    // The rigged 2 is still queued, which proves that no draw was made; the unchanged sprite alone
    // could also come from a draw without effect.
    EXPECT_EQ(world.engine->random().riggedLeft(), 1u);
}

TEST(Enemy1, DrawsAgainEveryFrameItStaysPastTheEdge) {
    FixtureWorld world("enemies.json", {{"LevelText", "icecave"}});
    engine::Object& enemy = world.get("SpikedBall");
    enemy.position.x = -13;
    world.rig({1, 2, 1});
    // Draw 1 gives ice_b and draw 2 turns it back to ice_a. With a single draw per crossing the
    // sprite would still be ice_b here.
    world.frames(2);
    EXPECT_EQ(enemy.sprite, "enemy_k1_ice_a");
    world.frames(1);
    EXPECT_EQ(enemy.sprite, "enemy_k1_ice_b");
}

} // namespace
