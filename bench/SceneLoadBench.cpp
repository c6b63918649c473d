// Reading and checking every scene file at start-up, includes and their values filled in.
// The content folder is HOVERBOARD_CONTENT_DIR from the environment when set (to compare
// two versions of the scene files), else the source tree's.
#include "engine/SceneLoader.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

std::string contentDir() {
    const char* chosen = std::getenv("HOVERBOARD_CONTENT_DIR");
    return chosen != nullptr ? chosen : HOVERBOARD_CONTENT_DIR;
}

void ReadEverySceneFile(benchmark::State& state) {
    const std::string folder = contentDir();
    const engine::ContentCatalogue content = engine::ContentCatalogue::scan(folder);
    for (auto _ : state) {
        engine::SceneLibrary scenes = engine::SceneLibrary::load(folder, content);
        benchmark::DoNotOptimize(scenes);
    }
}
BENCHMARK(ReadEverySceneFile)->Unit(benchmark::kMillisecond);

} // namespace
