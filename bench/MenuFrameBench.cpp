// The game-logic cost of one frame of the main menu and of the win screen, as the real
// scenes hold them: the menu saves the nine win counters every frame, and both scenes
// write their labels every frame. The store is a real file, so a save is a real one.
#include "engine/AudioOutput.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/SceneLoader.hpp"
#include "engine/ScriptedServices.hpp"
#include "engine/Settings.hpp"
#include "engine/Store.hpp"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

struct RealScenes {
    engine::Log log;
    engine::ContentCatalogue content = engine::ContentCatalogue::scan(HOVERBOARD_CONTENT_DIR);
    engine::SceneLibrary scenes = engine::SceneLibrary::load(HOVERBOARD_CONTENT_DIR, content);
    engine::Settings settings;
    std::string storePath = "/tmp/hoverboard-menu-bench.db";
    std::unique_ptr<engine::Store> store;
    engine::SilentAudio audio{{}};
    engine::ServiceQueue queue;
    engine::ScriptedServices services{queue};
    std::unique_ptr<engine::Engine> game;

    explicit RealScenes(int scene) {
        log.setEcho(false);
        std::remove(storePath.c_str());
        store = std::make_unique<engine::Store>(storePath, log);
        game = std::make_unique<engine::Engine>(engine::EngineParts{
            &scenes, &content, store.get(), &log, &audio, services.all(), &queue, &settings, 1});
        game->start(scene);
        for (int i = 0; i < 120; ++i) {
            game->frame(); // past the scene's start-up work
        }
    }
    ~RealScenes() {
        game.reset();
        store.reset();
        std::remove(storePath.c_str());
    }
};

void BM_MenuFrame(benchmark::State& state) {
    RealScenes world(1);
    for (auto _ : state) {
        world.game->frame();
    }
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

void BM_WinScreenFrame(benchmark::State& state) {
    RealScenes world(3);
    for (auto _ : state) {
        world.game->frame();
    }
}
BENCHMARK(BM_WinScreenFrame)->Unit(benchmark::kMicrosecond);

} // namespace
