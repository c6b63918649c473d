// Routine instances started at the same game time step together, and behave as the same
// number of separate instances would: each steps once a period, each can end, a stop ends
// them all.
#include "engine/Component.hpp"
#include "engine/Registry.hpp"
#include "engine/Scheduler.hpp"

#include <gtest/gtest.h>

namespace {

struct Counter : engine::Component {};

struct Steps {
    long single = 0;
    long grouped = 0;
    int endAfter = -1; // total steps after which every further step ends its instance
};

engine::RoutineInfo routine(Steps& steps, bool withGroupStep) {
    engine::RoutineInfo info{"Tick",
                             0.5,
                             [&steps](engine::Component&) {
                                 ++steps.single;
                                 return steps.endAfter < 0 || steps.single <= steps.endAfter;
                             },
                             {}};
    if (withGroupStep) {
        info.stepGroup = [&steps](engine::Component&, int count) {
            steps.grouped += count;
            return count;
        };
    }
    return info;
}

class SchedulerGroup : public testing::TestWithParam<bool> {};

TEST_P(SchedulerGroup, MillionsStartedWhilePausedStepOncePerPeriodEach) {
    Steps steps;
    const engine::RoutineInfo info = routine(steps, GetParam());
    Counter component;
    engine::Scheduler scheduler;
    constexpr int started = 1'000'000;
    for (int i = 0; i < started; ++i) {
        scheduler.startRoutine(component, info, 0); // game time stands still
    }
    EXPECT_EQ(scheduler.liveRoutines(), static_cast<std::size_t>(started));
    scheduler.runDue(0.49);
    EXPECT_EQ(steps.single + steps.grouped, 0);
    scheduler.runDue(0.5);
    EXPECT_EQ(steps.single + steps.grouped, started);
    scheduler.runDue(1.0);
    EXPECT_EQ(steps.single + steps.grouped, 2L * started);
    EXPECT_EQ(scheduler.liveRoutines(), static_cast<std::size_t>(started));
    scheduler.stopRoutine(component, 0);
    scheduler.runDue(5.0);
    EXPECT_EQ(steps.single + steps.grouped, 2L * started);
    EXPECT_EQ(scheduler.liveRoutines(), 0u);
}

INSTANTIATE_TEST_SUITE_P(StepGroup, SchedulerGroup, testing::Bool());

TEST(SchedulerGroupEnding, InstancesThatEndLeaveTheOthersRunning) {
    Steps steps;
    steps.endAfter = 3;
    const engine::RoutineInfo info = routine(steps, false);
    Counter component;
    engine::Scheduler scheduler;
    for (int i = 0; i < 10; ++i) {
        scheduler.startRoutine(component, info, 0);
    }
    scheduler.runDue(0.5); // the first three go on, the other seven end
    EXPECT_EQ(steps.single, 10);
    EXPECT_EQ(scheduler.liveRoutines(), 3u);
    scheduler.runDue(1.0);
    EXPECT_EQ(steps.single, 13);
    EXPECT_EQ(scheduler.liveRoutines(), 0u);
}

} // namespace
