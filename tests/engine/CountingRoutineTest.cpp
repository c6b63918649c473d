// A counting routine started every frame steps exactly as the same routine kept instance
// by instance does: in every frame the same number of steps, and the same number live.
// The game clock is summed frame by frame in double precision and each instance's due
// time is its last one plus the period, so over a long run an instance falls due a frame
// early or late against the ideal grid; the cases start at large game times, where that
// drift passes the due tolerance within a few thousand frames, and across powers of two,
// where the spacing of due times doubles.
#include "engine/Component.hpp"
#include "engine/CountingRoutineQueue.hpp"
#include "engine/Registry.hpp"
#include "engine/Scheduler.hpp"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct Clock : engine::Component {};

engine::RoutineInfo countingRoutine(long& steps, double period, bool counting) {
    engine::RoutineInfo info;
    info.name = "Count";
    info.period = period;
    info.step = [&steps](engine::Component&) {
        ++steps;
        return true;
    };
    info.stepGroup = [&steps](engine::Component&, int count) {
        steps += count;
        return count;
    };
    info.counting = counting;
    return info;
}

struct ClockRun {
    const char* name;
    double period;
    double startTime; // game time when the scene starts
    int frames;
    int pauseEvery; // 0: never; else this many frames played, then `pauseFrames` paused
    int pauseFrames;
    int stopAtFrame; // -1: never; else the routine is stopped there and started again later
};

const ClockRun runs[] = {
    {"survival from the menu", 0.7, 4.85, 20000, 0, 0, -1},
    {"survival with pauses", 0.7, 12.3, 12000, 900, 240, -1},
    {"survival at a large game time", 0.7, 1.0e6 + 0.37, 20000, 0, 0, -1},
    {"survival at a larger game time", 0.7, 4.0e6 + 0.11, 12000, 0, 0, -1},
    {"survival across 65536 s", 0.7, 65536.0 - 40.0, 6000, 0, 0, -1},
    {"survival across 4194304 s", 0.7, 4194304.0 - 30.0, 6000, 0, 0, -1},
    {"survival stopped and started again", 0.7, 1.0e6 + 0.5, 6000, 0, 0, 2500},
    {"duel from the menu", 0.07, 3.1, 5000, 0, 0, -1},
    {"duel at a large game time", 0.07, 1.0e6 + 0.2, 5000, 700, 60, -1},
};

void PrintTo(const ClockRun& run, std::ostream* out) {
    *out << run.name;
}

class CountingRoutine : public testing::TestWithParam<ClockRun> {};

TEST_P(CountingRoutine, StepsAsTheInstancesKeptOneByOneDo) {
    const ClockRun& run = GetParam();
    long countedSteps = 0;
    long keptSteps = 0;
    const engine::RoutineInfo counted = countingRoutine(countedSteps, run.period, true);
    const engine::RoutineInfo kept = countingRoutine(keptSteps, run.period, false);
    Clock countedOwner;
    Clock keptOwner;
    engine::Scheduler countedScheduler;
    engine::Scheduler keptScheduler;

    double now = run.startTime;
    countedScheduler.setNow(now);
    keptScheduler.setNow(now);
    countedScheduler.startRoutine(countedOwner, counted, 0);
    keptScheduler.startRoutine(keptOwner, kept, 0);
    bool stopped = false;
    for (int frame = 1; frame <= run.frames; ++frame) {
        const bool paused =
            run.pauseEvery > 0 && frame % (run.pauseEvery + run.pauseFrames) >= run.pauseEvery;
        // As the engine does: time moves first, then the due steps, then the frame's start.
        const double step = paused ? 0.0 : 1.0 / 60.0;
        now += step;
        countedScheduler.setNow(now);
        keptScheduler.setNow(now);
        if (step > 0) {
            countedScheduler.runDue(now);
            keptScheduler.runDue(now);
        }
        ASSERT_EQ(countedSteps, keptSteps) << run.name << ", frame " << frame;
        if (frame == run.stopAtFrame) {
            countedScheduler.stopRoutine(countedOwner, 0);
            keptScheduler.stopRoutine(keptOwner, 0);
            stopped = true;
        }
        if (stopped && frame == run.stopAtFrame + 100) {
            stopped = false;
        }
        if (!stopped) {
            countedScheduler.startRoutine(countedOwner, counted, 0);
            keptScheduler.startRoutine(keptOwner, kept, 0);
        }
        ASSERT_EQ(countedScheduler.liveRoutines(), keptScheduler.liveRoutines())
            << run.name << ", frame " << frame;
    }
    EXPECT_GT(countedSteps, 0);
}

INSTANTIATE_TEST_SUITE_P(Runs, CountingRoutine, testing::ValuesIn(runs));

// The cheap form is the one in use once a run is under way, also across a power of two;
// else the test above would compare the slow form with itself.
TEST(CountingRoutineQueue, CountsOnItsCircleOnceARunIsUnderWay) {
    struct Case {
        double startTime;
        int frames;
    };
    for (const Case& c : {Case{4.85, 3000}, Case{65536.0 - 5.0, 3000}, Case{1.0e6, 3000}}) {
        engine::CountingRoutineQueue queue(0.7);
        double now = c.startTime;
        int onCircle = 0;
        for (int frame = 1; frame <= c.frames; ++frame) {
            now += 1.0 / 60.0;
            queue.stepDue(now + 1e-7);
            queue.start(now + 0.7, 1);
            onCircle += queue.onCircle() ? 1 : 0;
        }
        EXPECT_GT(onCircle, c.frames * 9 / 10) << "from " << c.startTime << " s";
        EXPECT_TRUE(queue.onCircle()) << "from " << c.startTime << " s";
    }
}

} // namespace
