#include "engine/FixedStepClock.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::FixedStepClock;

constexpr double step = 1.0 / 60.0;

struct PacingCase {
    const char* name;
    std::vector<double> elapsed; // real seconds between loop turns
    std::vector<int> updates;    // updates due at each turn
};

class FixedStepPacing : public testing::TestWithParam<PacingCase> {};

TEST_P(FixedStepPacing, TurnsRealTimeIntoWholeUpdates) {
    FixedStepClock clock(step, 5);
    std::vector<int> due;
    for (double seconds : GetParam().elapsed) {
        due.push_back(clock.advance(seconds));
    }
    EXPECT_EQ(due, GetParam().updates);
}

INSTANTIATE_TEST_SUITE_P(
    Displays, FixedStepPacing,
    testing::Values(
        PacingCase{"SixtyHertz", {step, step, step}, {1, 1, 1}},
        // A 60 Hz display whose frames arrive a little early or late still gets one update each.
        PacingCase{"SixtyHertzWithJitter",
                   {step * 0.97, step * 1.03, step * 0.98, step * 1.02},
                   {1, 1, 1, 1}},
        PacingCase{"ThirtyHertz", {2 * step, 2 * step}, {2, 2}},
        PacingCase{"HundredTwentyHertz", {step / 2, step / 2, step / 2, step / 2}, {0, 1, 0, 1}},
        PacingCase{"NoTimeOrBackwards", {0, -1, step}, {0, 0, 1}},
        // Four updates late is caught up; a stall of a second is dropped to one update.
        PacingCase{"ShortHitchCaughtUp", {4 * step, step}, {4, 1}},
        PacingCase{"StallDropped", {1.0, step, step}, {1, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FixedStepClock, LongRunsKeepTheRateWithoutDrift) {
    FixedStepClock clock(step, 5);
    int total = 0;
    for (int turn = 0; turn < 6000; ++turn) {
        total += clock.advance(0.007); // a 143 Hz display for 42 seconds
    }
    EXPECT_NEAR(total, 6000 * 0.007 / step, 1);
    EXPECT_EQ(clock.stallsDropped(), 0);
}

TEST(FixedStepClock, CountsDroppedStallsAndWaitsForTheNextStep) {
    FixedStepClock clock(step, 5);
    EXPECT_EQ(clock.advance(0.5), 1);
    EXPECT_EQ(clock.stallsDropped(), 1);
    EXPECT_NEAR(clock.untilNext(), step, 1e-12);
    clock.advance(step * 0.25);
    EXPECT_NEAR(clock.untilNext(), step * 0.75, 1e-12);
}

TEST(FixedStepClock, AnOwedUpdateRunsOnTheNextTurnThenThePaceResumes) {
    const std::vector<std::pair<std::vector<double>, std::vector<int>>> cases = {
        {{0, step, step}, {1, 1, 1}},                // the first turn of a loop: no time yet
        {{step * 0.4, step * 0.6, step}, {1, 0, 1}}, // counted afresh from the owed update
        {{2 * step, step}, {2, 1}},                  // time already due: nothing added
    };
    for (const auto& [elapsed, updates] : cases) {
        FixedStepClock clock(step, 5);
        clock.oweUpdateNow();
        std::vector<int> due;
        for (double seconds : elapsed) {
            due.push_back(clock.advance(seconds));
        }
        EXPECT_EQ(due, updates) << "first turn after " << elapsed[0] << " s";
    }
}

} // namespace
