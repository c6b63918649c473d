// The game-logic cost of one frame of the play scene: at the start of a level, and after
// 30 minutes of survival, when the mode clock has started one routine every frame and
// stopped none (about 108,000 live routines). Budget: under 5% of a 16.7 ms frame.
#include "engine/AudioOutput.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/Registry.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneLoader.hpp"
#include "engine/ScriptedServices.hpp"
#include "engine/Settings.hpp"
#include "engine/Store.hpp"
#include "game/progress/ControlLevelsScript.hpp"
#include "game/progress/LevelAssignScript.hpp"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

const std::string contentDir = HOVERBOARD_CONTENT_DIR;

struct PlayWorld {
    engine::Log log;
    engine::ContentCatalogue content = engine::ContentCatalogue::scan(contentDir);
    engine::SceneLibrary scenes;
    engine::Settings settings;
    engine::Store store{":memory:", log};
    engine::SilentAudio audio{{content.clips.begin(), content.clips.end()}};
    engine::ServiceQueue queue;
    engine::ScriptedServices services{queue};
    std::unique_ptr<engine::Engine> game;

    // The play scene as the menu's level buttons leave it, with the level and world chosen.
    PlayWorld(const std::string& level, const std::string& world) {
        log.setEcho(false);
        engine::Registry::instance().resetAllStatics();
        game::ControlLevelsScript::LevelWhich = level;
        game::LevelAssignScript::LevelString = world;
        // Only the play scene: its requests for the win and game-over scenes change
        // nothing, so the run goes on as a player's who never loses.
        scenes.add(engine::SceneLibrary::loadFile(contentDir + "/scenes/2-play.json", 2, content));
        game = std::make_unique<engine::Engine>(engine::EngineParts{
            &scenes, &content, &store, &log, &audio, services.all(), &queue, &settings, 1});
        game->start(2);
    }
    void frames(long count) {
        for (long i = 0; i < count; ++i) {
            game->frame();
            game->sounds().clearRecords(); // a long run must not measure its own recording
        }
    }
};

void report(benchmark::State& state, PlayWorld& world) {
    const auto& scheduler = world.game->scene().scheduler();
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
