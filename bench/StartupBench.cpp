// Start-up to the first presented menu frame, against a bare SDL program that opens a
// window and presents once, measured in the same run. Run under a display (xvfb-run -a)
// or with SDL_VIDEODRIVER=offscreen. Closing down is left out of both timings.
#include "engine/EngineAssembly.hpp"
#include "engine/Scene.hpp"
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
    std::unique_ptr<engine::desktop::Desktop> desktop;
    std::unique_ptr<engine::AssembledEngine> assembly;

    bool start(const std::string& contentDir, const std::string& pixelCache, std::string& error) {
        log.setEcho(false);
        settings.mergeFile(contentDir + "/settings.toml");
        engine::ContentFolder content = engine::ContentFolder::read(contentDir);
        std::vector<std::string> problems;
        auto options =
            engine::desktop::DesktopOptions::fromSettings(settings, contentDir, "", problems);
        options.window.vsync = false; // the present must not wait for the display's next frame
        options.pixelCacheFolder = pixelCache;
        desktop = engine::desktop::Desktop::open(std::move(options), log, error);
        if (!desktop) {
            return false;
        }
        assembly = std::make_unique<engine::AssembledEngine>(
            std::move(content),
            engine::EngineOptions{.log = &log, .settings = &settings, .audio = &desktop->audio()});
        engine::Engine& game = assembly->engine();
        game.start(menuScene);
        game.frame();
        desktop->renderer().draw(game.scene(), {});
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

// Every load of the menu builds its objects and components from the description again.
void BuildTheMenuScene(benchmark::State& state) {
    engine::AssembledEngine assembly(engine::ContentFolder::read(HOVERBOARD_CONTENT_DIR));
    const engine::SceneDescription& menu = assembly.scenes().get(menuScene);
    for (auto _ : state) {
        engine::Scene scene(assembly.engine(), menuScene, menu.file);
        engine::SceneLibrary::instantiate(menu, scene);
        benchmark::DoNotOptimize(scene.objects().size());
    }
}
BENCHMARK(BuildTheMenuScene)->Unit(benchmark::kMicrosecond);

} // namespace
