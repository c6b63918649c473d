// The music loop and the costume-change overlay.
#include "RunWorld.hpp"

#include "game/player/LowSoundScript.hpp"

#include <gtest/gtest.h>

using engine::Key;
using playertest::RunWorld;

namespace {

// The frames (from the start) at which the track was started.
std::vector<long> trackStarts(const RunWorld& world) {
    std::vector<long> frames;
    // The records hold every clip played, jumps and shots included, so the track is picked out by
    // its name. Frames come back in the order the starts were recorded.
    for (const auto& record : world.engine->sounds().records()) {
        if (record.clip == "SoundTrackJ") {
            frames.push_back(record.frame);
        }
    }
    return frames;
}

// The run of 135 s takes in the marks at 67 s and 134 s but not the one at 201 s, hence three
// starts. At 60 frames a second the marks lie at frames 4020 and 8040, with one frame of leeway
// for rounding.
TEST(Music, StartsAtCreationAndAgainEvery67SecondsOfGameTime) {
    RunWorld world;
    world.startRun();
    world.seconds(67 * 2 + 1);
    const std::vector<long> starts = trackStarts(world);
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[0], 0) << "at creation";
    EXPECT_NEAR(starts[1], 67 * 60, 1);
    EXPECT_NEAR(starts[2], 134 * 60, 1);
    EXPECT_EQ(world.engine->sounds().records()[0].source, "GameControl");
}

// The setting comes on at 30 s, yet at 66 s there is still no start; the one at 67 s is found at
// 68 s. Turning the setting on does not itself start the track, it only lets the next mark play.
TEST(Music, StaysSilentWhileTheSettingIsOffAndWaitsForTheNextMarkWhenItComesOn) {
    RunWorld world;
    world.startRun({{"MusicText", "0"}});
    world.seconds(30);
    world.get("MusicText").setText("1");
    world.seconds(36);
    EXPECT_TRUE(trackStarts(world).empty()) << "nothing until the 67 s mark";
    world.seconds(2);
    EXPECT_EQ(trackStarts(world).size(), 1u);
}

// Without the 20 s of pause the run has reached 10 + 56.5 = 66.5 s, just before the mark, and one
// second later 67.5 s, just past it. The single start counted first is the one at creation.
TEST(Music, APauseDelaysTheNextStartByItsLength) {
    RunWorld world;
    world.startRun();
    world.seconds(10);
    ASSERT_TRUE(world.click("PauseButton"));
    world.seconds(20);
    ASSERT_TRUE(world.click("ResumeButton"));
    world.seconds(56.5);
    EXPECT_EQ(trackStarts(world).size(), 1u);
    world.seconds(1);
    EXPECT_EQ(trackStarts(world).size(), 2u);
    EXPECT_EQ(world.component<game::LowSoundScript>("GameControl").Counting, 0)
        << "back to 0 in the frame after the mark";
}

// PlayMusic both resumes the paused source and plays "Jump" as its click sound. That click follows
// the music setting, so with "0" in MusicText the second call must be silent.
TEST(Music, PlayAndPauseOperationsDriveTheSource) {
    RunWorld world;
    world.startRun();
    world.frames(1);
    world.call("LowSoundScript", "PauseMusic");
    EXPECT_TRUE(world.get("GameControl").audio->isPaused());
    world.mark();
    world.call("LowSoundScript", "PlayMusic");
    EXPECT_FALSE(world.get("GameControl").audio->isPaused());
    EXPECT_EQ(world.playedSinceMark(), std::vector<std::string>{"Jump"});
    world.get("MusicText").setText("0");
    world.mark();
    world.call("LowSoundScript", "PlayMusic");
    EXPECT_TRUE(world.playedSinceMark().empty());
}

// Alpha of the overlay: 0 is clear and 1 hides the scene behind it. Only these two end values are
// expected, so the tests compare exactly.
double overlay(const RunWorld& world) {
    return world.get("Transition").color.a;
}

TEST(Transition, ClearAtCreationAndOpaqueForASecondAfterACall) {
    RunWorld world;
    world.startRun();
    EXPECT_EQ(overlay(world), 0);
    world.frames(1);
    world.call("TransitionScript", "TransitOn");
    EXPECT_EQ(overlay(world), 1);
    world.seconds(0.95);
    EXPECT_EQ(overlay(world), 1);
    world.seconds(0.1);
    EXPECT_EQ(overlay(world), 0);
}

// Every held frame makes the overlay opaque and queues an end one second later, so the first end
// falls 1 s after the press. Holding for 0.3 s leaves 0.7 s to wait and 0.6 s leaves 0.4 s. Past
// one second an end is already due in every frame, and only the held key keeps the overlay opaque,
// so nothing is left to wait.
struct HoldCase {
    double heldSeconds;
    double clearAfterRelease; // seconds until the first pending end
};

class TransitionHold : public ::testing::TestWithParam<HoldCase> {};

TEST_P(TransitionHold, ClearsWithTheFirstPendingEndAfterTheRelease) {
    RunWorld world;
    world.startRun();
    world.frames(1);
    world.hold(Key::Left);
    world.seconds(GetParam().heldSeconds);
    world.release(Key::Left);
    const double clear = GetParam().clearAfterRelease;
    // An exact comparison is fine here, as the value is a literal from the table and is never
    // calculated.
    if (clear == 0) {
        EXPECT_EQ(overlay(world), 1) << "opaque while held, the last held frame included";
        world.frames(1);
        EXPECT_EQ(overlay(world), 0) << "the first pending end is due at once";
        return;
    }
    EXPECT_EQ(overlay(world), 1);
    // Looks 0.05 s to each side of the expected end: for a wait of 0.7 s, opaque at 0.65 s and
    // clear at 0.75 s. The ends queued by later held frames find the overlay clear already.
    world.seconds(clear - 0.05);
    EXPECT_EQ(overlay(world), 1);
    world.seconds(0.1);
    EXPECT_EQ(overlay(world), 0);
}

INSTANTIATE_TEST_SUITE_P(Holds, TransitionHold,
                         ::testing::Values(HoldCase{0.3, 0.7}, HoldCase{0.6, 0.4},
                                           HoldCase{1.5, 0.0}, HoldCase{4.0, 0.0}),
                         [](const auto& info) {
                             // Whole milliseconds, as in "Held300ms", because a decimal point is
                             // not allowed in a GoogleTest name.
                             return std::string(
                                 "Held" +
                                 std::to_string(static_cast<int>(info.param.heldSeconds * 1000)) +
                                 "ms");
                         });

} // namespace
