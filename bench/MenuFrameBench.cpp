// The game-logic cost of one frame of the main menu and of the win screen, as the real
// scenes hold them: the menu saves the nine win counters every frame, and both scenes
// write their labels every frame. The store is a real file, so a save is a real one.
#include "engine/EngineAssembly.hpp"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

const std::string storePath = "/tmp/hoverboard-menu-bench.db";

// Removes the bench's store file before the store opens it, and once the store has closed.
struct FreshStoreFile {
    FreshStoreFile() { std::remove(storePath.c_str()); }
    ~FreshStoreFile() { std::remove(storePath.c_str()); }
};

struct RealScenes {
    FreshStoreFile storeFile;
    engine::AssembledEngine assembly{engine::ContentFolder::read(HOVERBOARD_CONTENT_DIR),
                                     {.storePath = storePath}};
    engine::Engine& game = assembly.engine();

    explicit RealScenes(int scene) {
        game.start(scene);
        for (int i = 0; i < 120; ++i) {
            game.frame(); // past the scene's start-up work
        }
    }
};

void BM_MenuFrame(benchmark::State& state) {
    RealScenes world(1);
    for (auto _ : state) {
        world.game.frame();
    }
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

void BM_WinScreenFrame(benchmark::State& state) {
    RealScenes world(3);
    for (auto _ : state) {
        world.game.frame();
    }
}
BENCHMARK(BM_WinScreenFrame)->Unit(benchmark::kMicrosecond);

} // namespace
