// The play scene's control panel: shield count-downs, pause, leaving the run, spikes,
// the switch button and the snow overlay.
#include "RunWorld.hpp"

#include "game/player/BackgroundScript.hpp"
#include "game/player/GameScript.hpp"
#include "game/player/PlayerScript.hpp"

#include <gtest/gtest.h>

using engine::Key;
using game::GameScript;
using game::PlayerScript;
using playertest::Labels;
using playertest::RunWorld;

namespace {

// Each test begins one frame into a fresh run, so the panel has done its creation and first-frame
// work before the body starts, and the seconds in the tests count from the first action after
// that.
struct RunControls : ::testing::Test {
    RunWorld world;
    void SetUp() override {
        world.startRun();
        world.frames(1);
    }
    // Looked up on every call instead of being kept, so a test that changes scene does not hold on
    // to a component of the old one. A missing component throws and fails the test.
    GameScript& panel() { return world.component<GameScript>("GameControl"); }
    bool countImage() { return world.get("CountImage").activeSelf(); }
};

TEST_F(RunControls, CreationHidesThePanelsAndStartsTheClock) {
    EXPECT_FALSE(world.get("PausePanel").activeSelf());
    EXPECT_FALSE(countImage());
    for (const char* spike : {"SpikeImage", "SpikeImage2", "SpikeImage3", "SpikeImage4"}) {
        EXPECT_FALSE(world.get(spike).activeSelf()) << spike;
    }
    // The shield's second text and the snow are hidden by an alpha of 0 and not by deactivating
    // the object, so activeSelf() would tell nothing about them.
    EXPECT_EQ(world.textAlpha("ShieldBackText"), 0);
    EXPECT_EQ(world.get("Snowy").color.a, 0);
    EXPECT_EQ(world.engine->timeScale(), 1);
    EXPECT_EQ(world.label("CountText"), "5");
    EXPECT_EQ(world.label("ShieldBackText"), "20");
}

// One press drives two routines. The first shows 5 down to 0 and then hides its image; the second
// runs unseen from 20 all the while and becomes visible when the first ends. Both put their label
// back to its starting value when they finish.
TEST_F(RunControls, ShieldCountDownsFollowTheShield) {
    world.tap(Key::Down); // one press starts the count-downs and raises the shield
    EXPECT_TRUE(countImage());
    EXPECT_EQ(world.label("ShieldText"), "invincible");
    std::vector<std::string> shield;
    for (int second = 0; second < 6; ++second) {
        // The first wait is half a second, so every reading falls midway between two ticks: 5 at
        // 0.5 s, 4 at 1.5 s, down to 0 at 5.5 s. Whole seconds would read right at a tick and
        // depend on frame rounding.
        world.seconds(second == 0 ? 0.5 : 1.0);
        shield.push_back(world.label("CountText"));
        EXPECT_TRUE(countImage()) << second;
        EXPECT_EQ(world.textAlpha("ShieldBackText"), 0) << second;
    }
    EXPECT_EQ(shield, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));

    world.seconds(1.0); // 6.5 s
    EXPECT_FALSE(countImage());
    EXPECT_EQ(world.label("CountText"), "5");
    EXPECT_EQ(world.textAlpha("ShieldBackText"), 1);
    // The long count has been running since the press: six ticks by 6.5 s leave 20 - 6 = 14.
    EXPECT_EQ(world.label("ShieldBackText"), "14");
    world.seconds(14.0); // 20.5 s
    EXPECT_EQ(world.label("ShieldBackText"), "0");
    EXPECT_EQ(world.textAlpha("ShieldBackText"), 1);
    world.seconds(1.0); // 21.5 s
    EXPECT_EQ(world.label("ShieldBackText"), "20");
    EXPECT_EQ(world.textAlpha("ShieldBackText"), 0);
    // A routine still alive would have taken about three off the reset labels by now.
    world.seconds(3.0);
    EXPECT_EQ(world.label("ShieldBackText"), "20") << "both routines ended";
    EXPECT_EQ(world.label("CountText"), "5");
}

// ShowCount does not refuse a second call: it resets both counts and adds another pair of routines
// that share the same fields. The counts then fall twice as fast, which is why callers have to
// guard the call, as the Down key does.
TEST_F(RunControls, ASecondPressStartsSecondRoutinesAndTheFirstHidesStopThemAll) {
    world.call("GameScript", "ShowCount");
    world.seconds(2.0);
    world.call("GameScript", "ShowCount");
    EXPECT_EQ(panel().Counting, 5);
    EXPECT_EQ(panel().ShieldBCounting, 20);
    // The first call ticks on whole seconds and the second, made at 2.0 s, does too. At 3.5 s each
    // has ticked once since the reset, 5 - 2 = 3, and at 4.5 s once more, which gives 1.
    world.seconds(1.5);
    EXPECT_EQ(panel().Counting, 3) << "two instances: two a second";
    world.seconds(1.0);
    EXPECT_EQ(panel().Counting, 1);
    world.seconds(2.0); // 6.5 s: the first hiding call stopped both
    EXPECT_FALSE(countImage());
    EXPECT_EQ(panel().Counting, 5);
    // One more second, since a surviving instance would have begun to count down from the restored
    // 5.
    world.seconds(1.0);
    EXPECT_EQ(panel().Counting, 5);
    // Five ticks, at 3, 4, 5, 6 and 7 s, from two instances take ten off. The hiding call of the
    // short count leaves the long one running.
    EXPECT_EQ(panel().ShieldBCounting, 20 - 2 * 5);
    world.seconds(14.0); // 21.5 s
    EXPECT_EQ(panel().ShieldBCounting, 20);
    world.seconds(2.0);
    EXPECT_EQ(panel().ShieldBCounting, 20);
}

TEST_F(RunControls, DownKeyDoesNotRestartTheCountDownsWhileTheShieldIsUsed) {
    world.tap(Key::Down);
    world.seconds(2.5);
    world.hold(Key::Down);
    world.seconds(1.0);
    // Three ticks by 3.5 s leave 5 - 3 = 2. A restart from any of the held frames would have put
    // the count back to 5 and left it higher than this.
    EXPECT_EQ(panel().Counting, 2);
}

TEST_F(RunControls, PauseStopsTimeAndTheCountDownAndKeepsFrameWorkGoing) {
    world.tap(Key::Down);
    world.seconds(2.5);
    world.mark();
    ASSERT_TRUE(world.click("PauseButton"));
    EXPECT_EQ(world.playedSinceMark(), std::vector<std::string>{"Shoot"});
    EXPECT_TRUE(world.get("PausePanel").activeSelf());
    EXPECT_EQ(world.engine->timeScale(), 0);
    EXPECT_TRUE(world.get("GameControl").audio->isPaused());
    // Ten seconds of frames are twice what the count needs to run out, so a wait measured in
    // unscaled time would show up here. The label stays at the 3 it had at 2.5 s.
    world.seconds(10);
    EXPECT_EQ(world.label("CountText"), "3");
    world.mark();
    world.hold(Key::Left);
    world.frames(3);
    world.release(Key::Left);
    EXPECT_EQ(world.playedSinceMark(), (std::vector<std::string>{"Power", "Power", "Power"}))
        << "per-frame keys go on while paused";

    world.mark();
    ASSERT_TRUE(world.click("ResumeButton"));
    EXPECT_EQ(world.playedSinceMark(), std::vector<std::string>{"Jump"});
    EXPECT_FALSE(world.get("PausePanel").activeSelf());
    EXPECT_FALSE(world.get("GameControl").audio->isPaused());
    EXPECT_EQ(world.engine->timeScale(), 1);
    // The count-down goes on from where it stood: 2.5 s before the pause and 1.0 s after it make
    // three ticks, 5 - 3 = 2.
    world.seconds(1.0);
    EXPECT_EQ(world.label("CountText"), "2");
}

// The key stays down across the resume. If the paused frames had each started a count-down, many
// would run together afterwards, as they do when ShowCount is called twice.
TEST_F(RunControls, DownWhilePausedWaitsForTheShieldItself) {
    ASSERT_TRUE(world.click("PauseButton"));
    world.hold(Key::Down);
    world.seconds(2);
    EXPECT_FALSE(countImage()) << "no shield is raised while paused";
    EXPECT_EQ(PlayerScript::ShieldPress, 0);
    ASSERT_TRUE(world.click("ResumeButton"));
    world.frames(1); // the count-downs and the shield start together
    EXPECT_TRUE(countImage());
    EXPECT_EQ(world.label("ShieldText"), "invincible");
    world.seconds(2.5);
    // Two ticks in 2.5 s leave 3; a second routine would have brought the count to 1.
    EXPECT_EQ(world.label("CountText"), "3") << "one count-down, one a second";
}

// A button of the pause panel and the index of the scene it has to load: 1 is the menu and 2 the
// play scene, as startRun registers them.
struct LeaveCase {
    const char* button;
    int scene;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second Test base
// beside the one RunControls already has, along with its own SetUp.
class LeaveRun : public RunControls, public ::testing::WithParamInterface<LeaveCase> {};

// The panel's buttons resume before they leave, so the next scene's time runs.
TEST_P(LeaveRun, PausePanelButtonsLeaveWithTimeRunning) {
    world.useScene(1, playertest::menuScene());
    ASSERT_TRUE(world.click("PauseButton"));
    ASSERT_TRUE(world.click(GetParam().button));
    EXPECT_EQ(world.sceneIndex(), 2) << "the load waits for the end of the frame";
    world.frames(1);
    EXPECT_EQ(world.sceneIndex(), GetParam().scene);
    EXPECT_EQ(world.engine->timeScale(), 1);
}

INSTANTIATE_TEST_SUITE_P(Buttons, LeaveRun,
                         ::testing::Values(LeaveCase{"PauseMenuButton", 1},
                                           LeaveCase{"PauseRestartButton", 2}),
                         [](const auto& info) {
                             return std::string(playertest::caseName(info.param.button));
                         });

// The leaving operations themselves leave the time scale alone; the play scene's end
// puts it back, so no scene after a pause opens frozen.
TEST_F(RunControls, TheSceneAfterAPausedRunRunsInTime) {
    world.useScene(1, playertest::menuScene());
    world.call("GameScript", "PauseGame");
    world.call("GameScript", "GoToMainMenu");
    // Still 0 after the call, so the 1 seen a frame later comes from the change of scene and not
    // from GoToMainMenu.
    EXPECT_EQ(world.engine->timeScale(), 0);
    world.frames(1);
    EXPECT_EQ(world.sceneIndex(), 1);
    EXPECT_EQ(world.engine->timeScale(), 1);
}

// A restart loads the same scene index again, so this shows that the scene is really created anew:
// the panel that was open is hidden again and time runs.
TEST_F(RunControls, ANewPlaySceneStartsTheTimeAgain) {
    world.call("GameScript", "PauseGame");
    world.call("GameScript", "GoToRestart");
    world.frames(1);
    EXPECT_EQ(world.engine->timeScale(), 1);
    EXPECT_FALSE(world.get("PausePanel").activeSelf());
}

struct SpikeCase {
    const char* costume;
    const char* spike; // "" for none
    const char* sound;
};

// Not built on RunControls, whose SetUp would start the run before a test could store the costume.
class Spikes : public ::testing::TestWithParam<SpikeCase> {};

TEST_P(Spikes, RightShowsTheCostumesSpikeForAbout045Seconds) {
    const SpikeCase& c = GetParam();
    RunWorld world;
    world.store->setString("PlayerCustume", c.costume);
    world.startRun();
    world.frames(1);
    world.mark();
    ASSERT_TRUE(world.call("GameScript", "ShootSpike"));
    const std::vector<std::string> spikes = {"SpikeImage", "SpikeImage2", "SpikeImage3",
                                             "SpikeImage4"};
    // All four are checked, so a costume that shows a wrong spike or two at once fails. With "" no
    // name matches and every spike has to stay hidden.
    for (const std::string& spike : spikes) {
        EXPECT_EQ(world.get(spike).activeSelf(), spike == c.spike) << spike;
    }
    std::vector<std::string> sounds;
    // An empty sound leaves the expected list empty, which demands silence and not merely the
    // absence of one clip.
    if (*c.sound) {
        sounds.push_back(c.sound);
    }
    EXPECT_EQ(world.playedSinceMark(), sounds);
    // Readings at 0.4 s and 0.5 s lie on either side of the 0.45 s hiding call, with room for
    // frame rounding.
    world.seconds(0.4);
    if (*c.spike) {
        EXPECT_TRUE(world.get(c.spike).activeSelf());
        world.seconds(0.1);
        EXPECT_FALSE(world.get(c.spike).activeSelf());
    }
}

INSTANTIATE_TEST_SUITE_P(Costumes, Spikes,
                         ::testing::Values(SpikeCase{"Snow1", "SpikeImage", "Spike"},
                                           SpikeCase{"Snow2", "SpikeImage2", "Spike"},
                                           SpikeCase{"Rock", "SpikeImage3", "Explosion"},
                                           SpikeCase{"Hood", "SpikeImage4", "Zap"},
                                           SpikeCase{"Player1", "", ""},
                                           SpikeCase{"Cave2", "", ""}),
                         [](const auto& info) {
                             return std::string(playertest::caseName(info.param.costume));
                         });

// Every press schedules its own hiding call and none is merged. Due calls run before the
// frame's key handling, so a held key shows the spike again in every frame a hiding call
// meets it; after the release the first pending call hides it: 0.45 s after a tap, at
// once after a hold longer than that, like the overlay of the switch key.
TEST(SpikeTiming, EachPressHidesTheSpike045SecondsLaterAndACostumeChangeHidesItAtOnce) {
    RunWorld world;
    world.store->setString("PlayerCustume", "Snow1");
    world.startRun();
    world.frames(1);
    world.hold(Key::Right);
    world.seconds(0.4);
    EXPECT_TRUE(world.get("SpikeImage").activeSelf());
    // At 60 frames a second the 0.4 s above were 24 frames, so these 36 make a full second of
    // holding and run well past the first hiding call at 0.45 s.
    for (int frame = 0; frame < 36; ++frame) {
        world.frames(1);
        ASSERT_TRUE(world.get("SpikeImage").activeSelf())
            << "held past the first call, frame " << frame;
    }
    world.release(Key::Right);
    EXPECT_EQ(world.played("Spike"), 60 + 2) << "every frame, and the rider's two shots";
    EXPECT_TRUE(world.get("SpikeImage").activeSelf()) << "shown by the last held frame";
    world.frames(1);
    EXPECT_FALSE(world.get("SpikeImage").activeSelf()) << "the first pending call is due at once";

    // Lets the hiding calls left over from the hold run out; the last is due 0.45 s after the last
    // held frame. Otherwise one of them would hide the spike of the tap below too early.
    world.seconds(1);
    world.hold(Key::Right);
    world.frames(1);
    world.release(Key::Right);
    // Stops two frames short of the due time, so the two frames that follow carry the clock over
    // it.
    world.seconds(0.45 - 2.0 / 60);
    EXPECT_TRUE(world.get("SpikeImage").activeSelf()) << "a tap keeps it for 0.45 s";
    world.frames(2);
    EXPECT_FALSE(world.get("SpikeImage").activeSelf());

    world.seconds(1);
    world.call("GameScript", "ShootSpike");
    EXPECT_TRUE(world.get("SpikeImage").activeSelf());
    // The costume is changed in the running game, not in the store. One frame is far less than
    // 0.45 s, so the hiding cannot come from the pending call.
    PlayerScript::PlayerCustume = "Rock";
    world.frames(1);
    EXPECT_FALSE(world.get("SpikeImage").activeSelf()) << "gone with the costume";
}

TEST(SwitchButton, FollowsTheSwitchFlagFromTheFirstFrame) {
    for (int flag : {0, 1}) {
        RunWorld world;
        world.store->setInt("SwitchInt", flag);
        world.startRun();
        EXPECT_FALSE(world.get("SwitchButton").activeSelf()) << "hidden at creation";
        world.frames(1);
        EXPECT_EQ(world.get("SwitchButton").activeSelf(), flag == 1);
        // The flag is flipped in mid-run for both starting values, so the button has to appear in
        // one round and disappear in the other. Reading the flag only once at the start would
        // fail.
        PlayerScript::SwitchInt = 1 - flag;
        world.frames(1);
        EXPECT_EQ(world.get("SwitchButton").activeSelf(), flag == 0);
    }
}

// The world goes into LevelText and the level into WhichLevel. The pairs separate the two
// conditions: lab with Snow2 shows that the level name alone brings no snow, icecave with Snow1
// that the world alone does not.
struct SnowCase {
    const char* world;
    const char* level;
    bool snowing;
};

class Snow : public ::testing::TestWithParam<SnowCase> {};

TEST_P(Snow, FallsInTheIceCaveButNotInItsFirstLevel) {
    RunWorld world;
    world.startRun({{"LevelText", GetParam().world}, {"WhichLevel", GetParam().level}});
    world.frames(1);
    EXPECT_EQ(world.get("Snowy").color.a, GetParam().snowing ? 1.0 : 0.0);
}

INSTANTIATE_TEST_SUITE_P(
    Worlds, Snow,
    ::testing::Values(SnowCase{"icecave", "Snow2", true}, SnowCase{"icecave", "Snow3", true},
                      SnowCase{"icecave", "Snow1", false}, SnowCase{"lab", "Snow2", false},
                      SnowCase{"cave", "Cave1", false}),
    [](const auto& info) {
        // World and level are joined because icecave appears three times and test names have to be
        // unique: icecaveSnow2, icecaveSnow3 and so on.
        return std::string(playertest::caseName(std::string(info.param.world) + info.param.level));
    });

TEST(SnowInSurvival, ComesWithTheIceCavePhaseOfTheClock) {
    RunWorld world;
    world.startRun({{"WhichLevel", "Survival"}, {"LevelText", "survive"}});
    world.frames(1);
    EXPECT_EQ(world.get("Snowy").color.a, 0);
    auto& clock = world.component<game::BackgroundScript>("Background");
    // Moves the survival clock straight to a later phase. Two frames then give the new world name
    // time to reach both the label and the overlay.
    clock.Seco = 40000;
    world.frames(2);
    EXPECT_EQ(world.label("LevelText"), "icecave");
    EXPECT_EQ(world.get("Snowy").color.a, 1);
}

TEST_F(RunControls, FastIndicatorAndButtonSounds) {
    EXPECT_FALSE(world.get("Fast").activeSelf()) << "authored hidden";
    world.mark();
    world.call("GameScript", "ShowFast");
    EXPECT_TRUE(world.get("Fast").activeSelf());
    world.call("GameScript", "HideFast");
    EXPECT_FALSE(world.get("Fast").activeSelf());
    world.call("GameScript", "PlayZap");
    world.call("GameScript", "PlayPower");
    // The list is exact: showing and hiding the indicator together account for a single Rocket.
    EXPECT_EQ(world.playedSinceMark(), (std::vector<std::string>{"Rocket", "Zap", "Power"}));
}

} // namespace

namespace {

// While paused the veil under the panel takes the pointer, so the controls under it
// cannot start a jump or a shot that would wait for the game to resume.
TEST(PauseVeil, CoversTheControlsButNotThePanelsButtons) {
    RunWorld world;
    world.startRun();
    world.frames(1);
    // Taken before the pause so that the very same point is tested twice: first it meets the
    // control, then the veil above it.
    const engine::Vec2 jump = world.get("Jump").worldPosition();
    EXPECT_EQ(world.engine->buttonAt(jump.x, jump.y), &world.get("Jump"));
    ASSERT_TRUE(world.click("PauseButton"));
    EXPECT_EQ(world.engine->buttonAt(jump.x, jump.y), &world.get("PauseVeil"));
    // The panel's own buttons have to lie above the veil, or a paused game could not be resumed or
    // left by pointer.
    for (const char* button : {"ResumeButton", "PauseMenuButton", "PauseRestartButton"}) {
        const engine::Vec2 at = world.get(button).worldPosition();
        EXPECT_EQ(world.engine->buttonAt(at.x, at.y), &world.get(button)) << button;
    }
}

} // namespace
