// What following the focus costs after each frame on the main menu, the scene with the
// most buttons and panels stacked over each other.
#include "engine/EngineAssembly.hpp"
#include "engine/FocusRing.hpp"

#include <benchmark/benchmark.h>

namespace {

void BM_FocusRingFollowOnTheMenu(benchmark::State& state) {
    engine::AssembledEngine assembly(engine::ContentFolder::read(HOVERBOARD_CONTENT_DIR));
    engine::Engine& game = assembly.engine();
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
