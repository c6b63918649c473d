// What checking a run costs: a survival run of 30 s, 5 min, 1 h, 5 h and a day of play
// (the longest a board takes), recorded as
// the game records it (keys tapped as a player would: fire every 33 frames, a jump every
// 90), then played again from its replay on an engine of its own, as `--verify` does.
// Only the play scene is loaded, so the rider never loses and the run lasts as long as
// asked. Reported: checks per second on one core, the check's CPU time against the run's
// own length, the replay's size, and the process's peak memory so far (a check runs
// under the board server's memory limit, 1 GiB by default). The process start of a real check
// (content read, scenes built) comes on top: about 25 ms, see docs/boards.md.
#include "engine/EngineAssembly.hpp"
#include "engine/Registry.hpp"
#include "engine/ReplayPlayer.hpp"
#include "engine/RunRecorder.hpp"
#include "game/progress/ControlLevelsScript.hpp"
#include "game/progress/LevelAssignScript.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <map>
#include <sys/resource.h>

namespace {

engine::ContentFolder playSceneOnly() {
    return engine::ContentFolder::read(HOVERBOARD_CONTENT_DIR,
                                       engine::SceneFiles::only({"2-play.json"}));
}

engine::Json noOutcome(engine::Engine&, int reached) {
    return engine::Json(engine::Json::Object{{"scene", engine::Json(reached)}});
}

// A survival run of `frames`, recorded.
engine::Replay recordSurvival(long frames) {
    engine::Registry::instance().resetAllStatics();
    game::ControlLevelsScript::LevelWhich = "Survival";
    game::LevelAssignScript::LevelString = "survive";
    engine::AssembledEngine assembly(playSceneOnly());
    engine::Engine& game = assembly.engine();
    engine::Replay kept;
    engine::RunRecorder recorder({.runScenes = {2},
                                  .gameVersion = "bench",
                                  .contentHash = "",
                                  .outcome = noOutcome,
                                  .finished = [&](engine::Replay&& replay) { kept = replay; }});
    game.setWatcher(&recorder);
    game.start(2);
    for (long frame = 0; frame < frames; ++frame) {
        game.keys().set(engine::Key::Right, frame % 33 == 0);
        game.keys().set(engine::Key::Up, frame % 90 == 45);
        game.frame();
        game.sounds().clearRecords();
    }
    recorder.finishNow(game);
    game.setWatcher(nullptr);
    return kept;
}

const engine::Replay& survivalOf(long seconds) {
    static std::map<long, engine::Replay> made;
    auto found = made.find(seconds);
    if (found == made.end()) {
        found = made.emplace(seconds, recordSurvival(seconds * 60)).first;
    }
    return found->second;
}

double cpuSeconds() {
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

void BM_CheckASurvivalRun(benchmark::State& state) {
    const long seconds = state.range(0);
    const engine::Replay& replay = survivalOf(seconds);
    double cpu = 0;
    bool matched = true;
    for (auto _ : state) {
        const double start = cpuSeconds();
        engine::AssembledEngine assembly(playSceneOnly());
        engine::ReplayPlayer player(assembly.engine(), replay, noOutcome);
        player.begin();
        while (player.step()) {
            assembly.engine().sounds().clearRecords();
        }
        matched = matched && player.outcome().dump() == replay.outcome.dump();
        cpu += cpuSeconds() - start;
    }
    const double perCheck = cpu / static_cast<double>(state.iterations());
    state.counters["checksPerSecondPerCore"] = 1.0 / perCheck;
    state.counters["checkCpuPerRunSecond"] = perCheck / static_cast<double>(seconds);
    state.counters["replayBytes"] = static_cast<double>(replay.write().size());
    state.counters["matched"] = matched ? 1 : 0;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peakMemoryMiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_CheckASurvivalRun)->Arg(30)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_CheckASurvivalRun)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CheckASurvivalRun)->Arg(3600)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CheckASurvivalRun)->Arg(5 * 3600)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CheckASurvivalRun)->Arg(24 * 3600)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
