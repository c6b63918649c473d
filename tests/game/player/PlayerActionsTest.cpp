// The rider's jump, shot, shield and fast flag: locks, button timings, sprites and sounds.
#include "RunWorld.hpp"

#include "game/player/HoverBoardScript.hpp"
#include "game/player/PlayerScript.hpp"

#include <gtest/gtest.h>

using engine::Key;
using game::HoverBoardScript;
using game::PlayerScript;
using playertest::RunWorld;

namespace {

// Drives the rider through buttons, keys and named calls, and checks the locks and timings that
// result. SetUp stores the first costume, starts the run and lets one frame pass, so sprites and
// clips are known before each test acts. JumpStill is the lock shared by jump and shot keys, while
// the two buttons have their own times; ShieldPress and UPowerOn are statics, and survive a change
// of scene unless something resets them. Waits stop just before and just after a due time, and the
// elapsed time adds up from the action, not from the previous check.
struct PlayerActions : ::testing::Test {
    RunWorld world;
    void SetUp() override {
        world.store->setString("PlayerCustume", "Player1");
        world.startRun();
        world.frames(1);
    }
    PlayerScript& rider() { return world.component<PlayerScript>("Player"); }
    bool interactable(const char* button) { return world.get(button).interactable(); }
};

// The two buttons come back at different times. Fire is checked at 0.95 s and 1.05 s around its 1
// s, the lock and the jump button at 1.65 s and 1.75 s around 1.7 s. The sprite and the idle state
// change back together with the lock.
TEST_F(PlayerActions, JumpLocksBothButtonsThenFreesFireAtOneSecondAndJumpAtOnePointSeven) {
    ASSERT_TRUE(world.click("Jump"));
    EXPECT_EQ(rider().JumpStill, 1);
    EXPECT_FALSE(interactable("Jump"));
    EXPECT_FALSE(interactable("Fire"));
    EXPECT_EQ(world.player().sprite, "player_player1_jump");
    EXPECT_EQ(world.animationState(), "PlayerAnimation");

    world.seconds(0.95);
    EXPECT_FALSE(interactable("Fire"));
    world.seconds(0.1);
    EXPECT_TRUE(interactable("Fire")) << "the fire button comes back 1 s into the jump";
    EXPECT_FALSE(interactable("Jump"));
    EXPECT_EQ(rider().JumpStill, 1);

    world.seconds(0.6); // 1.65 s
    EXPECT_EQ(rider().JumpStill, 1);
    EXPECT_EQ(world.player().sprite, "player_player1_jump");
    world.seconds(0.1); // 1.75 s
    EXPECT_EQ(rider().JumpStill, 0);
    EXPECT_TRUE(interactable("Jump"));
    EXPECT_EQ(world.player().sprite, "player_player1_stand");
    EXPECT_EQ(world.animationState(), "PlayerIdleAnimation");
}

// The shot can be fired because its button is free from 1 s, although JumpStill is still up. Its
// own half second ends at 1.2 + 0.5 = 1.7 s, the moment at which the jump ends too, so both
// buttons are free at 1.75 s.
TEST_F(PlayerActions, FireButtonWorksOnePointTwoSecondsIntoAJumpAndItsStandsComeAtOnePointSeven) {
    ASSERT_TRUE(world.click("Jump"));
    world.seconds(1.2);
    world.mark();
    ASSERT_TRUE(world.click("Fire"));
    EXPECT_EQ(world.playedSinceMark(), std::vector<std::string>{"Lazer"});
    EXPECT_EQ(world.player().sprite, "player_player1_fire");
    EXPECT_FALSE(interactable("Fire"));

    world.seconds(0.45); // 1.65 s
    EXPECT_EQ(rider().JumpStill, 1);
    EXPECT_FALSE(interactable("Fire"));
    world.seconds(0.1); // 1.75 s
    EXPECT_EQ(rider().JumpStill, 0);
    EXPECT_TRUE(interactable("Fire"));
    EXPECT_TRUE(interactable("Jump"));
}

// A shot changes only the sprite and leaves the animator in its idle state. The 30 frames let that
// state run on first, so the shot comes in the middle of it.
TEST_F(PlayerActions, ShotLocksBothButtonsForHalfASecondAndPlaysNoState) {
    world.frames(30); // the idle state has moved on
    ASSERT_TRUE(world.click("Fire"));
    EXPECT_EQ(world.animationState(), "PlayerIdleAnimation");
    EXPECT_FALSE(interactable("Jump"));
    EXPECT_FALSE(interactable("Fire"));
    world.seconds(0.45);
    EXPECT_FALSE(interactable("Jump"));
    EXPECT_EQ(world.player().sprite, "player_player1_fire");
    world.seconds(0.1);
    EXPECT_TRUE(interactable("Jump"));
    EXPECT_TRUE(interactable("Fire"));
    EXPECT_EQ(world.player().sprite, "player_player1_stand");
}

// The held key repeats its action as soon as the lock lets it.
struct HeldKeyCase {
    Key key;
    double heldSeconds;
    const char* clip;
    // How often the clip must be heard during the hold, the first press included.
    int times;
};

// Takes the parameter through WithParamInterface because PlayerActions is already a GoogleTest
// fixture; TestWithParam would bring in a second Test base and make the class ambiguous.
class HeldKeys : public PlayerActions, public ::testing::WithParamInterface<HeldKeyCase> {};

TEST_P(HeldKeys, RepeatOnlyWhenTheLockIsOff) {
    const HeldKeyCase& c = GetParam();
    world.mark();
    world.hold(c.key);
    world.seconds(c.heldSeconds);
    world.release(c.key);
    const auto clips = world.playedSinceMark();
    EXPECT_EQ(std::count(clips.begin(), clips.end(), std::string(c.clip)), c.times);
}

// The counts follow from the locks. Up at 1.8 s gives jumps at 0 and 1.7 s, so two; Right at 1.2 s
// gives shots at 0, 0.5 and 1.0 s, so three. The P row expects no shot at all, as the run is far
// from its first ultimate.
INSTANTIATE_TEST_SUITE_P(
    Lock, HeldKeys,
    ::testing::Values(HeldKeyCase{Key::Up, 1.6, "Jump", 1},     // one jump until the stand
                      HeldKeyCase{Key::Up, 1.8, "Jump", 2},     // and again at once after it
                      HeldKeyCase{Key::Right, 0.4, "Lazer", 1}, // one shot per half second
                      HeldKeyCase{Key::Right, 1.2, "Lazer", 3},
                      HeldKeyCase{Key::P, 1.0, "Lazer", 0}),
    [](const auto& info) {
        return std::string(std::string(engine::keyName(info.param.key)) +
                           std::to_string(static_cast<int>(info.param.heldSeconds * 1000)) + "ms");
    }); // P needs the ultimate

// Up is handled before Right and raises the lock, so the shot is refused in that same step and for
// as long as the jump lasts. Even at 1 s, when the fire button is free again, the key still waits
// for the lock.
TEST_F(PlayerActions, HeldUpBlocksRightInTheSameStep) {
    world.mark();
    world.hold(Key::Up);
    world.hold(Key::Right);
    world.seconds(1.0);
    EXPECT_EQ(world.playedSinceMark(), std::vector<std::string>{"Jump"});
}

// The power is switched on by hand to avoid the 15 s wait. Ten frames stay well inside the second
// before the first use turns it off, so each of them must give one "Lazer" although the jump lock
// is up.
TEST_F(PlayerActions, PFiresEveryPhysicsStepWhileTheUltimateIsOn) {
    HoverBoardScript::UPowerOn = "on";
    world.hold(Key::Up); // the lock does not stop P
    world.frames(1);
    world.release(Key::Up);
    ASSERT_EQ(rider().JumpStill, 1);
    const int before = world.played("Lazer");
    world.hold(Key::P);
    world.frames(10);
    EXPECT_EQ(world.played("Lazer") - before, 10);
}

// The shot lowers the fast flag so that the firing sprite can show, and the flag returns at 0.3 s,
// before the stand at 0.5 s. This order matters: the stand picks its sprite by the flag, and would
// show the normal stand if the flag came back later.
TEST_F(PlayerActions, ShotWhileFastShowsFiringThenFastAgain) {
    ASSERT_TRUE(world.call("PlayerScript", "PlayerFast"));
    EXPECT_EQ(rider().FastInt, 1);
    EXPECT_EQ(world.player().sprite, "player_player1_jump");
    ASSERT_TRUE(world.click("Fire"));
    EXPECT_EQ(rider().FastInt, 0);
    EXPECT_EQ(world.player().sprite, "player_player1_fire");
    world.seconds(0.35);
    EXPECT_EQ(rider().FastInt, 1) << "back 0.3 s after the shot";
    world.seconds(0.2);
    EXPECT_EQ(world.player().sprite, "player_player1_jump") << "the stand shows the fast sprite";

    ASSERT_TRUE(world.call("PlayerScript", "PlayerSlow"));
    EXPECT_EQ(rider().FastInt, 0);
    EXPECT_EQ(world.player().sprite, "player_player1_jump") << "slowing keeps the sprite";
}

// Two times run from the same press: the protection ends at 6 s, with label and colour restored,
// while ShieldPress stays 1 until 21 s. In between, the held key must do nothing.
TEST_F(PlayerActions, ShieldMakesTheRiderInvincibleForSixSecondsAndReadyAgainAtTwentyOne) {
    world.hold(Key::Down); // held throughout: no second shield before it is ready
    world.frames(1);
    EXPECT_EQ(PlayerScript::ShieldPress, 1);
    EXPECT_EQ(world.label("ShieldText"), "invincible");
    EXPECT_FALSE(world.get("Shield").activeSelf());
    EXPECT_DOUBLE_EQ(world.player().color.a, 0.5);

    world.seconds(5.9);
    EXPECT_EQ(world.label("ShieldText"), "invincible");
    world.seconds(0.2);
    EXPECT_EQ(world.label("ShieldText"), "");
    EXPECT_DOUBLE_EQ(world.player().color.a, 1.0);
    EXPECT_EQ(PlayerScript::ShieldPress, 1);

    world.seconds(14.8); // 20.9 s
    EXPECT_FALSE(world.get("Shield").activeSelf());
    EXPECT_EQ(world.label("ShieldText"), "");
    world.seconds(0.2); // 21.1 s: ready, and the held key raises it again at once
    EXPECT_EQ(world.label("ShieldText"), "invincible");
    EXPECT_EQ(PlayerScript::ShieldPress, 1);
}

// The rider's shield is made ready again by a call due at 21 s; the count-downs' key
// handler runs after it in that frame, so a Down key held through the mark raises the
// shield with its bubble and count-down, not a bare shield.
TEST_F(PlayerActions, DownHeldThroughTheReadyMarkRaisesTheShieldWithItsCountDown) {
    world.hold(Key::Down);
    world.frames(1);
    ASSERT_EQ(world.played("ZapC1"), 1);
    // Passes the 21 s mark by a few frames, enough for the held key to raise the second shield.
    world.seconds(21.05);
    EXPECT_EQ(world.label("ShieldText"), "invincible");
    EXPECT_EQ(world.played("ZapC1"), 2) << "the count-down started again";
    EXPECT_TRUE(world.get("CountImage").activeSelf());
    world.seconds(1);
    EXPECT_EQ(world.label("CountText"), "4") << "and counts";
}

// The hidden control refuses the second click, so the button cannot raise a shield twice within
// the 21 s.
TEST_F(PlayerActions, ShieldButtonRaisesTheShieldAndStartsTheCountDown) {
    ASSERT_TRUE(world.click("Shield"));
    EXPECT_EQ(world.label("ShieldText"), "invincible");
    EXPECT_TRUE(world.get("CountImage").activeSelf());
    EXPECT_FALSE(world.click("Shield")) << "the control hides while the shield is used";
    world.seconds(21.1);
    EXPECT_TRUE(world.get("Shield").activeSelf());
    EXPECT_EQ(PlayerScript::ShieldPress, 0);
}

// The scene is reloaded 3 s into a shield, when the static ShieldPress is still 1. Without a reset
// at the start of the scene, the new run would begin with the shield used up and nothing left to
// make it ready.
TEST_F(PlayerActions, ANewPlaySceneStartsWithTheShieldReady) {
    world.tap(Key::Down);
    world.seconds(3);
    ASSERT_EQ(PlayerScript::ShieldPress, 1);
    world.engine->requestLoad(2);
    world.frames(1);
    EXPECT_EQ(PlayerScript::ShieldPress, 0);
    EXPECT_EQ(world.label("ShieldText"), "");
    world.tap(Key::Down);
    EXPECT_EQ(world.label("ShieldText"), "invincible");
    EXPECT_TRUE(world.get("CountImage").activeSelf());
}

// Eleven seconds pass in the pause and none of them count. In game time the fire button is free at
// 0.5 + 0.6 = 1.1 s, past its 1 s, and the shield has ended at 6.1 s, past its 6 s. Up is held
// during the pause to show that it starts no jump.
TEST_F(PlayerActions, PauseHoldsTheLockTheButtonsAndTheShield) {
    ASSERT_TRUE(world.click("Shield"));
    ASSERT_TRUE(world.click("Jump"));
    world.seconds(0.5);
    ASSERT_TRUE(world.click("PauseButton"));
    world.seconds(10);
    EXPECT_EQ(rider().JumpStill, 1);
    EXPECT_FALSE(interactable("Fire"));
    EXPECT_EQ(world.label("ShieldText"), "invincible");
    world.hold(Key::Up);
    world.seconds(1);
    world.release(Key::Up);
    EXPECT_EQ(world.played("Jump"), 1) << "the physics-step keys do nothing while paused";
    ASSERT_TRUE(world.click("ResumeButton"));
    world.seconds(0.6);
    EXPECT_TRUE(interactable("Fire"));
    world.seconds(5);
    EXPECT_EQ(world.label("ShieldText"), "");
}

// Two contacts but one clip: only the "Cryst" tag gives the sound, and "Respawn" is ignored.
TEST_F(PlayerActions, CrystalContactPlaysCoinsUnderTheSoundGate) {
    engine::Object crystal(world.engine->scene(), 9999, "Crystal");
    crystal.tag = "Cryst";
    world.mark();
    rider().OnTriggerEnter(crystal);
    crystal.tag = "Respawn";
    rider().OnTriggerEnter(crystal);
    EXPECT_EQ(world.playedSinceMark(), std::vector<std::string>{"Coins"});

    world.get("SoundText").setText("0");
    world.mark();
    crystal.tag = "Cryst";
    rider().OnTriggerEnter(crystal);
    EXPECT_TRUE(world.playedSinceMark().empty());
}

TEST(PlayerSounds, NoEffectPlaysWithTheSoundGateClosed) {
    RunWorld world;
    world.startRun({{"SoundText", "0"}});
    world.frames(1);
    world.mark();
    world.click("Jump");
    // Past the end of the jump at 1.7 s, so the fire button can be clicked again.
    world.seconds(2);
    world.click("Fire");
    world.call("PlayerScript", "ShootSound");
    for (const std::string& clip : world.playedSinceMark()) {
        EXPECT_EQ(clip, "SoundTrackJ") << "only the music, which has its own setting";
    }
}

} // namespace
