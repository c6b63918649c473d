// A death the player sees: the crash shakes the view (unless the settings turn shaking
// off), and the game-over screen opens on the crash, the rider and what caught him, before
// its panel, on the screen's own timings.
#include "PlayCourse.hpp"

#include "game/core/ViewShake.hpp"
#include "game/player/FatalContactScript.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace playcourse;

namespace {

// Lab1 with nothing pressed: the first walker ends the run.
void rideIntoTheFirstWalker(support::World& world) {
    startCourse(world, course("Lab1"));
    for (int frame = 0; frame < 10 * 60 && world.sceneIndex() == 2; ++frame) {
        world.frames(1);
    }
    ASSERT_EQ(world.sceneIndex(), 4);
}

double shakeSize(const support::World& world) {
    const engine::Vec2 shake = world.engine->viewShake();
    return std::hypot(shake.x, shake.y);
}

TEST(DeathMoment, TheGameOverScreenOpensOnTheCrashThenItsPanel) {
    support::World world;
    rideIntoTheFirstWalker(world);
    const engine::Object& view = world.get("CrashView");
    EXPECT_TRUE(view.activeInHierarchy()) << "the screen opens on the crash";
    EXPECT_EQ(world.get("CrashRider").sprite.rfind("player_", 0), 0u) << "the rider";
    EXPECT_EQ(world.get("CrashCulprit").sprite.rfind("enemy_k3_", 0), 0u) << "the walker";
    EXPECT_EQ(world.get("CrashCulprit").sprite, world.get("OverCulprit").sprite);
    EXPECT_GT(world.get("CrashCulprit").position.x, world.get("CrashRider").position.x - 1.5)
        << "where it met the rider";
    EXPECT_TRUE(world.get("RestartButton1").activeInHierarchy()) << "the panel is there beneath";
    world.seconds(0.1);
    EXPECT_FALSE(world.get("Image2").activeSelf()) << "the advert decision keeps its time";
    world.seconds(0.85);
    EXPECT_FALSE(view.activeInHierarchy()) << "then the panel";
}

TEST(DeathMoment, ACrashShakesTheViewIntoTheGameOverScreen) {
    support::World world;
    rideIntoTheFirstWalker(world);
    EXPECT_GT(shakeSize(world), 0.01);
    world.seconds(0.5);
    EXPECT_EQ(shakeSize(world), 0.0) << "a short shake";
}

TEST(DeathMoment, NoShakeWhenTheSettingsTurnItOff) {
    support::World world;
    world.settings.set(game::screenShakeSetting, "false");
    rideIntoTheFirstWalker(world);
    EXPECT_EQ(shakeSize(world), 0.0);
    EXPECT_TRUE(world.get("CrashView").activeInHierarchy()) << "the crash is still shown";
}

TEST(DeathMoment, TheUltimateShakesTheView) {
    support::World world;
    startCourse(world, course("Lab1"));
    for (int frame = 0; frame < 16 * 60; ++frame) {
        world.get("ShieldText").setText("invincible");
        world.frames(1);
    }
    EXPECT_EQ(shakeSize(world), 0.0);
    ASSERT_TRUE(world.click("UltimateButton"));
    world.frames(2);
    EXPECT_GT(shakeSize(world), 0.01);
}

} // namespace

namespace {

struct TipCase {
    const char* culprit; // the look of what caught the rider
    const char* firstLine;
};

class GameOverTip : public testing::TestWithParam<TipCase> {};

// The tip fits what caught the rider: a shield tip would not have saved him from the
// spiked ball that every shot passes through.
TEST_P(GameOverTip, SpeaksOfWhatCaughtTheRider) {
    support::World world;
    startCourse(world, course("Lab1"));
    game::FatalContactScript::Culprit = GetParam().culprit;
    world.engine->requestLoad(4);
    world.frames(2);
    ASSERT_TRUE(world.click("TipButton"));
    world.frames(1);
    EXPECT_TRUE(world.get("HideImage").activeInHierarchy());
    EXPECT_EQ(world.label("HideImageText"), GetParam().firstLine);
}

INSTANTIATE_TEST_SUITE_P(
    Culprits, GameOverTip,
    testing::Values(TipCase{"enemy_k1_lab_a", "Shots pass through spiked balls:"},
                    TipCase{"enemy_k3_ice_b", "Walkers roll on the ground: fire"},
                    TipCase{"enemy_k2_cave_a", "Flyers come at head height: fire"},
                    TipCase{"", "Raise the shield just before"}),
    [](const auto& info) {
        return std::string(*info.param.culprit ? info.param.culprit : "nothing");
    });

} // namespace
