// What following the focus costs after each frame on the main menu, the scene with the
// most buttons and panels stacked over each other.
#include "engine/AudioOutput.hpp"
#include "engine/Engine.hpp"
#include "engine/FocusRing.hpp"
#include "engine/Log.hpp"
#include "engine/SceneLoader.hpp"
#include "engine/ScriptedServices.hpp"
#include "engine/Settings.hpp"
#include "engine/Store.hpp"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_FocusRingFollowOnTheMenu(benchmark::State& state) {
    engine::Log log;
    log.setEcho(false);
    engine::ContentCatalogue content = engine::ContentCatalogue::scan(HOVERBOARD_CONTENT_DIR);
    engine::SceneLibrary scenes = engine::SceneLibrary::load(HOVERBOARD_CONTENT_DIR, content);
    engine::Settings settings;
    engine::Store store(":memory:", log);
    engine::SilentAudio audio{{}};
    engine::ServiceQueue queue;
    engine::ScriptedServices services{queue};
    engine::Engine game(engine::EngineParts{&scenes, &content, &store, &log, &audio, services.all(),
                                            &queue, &settings, 1});
    game.start(1);
    for (int i = 0; i < 120; ++i) {
        game.frame();
    }
    engine::FocusRing ring;
    for (auto _ : state) {
        ring.follow(game, true);
        benchmark::DoNotOptimize(ring.visible());
    }
    state.counters["buttons"] = static_cast<double>(engine::focusableButtons(game).size());
}
BENCHMARK(BM_FocusRingFollowOnTheMenu)->Unit(benchmark::kMicrosecond);

} // namespace
