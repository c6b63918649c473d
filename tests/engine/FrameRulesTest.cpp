// The platform rules the game relies on: loads, statics, creation, frames and steps, time
// scale, delayed calls, routines, triggers, held keys and buttons.
#include "Probe.hpp"
#include "support/World.hpp"

#include <gtest/gtest.h>

using probe::count;
using probe::ProbeScript;

namespace {

// Two objects with the same component, so the event list shows the order between objects as well
// as between kinds of call.
const char* twoProbes = R"({ "objects": [
  { "name": "A", "components": ["ProbeScript"] },
  { "name": "B", "components": ["ProbeScript"] }
] })";

// Holds one object with a probe, so that the arrival of this scene shows up as "awake Next".
const char* emptyScene = R"({ "objects": [ { "name": "Next", "components": ["ProbeScript"] } ] })";

// Scene 2 is the one a test starts in and scene 3 the one it can load. Both texts are set before
// start, so a later load of scene 3 finds its text too.
struct ProbeWorld : support::World {
    explicit ProbeWorld(const char* scene2 = twoProbes) {
        useScene(2, scene2);
        useScene(3, emptyScene);
        start(2);
    }
};

// Both awakes come before the first update. Within a frame the calls go by kind and not by object:
// update A, update B, then step A, step B. At time scale 1 each of the two frames holds one step.
TEST(Creation, EveryComponentIsCreatedOnceBeforeAnyFrameOrStep) {
    ProbeWorld world;
    world.frames(2);
    std::vector<std::string> expected{"awake A", "awake B",  "update A", "update B", "step A",
                                      "step B",  "update A", "update B", "step A",   "step B"};
    EXPECT_EQ(ProbeScript::events, expected);
}

TEST(SceneLoad, TakesEffectAfterTheFrameAndKeepsTheResetAfterTheRequest) {
    ProbeWorld world;
    ProbeScript::Score = 0;
    ASSERT_TRUE(world.call("ProbeScript", "Win"));
    EXPECT_EQ(world.sceneIndex(), 2) << "the request waits for the end of the frame";
    // Drops the awakes of the start, so the list below holds exactly one frame and the change of
    // scene at its end.
    ProbeScript::events.clear();
    world.frames(1);
    EXPECT_EQ(world.sceneIndex(), 3);
    // Score was 0 before the call, so this 100 was written after that and outlived the load.
    EXPECT_EQ(ProbeScript::Score, 100);
    // The old scene's components still had their calls in that frame, then ended.
    std::vector<std::string> expected{"update A",  "update B",  "step A",    "step B",
                                      "destroy A", "destroy B", "awake Next"};
    EXPECT_EQ(ProbeScript::events, expected);
}

// The load is asked for with the time scale at 0, which also shows that a paused game still
// changes scene: the request waits for the end of a frame, not for a step.
TEST(SceneLoad, LeavesStaticsAndTheTimeScaleAlone) {
    ProbeWorld world;
    ProbeScript::ticks = 7;
    world.engine->setTimeScale(0);
    world.engine->requestLoad(3);
    world.frames(1);
    EXPECT_EQ(world.sceneIndex(), 3);
    EXPECT_EQ(ProbeScript::ticks, 7);
    EXPECT_EQ(world.engine->timeScale(), 0);
}

// The delayed mark and the first routine step both fall due after 0.5 s. The 2 s that follow the
// load would let both run, so the zeros mean that they ended with their scene.
TEST(SceneLoad, EndsThePendingCallsAndRoutinesOfTheOldScene) {
    ProbeWorld world;
    world.call("ProbeScript", "MarkLater");
    world.call("ProbeScript", "StartTicking");
    world.engine->requestLoad(3);
    world.frames(1);
    world.seconds(2);
    EXPECT_EQ(count("mark A"), 0);
    EXPECT_EQ(ProbeScript::ticks, 0);
    EXPECT_EQ(world.engine->scene().scheduler().liveRoutines(), 0u);
}

// One time scale and what a second of real time, 60 frames, must give under it.
struct TimeScaleCase {
    double scale;
    int updates;
    int steps;
    bool delayedCallRan;
    int routineSteps;
};

class TimeScaleTest : public ::testing::TestWithParam<TimeScaleCase> {};

TEST_P(TimeScaleTest, PausedGameKeepsFramesButStopsStepsCallsAndRoutines) {
    const TimeScaleCase& c = GetParam();
    ProbeWorld world(R"({ "objects": [ { "name": "A", "components": ["ProbeScript"] } ] })");
    world.call("ProbeScript", "MarkLater");
    world.call("ProbeScript", "StartTicking");
    world.engine->setTimeScale(c.scale);
    world.seconds(1);
    EXPECT_EQ(count("update A"), c.updates);
    EXPECT_EQ(count("step A"), c.steps);
    // Compares with exactly 1, so where the call is expected, a second run of it fails the test
    // too.
    EXPECT_EQ(count("mark A") == 1, c.delayedCallRan);
    EXPECT_EQ(ProbeScript::ticks, c.routineSteps);
}

// Updates follow frames, so they stay at 60. The rest follows game time: at scale 0.5, one real
// second is 0.5 s of game time, which gives 30 steps, just reaches the delayed call due at 0.5 s,
// and lets the routine step once instead of twice.
INSTANTIATE_TEST_SUITE_P(Scales, TimeScaleTest,
                         ::testing::Values(TimeScaleCase{1, 60, 60, true, 2},
                                           TimeScaleCase{0, 60, 0, false, 0},
                                           TimeScaleCase{0.5, 60, 30, true, 1}));

TEST(DelayedCalls, FireOnGameTimeEvenOnAnInactiveObjectAndCanReactivateIt) {
    ProbeWorld world(R"({ "objects": [ { "name": "A", "components": ["ProbeScript"] } ] })");
    world.call("ProbeScript", "ShowLater");
    // Hidden before the first frame, so the object is inactive for the whole wait and the update
    // count stays 0. The call is due at 1 s, which is 60 frames: 59 leave the object hidden and
    // the next one shows it.
    world.call("ProbeScript", "Hide");
    world.frames(59);
    EXPECT_FALSE(world.get("A").activeSelf());
    EXPECT_EQ(count("update A"), 0) << "an inactive object gets no per-frame calls";
    world.frames(1);
    EXPECT_TRUE(world.get("A").activeSelf()) << "the call 1 s later brought it back";
}

// The delay is 0.5 s, or 30 frames. Ten pass before the pause, the 300 paused frames count for
// nothing, 19 more make 29, and the next one fires both calls. The last two seconds show that
// neither repeats.
TEST(DelayedCalls, EachSchedulingRunsOnceAndPausingDelaysThem) {
    ProbeWorld world(R"({ "objects": [ { "name": "A", "components": ["ProbeScript"] } ] })");
    world.call("ProbeScript", "MarkLater");
    world.call("ProbeScript", "MarkLater");
    world.frames(10);
    world.engine->setTimeScale(0);
    world.seconds(5);
    EXPECT_EQ(count("mark A"), 0);
    world.engine->setTimeScale(1);
    world.frames(19);
    EXPECT_EQ(count("mark A"), 0);
    world.frames(1);
    EXPECT_EQ(count("mark A"), 2);
    world.seconds(2);
    EXPECT_EQ(count("mark A"), 2);
}

// The first instance starts at frame 0 and steps at frames 30 and 60; the second starts at frame
// 15 and steps at 45. The count is therefore 1, 2 and 3 at frames 30, 45 and 60. Had the second
// start replaced or restarted the first, frame 30 would show no step.
TEST(Routines, EveryStartIsItsOwnInstanceAndStopEndsThemAll) {
    ProbeWorld world(R"({ "objects": [ { "name": "A", "components": ["ProbeScript"] } ] })");
    world.call("ProbeScript", "StartTicking");
    world.frames(15);
    world.call("ProbeScript", "StartTicking");
    world.frames(15); // first instance steps at 0.5 s
    EXPECT_EQ(ProbeScript::ticks, 1);
    world.frames(15); // second at 0.75 s
    EXPECT_EQ(ProbeScript::ticks, 2);
    world.frames(15); // first again at 1.0 s
    EXPECT_EQ(ProbeScript::ticks, 3);
    EXPECT_EQ(world.engine->scene().scheduler().liveRoutines(), 2u);
    world.call("ProbeScript", "StopTicking");
    // Three seconds are six routine periods, so an instance missed by the stop would raise the
    // count.
    world.seconds(3);
    EXPECT_EQ(ProbeScript::ticks, 3);
    EXPECT_EQ(world.engine->scene().scheduler().liveRoutines(), 0u);
    world.call("ProbeScript", "StopTicking"); // stopping a stopped routine does nothing
    world.call("ProbeScript", "StartTicking");
    world.seconds(0.5);
    EXPECT_EQ(ProbeScript::ticks, 4) << "a new start after a stop runs";
}

// Hero and Rock have boxes one unit wide and stand three apart, which leaves a gap of two. Ghost
// lies right over Hero but is inactive, so a contact with it can only come from activating it.
const char* triggerScene = R"({ "objects": [
  { "name": "Hero", "tag": "Player", "position": [0, 0], "trigger": { "size": [1, 1] },
    "components": ["ProbeScript"] },
  { "name": "Rock", "tag": "Enemy", "position": [3, 0], "trigger": { "size": [1, 1] },
    "components": ["ProbeScript"] },
  { "name": "Ghost", "active": false, "position": [0, 0], "trigger": true, "components": ["ProbeScript"] }
] })";

// An event names the object that was touched first and the one that was told second, so each pair
// is counted in both orders.
TEST(Triggers, AContactIsDeliveredOnceToBothSidesWhenBoxesBeginToOverlap) {
    ProbeWorld world(triggerScene);
    world.frames(1);
    EXPECT_EQ(count("contact Rock Hero"), 0);
    world.get("Rock").position = {0.5, 0};
    // The boxes overlap through all three frames, yet one contact is expected: the start of an
    // overlap counts, not its duration.
    world.frames(3);
    EXPECT_EQ(count("contact Rock Hero"), 1) << "the player heard the rock once";
    EXPECT_EQ(count("contact Hero Rock"), 1) << "the rock heard the player once";
    EXPECT_EQ(count("contact Ghost Hero"), 0) << "an inactive box touches nothing";
    EXPECT_EQ(count("contact Hero Ghost"), 0);

    world.get("Rock").position = {3, 0};
    // This frame apart is needed. Moving Rock straight from one overlapping place to the other
    // would be one unbroken contact, and the count would stay at 1.
    world.frames(1);
    world.get("Rock").position = {0, 0.5};
    world.frames(1);
    EXPECT_EQ(count("contact Rock Hero"), 2) << "leaving and coming back is a new contact";
}

// Nothing moves here: activation alone has to start the overlap, and both sides hear of it.
TEST(Triggers, AnObjectThatBecomesActiveOverABoxTouchesIt) {
    ProbeWorld world(triggerScene);
    world.frames(1);
    world.get("Ghost").setActive(true);
    world.frames(1);
    EXPECT_EQ(count("contact Ghost Hero"), 1);
    EXPECT_EQ(count("contact Hero Ghost"), 1);
}

// An overlap that begins during a pause is not lost. Contacts wait while no steps run, and the
// first frame after the pause delivers this one, once.
TEST(Triggers, NoContactsWhilePaused) {
    ProbeWorld world(triggerScene);
    world.engine->setTimeScale(0);
    world.get("Rock").position = {0, 0};
    world.frames(5);
    EXPECT_EQ(count("contact Rock Hero"), 0);
    world.engine->setTimeScale(1);
    world.frames(1);
    EXPECT_EQ(count("contact Rock Hero"), 1);
}

TEST(HeldKeys, AreTrueInEveryFrameAndStepWhileHeld) {
    ProbeWorld world;
    world.hold(engine::Key::Up);
    int seen = 0;
    for (int i = 0; i < 5; ++i) {
        world.frames(1);
        seen += world.engine->keys().held(engine::Key::Up) ? 1 : 0;
    }
    world.release(engine::Key::Up);
    world.frames(1);
    EXPECT_EQ(seen, 5);
    EXPECT_FALSE(world.engine->keys().held(engine::Key::Up));
}

// A plain binding such as ProbeScript.Mark runs on Target, the first object with that component,
// while "@Other" picks the object by name. Inside is itself active and is shut off only by its
// inactive parent.
const char* buttonScene = R"({ "objects": [
  { "name": "Target", "components": ["ProbeScript"] },
  { "name": "Go", "button": { "onClick": ["ProbeScript.Mark", "ProbeScript.Free"] } },
  { "name": "Locked", "button": { "interactable": false, "onClick": ["ProbeScript.Mark"] } },
  { "name": "Panel", "active": false, "children": [
      { "name": "Inside", "button": { "onClick": ["ProbeScript.Mark"] } } ] },
  { "name": "Direct", "button": { "onClick": ["ProbeScript.Mark@Other"] } },
  { "name": "Other", "components": ["ProbeScript"] }
] })";

struct ButtonCase {
    const char* button;
    bool runs;
    // Null means that no mark may appear on either probe.
    const char* expectedEvent;
};

class ButtonTest : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(ButtonTest, PressRunsTheBindingsOnlyWhenActiveAndInteractable) {
    const ButtonCase& c = GetParam();
    ProbeWorld world(buttonScene);
    EXPECT_EQ(world.click(c.button), c.runs);
    if (c.expectedEvent != nullptr) {
        EXPECT_EQ(count(c.expectedEvent), 1);
    } else {
        // Adds up both probes, so a mark that reached the wrong object is noticed too.
        EXPECT_EQ(count("mark Target") + count("mark Other"), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Buttons, ButtonTest,
                         ::testing::Values(ButtonCase{"Go", true, "mark Target"},
                                           ButtonCase{"Locked", false, nullptr},
                                           ButtonCase{"Inside", false, nullptr},
                                           ButtonCase{"Direct", true, "mark Other"}));

// The scene has a button but no probe at all. Free still runs, while Mark has nothing to run on
// and call reports false.
TEST(Buttons, AnOperationThatNeedsNoInstanceRunsWithNoneInTheScene) {
    ProbeWorld world(
        R"({ "objects": [ { "name": "Go", "button": { "onClick": ["ProbeScript.Free"] } } ] })");
    EXPECT_TRUE(world.click("Go"));
    EXPECT_EQ(count("free"), 1);
    EXPECT_FALSE(world.call("ProbeScript", "Mark")) << "an instance operation needs an instance";
}

} // namespace
