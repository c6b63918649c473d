// Trigger contacts: the step's search for overlapping boxes, with boxes laid out as a
// level lays them (a long row, each box near a few neighbours, some moving through
// others), from 10 to 1,000 boxes; and in rows, columns and at random from 100 to 10,000.
// The cost should grow about as n log n: ten times the boxes, about thirteen times the time.
#include "engine/BroadPhase.hpp"
#include "engine/EngineAssembly.hpp"
#include "engine/Scene.hpp"

#include <benchmark/benchmark.h>

#include <random>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Box i sits 0.8 apart along x, so each overlaps its neighbours, and on one of three
// lanes in y; every box is the same size as a player's.
engine::Box boxInRow(int i, double shift) {
    return engine::Box{{i * 0.8 + shift, (i % 3) * 0.6}, {1.0, 1.0}};
}

void BM_BroadPhase(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<engine::Box> boxes;
    for (int i = 0; i < count; ++i) {
        boxes.push_back(boxInRow(i, 0));
    }
    engine::BroadPhase broadPhase;
    std::size_t pairs = 0;
    for (auto _ : state) {
        pairs = broadPhase.overlapping(boxes).size();
        benchmark::DoNotOptimize(pairs);
    }
    state.counters["pairs"] = static_cast<double>(pairs);
}
BENCHMARK(BM_BroadPhase)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Two lines of boxes far apart, none overlapping: along the lines, every box of a line is
// open at once for a sweep on the other axis.
std::vector<engine::Box> twoLines(int count, bool columns) {
    std::vector<engine::Box> boxes;
    for (int i = 0; i < count; ++i) {
        const double along = (i / 2) * 1.5;
        const double across = (i % 2) * 1e6;
        boxes.push_back(
            {columns ? engine::Vec2{across, along} : engine::Vec2{along, across}, {1.0, 1.0}});
    }
    return boxes;
}

// Player-sized boxes scattered over a square that holds them at about one neighbour each.
std::vector<engine::Box> scattered(int count) {
    std::mt19937 random(3);
    std::uniform_real_distribution<double> place(0, std::sqrt(count) * 1.4);
    std::vector<engine::Box> boxes;
    for (int i = 0; i < count; ++i) {
        boxes.push_back({{place(random), place(random)}, {1.0, 1.0}});
    }
    return boxes;
}

void measureLayout(benchmark::State& state, const std::vector<engine::Box>& boxes) {
    engine::BroadPhase broadPhase;
    std::size_t pairs = 0;
    for (auto _ : state) {
        pairs = broadPhase.overlapping(boxes).size();
        benchmark::DoNotOptimize(pairs);
    }
    state.counters["pairs"] = static_cast<double>(pairs);
    state.SetComplexityN(state.range(0));
}

void BM_BroadPhaseColumns(benchmark::State& state) {
    measureLayout(state, twoLines(static_cast<int>(state.range(0)), true));
}
void BM_BroadPhaseRows(benchmark::State& state) {
    measureLayout(state, twoLines(static_cast<int>(state.range(0)), false));
}
void BM_BroadPhaseScattered(benchmark::State& state) {
    measureLayout(state, scattered(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_BroadPhaseColumns)
    ->RangeMultiplier(10)
    ->Range(100, 10'000)
    ->Complexity(benchmark::oNLogN)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BroadPhaseRows)
    ->RangeMultiplier(10)
    ->Range(100, 10'000)
    ->Complexity(benchmark::oNLogN)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BroadPhaseScattered)
    ->RangeMultiplier(10)
    ->Range(100, 10'000)
    ->Complexity(benchmark::oNLogN)
    ->Unit(benchmark::kMicrosecond);

// The same row as trigger objects of a scene, through whole frames; every third box
// moves each frame, so contacts begin and end as they do in play.
struct TriggerWorld {
    engine::AssembledEngine assembly{
        engine::ContentFolder::read(HOVERBOARD_CONTENT_DIR, engine::SceneFiles::none())};
    engine::Engine& game = assembly.engine();
    std::vector<engine::Object*> boxes;

    explicit TriggerWorld(int count) {
        std::string json = R"({ "objects": [)";
        for (int i = 0; i < count; ++i) {
            engine::Box box = boxInRow(i, 0);
            json += i > 0 ? R"(,{ "name": "Box)" : R"({ "name": "Box)";
            json += std::to_string(i) + R"(", "position": [)" + std::to_string(box.center.x) +
                    ", " + std::to_string(box.center.y) + R"(], "trigger": { "size": [1, 1] } })";
        }
        json += "] }";
        assembly.scenes().add(
            engine::SceneLibrary::parse(json, "contacts bench", 2, ".", assembly.catalogue()));
        game.start(2);
        for (const auto& object : game.scene().objects()) {
            boxes.push_back(object.get());
        }
    }
};

void BM_FrameWithTriggerBoxes(benchmark::State& state) {
    TriggerWorld world(static_cast<int>(state.range(0)));
    long frame = 0;
    for (auto _ : state) {
        double shift = (frame++ % 4) * 0.3;
        for (std::size_t i = 0; i < world.boxes.size(); i += 3) {
            world.boxes[i]->position.x = boxInRow(static_cast<int>(i), shift).center.x;
        }
        world.game.frame();
    }
}
BENCHMARK(BM_FrameWithTriggerBoxes)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
