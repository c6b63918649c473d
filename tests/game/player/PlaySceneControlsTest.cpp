// The on-screen controls in the whole play scene reach what their keys reach in the
// other parts of the game: the fire button the shots, the ultimate button the opponent.
#include "RunWorld.hpp"

#include "game/fight/Player2Script.hpp"
#include "game/player/HoverBoardScript.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using playertest::RunWorld;

namespace {

TEST(PlaySceneControls, FireButtonFiresEveryShotOfTheCostume) {
    RunWorld world;
    world.store->setString("PlayerCustume", "Hood"); // a costume with all four shots
    world.start(2);
    world.frames(1);
    ASSERT_TRUE(world.click("Fire"));
    for (const char* shot : {"PlayerShot", "PlayerShot2", "PlayerShot3", "PlayerShot4"}) {
        const engine::Object& object = world.get(shot);
        ASSERT_TRUE(object.animator.has_value()) << shot;
        EXPECT_EQ(object.animator->currentState().rfind("FireAnim", 0), 0u)
            << shot << " plays " << object.animator->currentState();
    }
}

TEST(PlaySceneControls, UltimateButtonOpensTheOpponentsShield) {
    RunWorld world;
    world.start(2);
    world.frames(1);
    ASSERT_TRUE(world.call("HoverBoardScript", "MoveButtonOn")); // as 15 s into the run
    ASSERT_EQ(game::HoverBoardScript::UPowerOn, "on");
    auto* opponent = world.engine->scene().firstComponentOf("Player2Script");
    ASSERT_NE(opponent, nullptr);
    ASSERT_TRUE(world.click("UltimateButton"));
    EXPECT_EQ(static_cast<game::Player2Script*>(opponent)->EShield, "No");
}

// The key asks the shot for its flight every frame it is held; the flight goes on rather
// than starting over, so a held key flies as far as one press of the on-screen button.
TEST(PlaySceneControls, AShotFiredWithTheKeyHeldFliesAsFarAsOneFromTheButton) {
    for (const int heldFrames : {0, 9, 24}) {
        RunWorld world;
        world.start(2);
        world.frames(1);
        if (heldFrames == 0) {
            ASSERT_TRUE(world.click("Fire"));
        } else {
            world.hold(engine::Key::Right);
        }
        double furthest = -100;
        for (int frame = 0; frame < 30; ++frame) {
            if (frame == heldFrames) {
                world.release(engine::Key::Right);
            }
            world.frames(1);
            furthest = std::max(furthest, world.get("PlayerShot").position.x);
        }
        EXPECT_NEAR(furthest, 5.5, 0.01) << "held for " << heldFrames << " frames";
    }
}

} // namespace
