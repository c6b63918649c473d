// Animation states on game time: tracks, loops, speed, events, and standing still when paused.
#include "Probe.hpp"
#include "support/World.hpp"

#include <gtest/gtest.h>

namespace {

// Jump does not loop and Blink does, which the tests below rely on. Run is given as a name, so it
// plays the shared Sweep animation from the top of the file.
const char* animatedScene = R"({
  "animations": {
    "Sweep": { "length": 2, "loop": true, "position": [[0, [8, 0]], [2, [-8, 0]]] }
  },
  "objects": [
    { "name": "Rider", "sprite": "splash_background", "components": ["ProbeScript"],
      "animator": { "play": "Idle", "states": {
        "Idle": { "length": 1, "loop": true },
        "Jump": { "length": 1, "position": [[0, [0, 0]], [0.5, [0, 2]], [1, [0, 0]]],
                  "sprite": [[0, ""], [0.9, "splash_background"]],
                  "events": [[0.5, "ProbeScript.Mark"]] },
        "Blink": { "length": 1, "loop": true, "active": [[0, true], [0.5, false]] },
        "Run": "Sweep" } } }
  ] })";

// One row: play the state at this speed for this many frames, 60 to a second, then expect the
// object at x and y.
struct Sample {
    const char* state;
    double speed;
    int frames;
    double x;
    double y;
};

class AnimationTrackTest : public ::testing::TestWithParam<Sample> {};

TEST_P(AnimationTrackTest, PositionFollowsTheKeysOnGameTime) {
    const Sample& c = GetParam();
    support::World world;
    world.useScene(2, animatedScene);
    world.start(2);
    engine::Object& rider = world.get("Rider");
    rider.animator->speed = c.speed;
    // Asserted, because a state that failed to start would leave the positions below meaningless.
    ASSERT_TRUE(rider.animator->play(c.state));
    world.frames(c.frames);
    EXPECT_NEAR(rider.position.x, c.x, 1e-6) << c.state << " after " << c.frames;
    EXPECT_NEAR(rider.position.y, c.y, 1e-6) << c.state << " after " << c.frames;
}

// Jump after 15 frames is at 0.25 s, halfway to the key at 0.5 s, so y is 1; at double speed it is
// already at 0.5 s and y is 2. After 90 frames it has ended and holds its last key. Run after 150
// frames is at 2.5 s, which wraps to 0.5 s of its 2: a quarter of the way from 8 to -8, so x is 4.
INSTANTIATE_TEST_SUITE_P(Tracks, AnimationTrackTest,
                         ::testing::Values(Sample{"Jump", 1, 15, 0, 1}, Sample{"Jump", 1, 30, 0, 2},
                                           Sample{"Jump", 1, 90, 0, 0}, Sample{"Jump", 2, 15, 0, 2},
                                           Sample{"Run", 1, 60, 0, 0},
                                           Sample{"Run", 1, 150, 4, 0}));

TEST(Animation, EventsAndSteppedTracksFireOncePerPass) {
    support::World world;
    world.useScene(2, animatedScene);
    world.start(2);
    engine::Object& rider = world.get("Rider");
    rider.animator->play("Jump");
    // The sprite track starts with an empty name, which replaces the scene's sprite at the first
    // frame and holds until the key at 0.9 s, with no blending between.
    world.frames(1);
    EXPECT_EQ(rider.sprite, "");
    // Thirty frames in all, exactly 0.5 s: an event must fire on the frame that reaches its time.
    world.frames(29);
    EXPECT_EQ(probe::count("mark Rider"), 1);
    world.frames(30);
    EXPECT_EQ(rider.sprite, "splash_background");
    // Brings the total to 120 frames. Had the state looped, it would have passed 0.5 s a second
    // time and left two marks.
    world.frames(60);
    EXPECT_EQ(probe::count("mark Rider"), 1) << "a state that does not loop ends";
    EXPECT_EQ(rider.animator->currentState(), "Jump");
}

TEST(Animation, StandsStillWhilePausedAndCanHideItsObject) {
    support::World world;
    world.useScene(2, animatedScene);
    world.start(2);
    engine::Object& rider = world.get("Rider");
    rider.animator->play("Blink");
    // One frame short of the key at 0.5 s that hides the object.
    world.frames(29);
    EXPECT_TRUE(rider.activeSelf());
    world.engine->setTimeScale(0);
    // Half a second of frames at time scale 0. If the pause let time through, the object would be
    // hidden already.
    world.frames(30);
    EXPECT_TRUE(rider.activeSelf());
    world.engine->setTimeScale(1);
    // The thirtieth frame of game time reaches the key, which shows that the pause neither added
    // time nor lost any.
    world.frames(1);
    EXPECT_FALSE(rider.activeSelf());
}

TEST(Animation, UnknownStateLeavesTheControllerAsItIs) {
    support::World world;
    world.useScene(2, animatedScene);
    world.start(2);
    engine::Object& rider = world.get("Rider");
    // An unknown name is reported by the return value, and the running state is kept.
    EXPECT_FALSE(rider.animator->play("Fly"));
    EXPECT_EQ(rider.animator->currentState(), "Idle");
}

} // namespace

// Asking for the state already running leaves it running (a key held over many frames asks
// every frame); a finished state or another state starts from its beginning.
struct ReplayCase {
    const char* name;
    const char* first;
    int framesBefore;
    const char* second;
    double stateTimeAfter; // one more frame after the second request
};

class AnimationReplayTest : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(AnimationReplayTest, PlayingTheRunningStateLeavesItRunning) {
    const ReplayCase& c = GetParam();
    support::World world;
    world.useScene(2, animatedScene);
    world.start(2);
    engine::Animator& animator = *world.get("Rider").animator;
    ASSERT_TRUE(animator.play(c.first));
    world.frames(c.framesBefore);
    // Asking again for a running state still counts as success, though nothing restarts.
    ASSERT_TRUE(animator.play(c.second));
    world.frames(1);
    EXPECT_EQ(animator.currentState(), c.second);
    EXPECT_NEAR(animator.stateTime(), c.stateTimeAfter, 1e-6);
}

// Jump lasts 60 frames. Asked for again after 30 it goes on, so one more frame makes 31/60; asked
// for after 70 it has ended and starts over, so the time is 1/60.
INSTANTIATE_TEST_SUITE_P(
    Replays, AnimationReplayTest,
    ::testing::Values(ReplayCase{"SameStateGoesOn", "Jump", 30, "Jump", 31.0 / 60},
                      ReplayCase{"SameLoopGoesOn", "Blink", 20, "Blink", 21.0 / 60},
                      ReplayCase{"FinishedStateStartsOver", "Jump", 70, "Jump", 1.0 / 60},
                      ReplayCase{"OtherStateStartsAtItsBeginning", "Jump", 30, "Blink", 1.0 / 60}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Animation, AStateAskedForEveryFrameRunsToItsEndAndFiresItsEventsOnce) {
    support::World world;
    world.useScene(2, animatedScene);
    world.start(2);
    engine::Object& rider = world.get("Rider");
    // The last request comes at 59/60 s, while the jump still runs. If each request restarted it,
    // the time would never pass 1/60 s and the mark at 0.5 s would not fire. A 61st request would
    // find it finished and begin again.
    for (int frame = 0; frame < 60; ++frame) {
        rider.animator->play("Jump");
        world.frames(1);
    }
    EXPECT_EQ(probe::count("mark Rider"), 1);
    EXPECT_NEAR(rider.position.y, 0, 1e-6) << "the jump ran to its end";
    EXPECT_EQ(rider.sprite, "splash_background");
}
