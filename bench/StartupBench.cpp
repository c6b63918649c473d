// Start-up to the first presented menu frame, against a bare SDL program that opens a
// window and presents once, measured in the same run. Run under a display (xvfb-run -a)
// or with SDL_VIDEODRIVER=offscreen. Closing down is left out of both timings.
#include "engine/AudioOutput.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneLoader.hpp"
#include "engine/ScriptedServices.hpp"
#include "engine/Settings.hpp"
#include "engine/Store.hpp"
#include "engine/desktop/Desktop.hpp"
#include "engine/desktop/SdlRenderer.hpp"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

constexpr int menuScene = 1;

void BareSdlWindowPresentedOnce(benchmark::State& state) {
    for (auto _ : state) {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            state.SkipWithError("no display");
            return;
        }
        SDL_Window* window =
            SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE);
        SDL_SetRenderDrawColor(renderer, 18, 20, 34, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        state.PauseTiming();
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
        SDL_Quit();
        state.ResumeTiming();
    }
}
BENCHMARK(BareSdlWindowPresentedOnce)->Unit(benchmark::kMillisecond)->Iterations(10);

// Everything the program holds once its first menu picture is on screen.
struct StartedGame {
    engine::Log log;
    engine::Settings settings;
    engine::ContentCatalogue content;
    engine::SceneLibrary scenes;
    std::unique_ptr<engine::desktop::Desktop> desktop;
    std::unique_ptr<engine::Store> store;
    engine::ServiceQueue queue;
    std::unique_ptr<engine::ScriptedServices> services;
    std::unique_ptr<engine::Engine> game;

    bool start(const std::string& contentDir, const std::string& pixelCache, std::string& error) {
        log.setEcho(false);
        settings.mergeFile(contentDir + "/settings.toml");
        content = engine::ContentCatalogue::scan(contentDir);
        scenes = engine::SceneLibrary::load(contentDir, content);
        std::vector<std::string> problems;
        auto options =
            engine::desktop::DesktopOptions::fromSettings(settings, contentDir, "", problems);
        options.window.vsync = false; // the present must not wait for the display's next frame
        options.pixelCacheFolder = pixelCache;
        desktop = engine::desktop::Desktop::open(std::move(options), log, error);
        if (!desktop) {
            return false;
        }
        store = std::make_unique<engine::Store>(":memory:", log);
        services = std::make_unique<engine::ScriptedServices>(queue);
        engine::EngineParts parts{&scenes,         &content, store.get(), &log, &desktop->audio(),
                                  services->all(), &queue,   &settings,   1};
        game = std::make_unique<engine::Engine>(parts);
        game->start(menuScene);
        game->frame();
        desktop->renderer().draw(game->scene(), {});
        desktop->renderer().present();
        return true;
    }
};

// `warm`: a first start, not timed, has filled a pixel cache of the run's own.
void startToFirstMenuFrame(benchmark::State& state, bool warm) {
    std::string cache;
    if (warm) {
        char folder[] = "/tmp/hoverboard-startup-bench-XXXXXX";
        if (mkdtemp(folder) == nullptr) {
            state.SkipWithError("no temporary folder");
            return;
        }
        cache = folder;
        auto first = std::make_unique<StartedGame>();
        std::string error;
        if (!first->start(HOVERBOARD_CONTENT_DIR, cache, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    for (auto _ : state) {
        auto started = std::make_unique<StartedGame>();
        std::string error;
        if (!started->start(HOVERBOARD_CONTENT_DIR, cache, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        state.PauseTiming(); // closing waits for the music to finish rendering: not start-up
        started.reset();
        state.ResumeTiming();
    }
    if (!cache.empty()) {
        std::filesystem::remove_all(cache);
    }
}

void GameStartToFirstMenuFrame(benchmark::State& state) {
    startToFirstMenuFrame(state, false);
}
BENCHMARK(GameStartToFirstMenuFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

void GameStartToFirstMenuFrameFromThePixelCache(benchmark::State& state) {
    startToFirstMenuFrame(state, true);
}
BENCHMARK(GameStartToFirstMenuFrameFromThePixelCache)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// The scene files' share of start-up: every file read, its includes expanded and each
// name checked against the registry and the content.
void ReadEverySceneFile(benchmark::State& state) {
    engine::ContentCatalogue content = engine::ContentCatalogue::scan(HOVERBOARD_CONTENT_DIR);
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::SceneLibrary::load(HOVERBOARD_CONTENT_DIR, content));
    }
}
BENCHMARK(ReadEverySceneFile)->Unit(benchmark::kMillisecond);

// Every load of the menu builds its objects and components from the description again.
void BuildTheMenuScene(benchmark::State& state) {
    engine::Log log;
    log.setEcho(false);
    engine::ContentCatalogue content = engine::ContentCatalogue::scan(HOVERBOARD_CONTENT_DIR);
    engine::SceneLibrary scenes = engine::SceneLibrary::load(HOVERBOARD_CONTENT_DIR, content);
    engine::Settings settings;
    engine::Store store(":memory:", log);
    engine::SilentAudio audio{{}};
    engine::ServiceQueue queue;
    engine::ScriptedServices services(queue);
    engine::Engine game(engine::EngineParts{&scenes, &content, &store, &log, &audio, services.all(),
                                            &queue, &settings, 1});
    const engine::SceneDescription& menu = scenes.get(menuScene);
    for (auto _ : state) {
        engine::Scene scene(game, menuScene, menu.file);
        engine::SceneLibrary::instantiate(menu, scene);
        benchmark::DoNotOptimize(scene.objects().size());
    }
}
BENCHMARK(BuildTheMenuScene)->Unit(benchmark::kMicrosecond);

} // namespace
