// The cost of one frame when a scene has many live routines and pending delayed calls,
// as a long survival run does (its clock starts a routine every frame and stops none).
#include "engine/EngineAssembly.hpp"
#include "engine/Registry.hpp"
#include "engine/Scene.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace {

class ClockScript : public engine::Component {
  public:
    static inline long steps = 0;
    bool Count() {
        ++steps;
        return true;
    }
    int Counts(int count) {
        steps += count;
        return count;
    }
    // Schedules itself again, so the number of pending calls stays where it started.
    void Again() { invoke("Again", 1000 * engine::frameSeconds); }
};

} // namespace

REGISTER_COMPONENT(ClockScript) {
    c.routine("Count", 0.7, &ClockScript::Count);
    c.routine("CountTogether", 0.7, &ClockScript::Count, &ClockScript::Counts);
    c.operation("Again", &ClockScript::Again);
}

namespace {

struct BenchWorld {
    engine::AssembledEngine assembly{
        engine::ContentFolder::read(HOVERBOARD_CONTENT_DIR, engine::SceneFiles::none())};
    engine::Engine& game = assembly.engine();

    BenchWorld() {
        assembly.scenes().add(engine::SceneLibrary::parse(
            R"({ "objects": [ { "name": "Clock", "components": ["ClockScript"] } ] })", "bench", 2,
            ".", assembly.catalogue()));
        game.start(2);
    }
    engine::Component& clock() { return *game.scene().firstComponentOf("ClockScript"); }
};

void BM_FrameWithLiveRoutines(benchmark::State& state) {
    BenchWorld world;
    const auto routines = state.range(0);
    for (long i = 0; i < routines; ++i) {
        world.clock().startRoutine("Count");
        if (i % 100 == 0) {
            world.game.frame(); // spread the due times as a run does
        }
    }
    // 1,000 pending delayed calls, about one falling due (and rescheduled) per frame.
    for (int i = 0; i < 1000; ++i) {
        world.clock().invoke("Again", i * engine::frameSeconds);
    }
    for (auto _ : state) {
        world.game.frame();
    }
    state.counters["liveRoutines"] =
        static_cast<double>(world.game.scene().scheduler().liveRoutines());
    state.counters["pendingCalls"] =
        static_cast<double>(world.game.scene().scheduler().pendingCalls());
}
BENCHMARK(BM_FrameWithLiveRoutines)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

// Survival left paused for hours: a routine started every paused frame, all at the same
// game time, then play resumed. The worst frame is the one where they all fall due.
void BM_FrameAfterALongPause(benchmark::State& state) {
    BenchWorld world;
    const auto started = state.range(0);
    const char* routine = state.range(1) != 0 ? "CountTogether" : "Count";
    world.game.setTimeScale(0);
    for (long i = 0; i < started; ++i) {
        world.clock().startRoutine(routine);
    }
    world.game.setTimeScale(1);
    double worst = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        world.game.frame();
        const std::chrono::duration<double, std::micro> took =
            std::chrono::steady_clock::now() - begin;
        worst = std::max(worst, took.count());
    }
    state.counters["liveRoutines"] =
        static_cast<double>(world.game.scene().scheduler().liveRoutines());
    state.counters["worstFrameMicroseconds"] = worst;
}
// 12 hours of paused frames at 60 a second; stepped one by one (0) or together (1).
BENCHMARK(BM_FrameAfterALongPause)
    ->Args({12 * 3600 * 60, 0})
    ->Args({12 * 3600 * 60, 1})
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);

} // namespace
