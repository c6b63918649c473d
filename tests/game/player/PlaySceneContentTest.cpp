// What the rider's share of the play scene must hold for the other parts of the game:
// tagged trigger areas, jumps that come back down before the lock ends, and the order
// in which things are drawn.
#include "RunWorld.hpp"

#include "game/player/GameScript.hpp"
#include "game/player/HoverBoardScript.hpp"
#include "game/player/LowSoundScript.hpp"
#include "game/player/PlayerScript.hpp"

#include <gtest/gtest.h>

using playertest::RunWorld;

namespace {

// Builds the play scene from its real fragments and checks what other code relies on: jump states
// that rise and land in time, tags and trigger areas, layering, and static audio pointers that
// follow the loaded scene. Most tests start a run, act through a state, a control or a scene load,
// step frames, and compare world positions or draw orders. Positions are taken in world space
// because the rider is carried by other objects.
class JumpStates : public ::testing::TestWithParam<const char*> {};

// Plays the state directly, without the Jump control, so only the animation's own path is
// measured. 99 frames at 60 a second are 1.65 s. By then the rider must be back on the base point
// at scale 1, since any leftover offset would displace him for the rest of the run.
TEST_P(JumpStates, LiftTheRiderVisiblyAndLandBeforeTheLockEnds) {
    RunWorld world;
    world.startRun();
    world.frames(1);
    engine::Object& rider = world.player();
    // the rider's resting place: where the objects that carry him stand
    const engine::Vec2 base = world.get("Rider").worldPosition();
    ASSERT_TRUE(rider.animator->play(GetParam()));
    double highest = base.y;
    for (int frame = 0; frame < 99; ++frame) { // 1.65 s
        world.frames(1);
        highest = std::max(highest, rider.worldPosition().y);
    }
    EXPECT_GT(highest - base.y, 1.5) << "a jump clears an enemy's height";
    EXPECT_NEAR(rider.worldPosition().x, base.x, 1e-9);
    EXPECT_NEAR(rider.worldPosition().y, base.y, 1e-9) << "landed by 1.65 s";
    EXPECT_NEAR(rider.scale.x, 1, 1e-9);
    EXPECT_NEAR(rider.scale.y, 1, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(States, JumpStates,
                         ::testing::Values("PlayerAnimation", "PlayerAnimation2",
                                           "PlayerAnimation3"),
                         [](const auto& info) {
                             return std::string(playertest::caseName(info.param));
                         });

TEST(PlaySceneContent, TheHeadAndBodyAndTheUltimateCarryTheirTagsAndAreas) {
    RunWorld world;
    world.startRun();
    for (const auto& [name, tag] : std::vector<std::pair<const char*, const char*>>{
             {"Player", "Player"}, {"Head", "Head"}, {"UltiPower", "PowerU"}}) {
        const engine::Object& object = world.get(name);
        EXPECT_EQ(object.tag, tag) << name;
        EXPECT_TRUE(object.trigger.has_value()) << name;
    }
    const engine::Box head = world.get("Head").worldBox();
    const engine::Box body = world.get("Player").worldBox();
    EXPECT_GT(head.center.y, body.center.y) << "the head sits above the body";
    EXPECT_GT(world.get("UltiPower").worldBox().center.x, body.center.x) << "the blast goes ahead";
}

// 0.6 s falls within the jump, when both parts must be more than one unit higher. A head left
// behind would keep its trigger area at standing height.
TEST(PlaySceneContent, HeadAndBoardRideAlongWithTheJump) {
    RunWorld world;
    world.startRun();
    world.frames(1);
    const double headBefore = world.get("Head").worldBox().center.y;
    const double boardBefore = world.board().worldPosition().y;
    world.click("Jump");
    world.seconds(0.6);
    EXPECT_GT(world.get("Head").worldBox().center.y, headBefore + 1);
    EXPECT_GT(world.board().worldPosition().y, boardBefore + 1);
}

// Checks a chain of strict inequalities: background, rider, Transition, each control, pause panel.
// Equal draw orders fail too, so a new control needs a value between the overlay's and the
// panel's.
TEST(PlaySceneContent, ControlsDrawOverThePlayAndThePausePanelOverTheControls) {
    RunWorld world;
    world.startRun();
    const int background = world.background().drawOrder;
    const int rider = world.player().drawOrder;
    const int overlay = world.get("Transition").drawOrder;
    const int panel = world.get("PausePanel").drawOrder;
    EXPECT_LT(background, rider);
    EXPECT_LT(rider, world.get("Snowy").drawOrder);
    EXPECT_LT(rider, overlay);
    for (const char* control :
         {"Jump", "Fire", "Shield", "SwitchButton", "UltimateButton", "PauseButton"}) {
        EXPECT_LT(overlay, world.get(control).drawOrder) << control;
        EXPECT_LT(world.get(control).drawOrder, panel) << control;
    }
}

} // namespace

namespace {

// The classes keep their object's audio source in a static; a later scene must never
// play on a source of an ended one.
TEST(SceneEnd, LeavingThePlaySceneLetsGoOfItsAudioSources) {
    // The pointers are first shown to be set, or the null checks after the load would prove
    // nothing. The load takes effect in the next frame. PlayerScript's pointer ends up on the
    // menu's own rider, so letting go of the old source must not wipe out the one the new scene
    // has set.
    RunWorld world;
    world.startRun();
    ASSERT_NE(game::HoverBoardScript::audioSrc, nullptr);
    ASSERT_NE(game::GameScript::audioSrc, nullptr);
    world.engine->requestLoad(1);
    world.frames(1);
    EXPECT_EQ(game::HoverBoardScript::audioSrc, nullptr);
    EXPECT_EQ(game::GameScript::audioSrc, nullptr);
    EXPECT_EQ(game::LowSoundScript::audioSrc, nullptr);
    EXPECT_EQ(game::PlayerScript::audioSrc, &*world.get("MenuCostume").audio)
        << "the menu's rider has its own";
}

} // namespace
