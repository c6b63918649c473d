// The game-logic cost of one frame of the play scene: at the start of a level, and after
// 30 minutes of survival, when the mode clock has started one routine every frame and
// stopped none (about 108,000 live routines). Budget: under 5% of a 16.7 ms frame.
#include "engine/EngineAssembly.hpp"
#include "engine/Registry.hpp"
#include "engine/Scene.hpp"
#include "game/progress/ControlLevelsScript.hpp"
#include "game/progress/LevelAssignScript.hpp"

#include <benchmark/benchmark.h>

#include <string>

namespace {

struct PlayWorld {
    // Only the play scene: its requests for the win and game-over scenes change nothing,
    // so the run goes on as a player's who never loses.
    engine::AssembledEngine assembly{engine::ContentFolder::read(
        HOVERBOARD_CONTENT_DIR, engine::SceneFiles::only({"2-play.json"}))};
    engine::Engine& game = assembly.engine();

    // The play scene as the menu's level buttons leave it, with the level and world chosen.
    PlayWorld(const std::string& level, const std::string& world) {
        engine::Registry::instance().resetAllStatics();
        game::ControlLevelsScript::LevelWhich = level;
        game::LevelAssignScript::LevelString = world;
        game.start(2);
    }
    void frames(long count) {
        for (long i = 0; i < count; ++i) {
            game.frame();
            game.sounds().clearRecords(); // a long run must not measure its own recording
        }
    }
};

void report(benchmark::State& state, PlayWorld& world) {
    const auto& scheduler = world.game.scene().scheduler();
    state.counters["liveRoutines"] = static_cast<double>(scheduler.liveRoutines());
    state.counters["pendingCalls"] = static_cast<double>(scheduler.pendingCalls());
}

void BM_PlayFrameAtTheStartOfALevel(benchmark::State& state) {
    PlayWorld world("Lab1", "lab");
    world.frames(60);
    for (auto _ : state) {
        world.frames(1);
    }
    report(state, world);
}
BENCHMARK(BM_PlayFrameAtTheStartOfALevel)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// 30 minutes at 60 frames a second. The world is built anew for every run, however long
// that takes: a world kept across runs would hold statics that a later world resets,
// and would grow with every repetition.
void BM_PlayFrameAfterThirtyMinutesOfSurvival(benchmark::State& state) {
    PlayWorld world("Survival", "survive");
    world.frames(30L * 60 * 60);
    for (auto _ : state) {
        world.frames(1);
    }
    report(state, world);
}
BENCHMARK(BM_PlayFrameAfterThirtyMinutesOfSurvival)
    ->Iterations(3000)
    ->Unit(benchmark::kMicrosecond);

} // namespace
