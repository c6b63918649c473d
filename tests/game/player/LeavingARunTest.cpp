// Leaving a paused run through the pause panel, and a scene asked for in the frame of a
// pause: the next scene runs in time, and a restart begins the same run afresh.
#include "game/enemies/Enemy3Script.hpp"
#include "game/progress/ControlLevelsScript.hpp"
#include "game/progress/LevelAssignScript.hpp"
#include "game/shop/CoinsScript.hpp"
#include "support/World.hpp"

#include <gtest/gtest.h>

namespace {

using game::Enemy3Script;

// The real scenes, with the lab's first level chosen as its menu control chooses it.
struct LabRun : ::testing::Test {
    void SetUp() override {
        game::ControlLevelsScript::PlayLab1();
        game::LevelAssignScript::LabLevel();
        Enemy3Script::Play3Game10();
        target = Enemy3Script::Enemy3Score;
        world.start(2);
        world.frames(5);
    }
    support::World world;
    int target = 0;
};

TEST_F(LabRun, AWinAskedForInTheFrameOfAPauseOpensAWinScreenThatPays) {
    ASSERT_TRUE(world.click("PauseButton"));
    Enemy3Script::Enemy3Score = 0; // the last walker was hit in the step before the pause
    world.frames(1);
    ASSERT_EQ(world.sceneIndex(), 3);
    EXPECT_EQ(world.engine->timeScale(), 1);
    const int before = game::CoinsScript::Crystals;
    world.seconds(1.5);
    EXPECT_GT(game::CoinsScript::Crystals, before) << "the reward window opened at 1 s and pays";
}

TEST_F(LabRun, ThePauseRestartPutsTheLevelsCountBack) {
    Enemy3Script::Enemy3Score = target - 1; // one walker hit
    ASSERT_TRUE(world.click("PauseButton"));
    ASSERT_TRUE(world.click("PauseRestartButton"));
    world.frames(1);
    ASSERT_EQ(world.sceneIndex(), 2);
    EXPECT_EQ(Enemy3Script::Enemy3Score, target);
    EXPECT_EQ(world.label("ScoreText"), std::to_string(target));
    EXPECT_EQ(world.engine->timeScale(), 1);
    EXPECT_FALSE(world.get("PausePanel").activeSelf());
}

TEST_F(LabRun, ThePanelsControlsRunNoFrameOfPlayAfterThePress) {
    ASSERT_TRUE(world.click("PauseButton"));
    const double pausedAt = world.engine->gameTime();
    ASSERT_TRUE(world.click("PauseMenuButton"));
    world.frames(1);
    EXPECT_EQ(world.sceneIndex(), 1);
    EXPECT_DOUBLE_EQ(world.engine->gameTime(), pausedAt) << "no game time passed in between";
}

} // namespace
