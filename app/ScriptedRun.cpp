#include "app/DesktopSetup.hpp"
#include "app/GameScenes.hpp"
#include "app/Paths.hpp"
#include "app/Program.hpp"
#include "app/StartupSettings.hpp"
#include "app/StoreNotice.hpp"

#include "engine/AudioOutput.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/Scenario.hpp"
#include "engine/SceneLoader.hpp"
#include "engine/ScriptedServices.hpp"
#include "engine/Settings.hpp"
#include "engine/StateDump.hpp"
#include "engine/Store.hpp"
#include "engine/desktop/Desktop.hpp"
#include "engine/desktop/SdlRenderer.hpp"

#include <iostream>

namespace app {

int runScripted(const ProgramOptions& options) {
    engine::Log log;
    engine::Settings settings;
    Paths paths = resolvePaths(options.dataDir);
    // A script runs on the default settings alone, so that it is the same run anywhere.
    if (!openRunLog(paths, log) || !loadSettings(options.contentDir, std::nullopt, settings, log)) {
        return 2;
    }
    engine::ContentCatalogue content = engine::ContentCatalogue::scan(options.contentDir);
    engine::SceneLibrary scenes;
    engine::Scenario scenario;
    try {
        scenes = engine::SceneLibrary::load(options.contentDir, content, gameSceneCount);
        scenario = engine::Scenario::load(*options.script);
        scenario.checkScenes([&](int index) { return scenes.has(index); });
    } catch (const std::exception& error) {
        startupFailure(log, error.what());
        return 2;
    }
    engine::Store store(paths.storeFile(), log);
    StoreNotice storeNotice(store);

    std::vector<std::string> clipNames(content.clips.begin(), content.clips.end());
    engine::SilentAudio silence(clipNames);
    engine::AudioOutput* audio = &silence;
    // Without --headless the run draws and sounds for real, so that screenshots work.
    std::unique_ptr<engine::desktop::Desktop> desktop;
    std::vector<std::string> problems;
    auto desktopOptions = desktopOptionsFor(settings, options, paths, problems);
    // The script's keys and focus changes go through the program's own input handling.
    engine::desktop::InputRouter input(desktopOptions.bindings, desktopOptions.backOperations,
                                       desktopOptions.focus);
    if (!options.headless) {
        desktopOptions.window.vsync = false; // a script runs as fast as it can
        desktopOptions.window.fullscreen = false;
        std::string error;
        desktop = engine::desktop::Desktop::open(std::move(desktopOptions), log, error);
        if (!desktop) {
            startupFailure(log, "no display to draw on (" + error +
                                    "); add --headless to run the script without one");
            return 2;
        }
        audio = &desktop->audio();
    }
    engine::ServiceQueue queue;
    engine::ScriptedServices services(queue);

    engine::EngineParts parts{&scenes,        &content, &store,    &log,        audio,
                              services.all(), &queue,   &settings, options.seed};
    engine::Engine game(parts);
    int status = 0;
    try {
        game.start(0);
        input.afterFrame(game);
        engine::Scenario::Hooks hooks;
        hooks.frame = [&] {
            game.frame();
            input.afterFrame(game);
            storeNotice.update(engine::frameSeconds);
            if (desktop) {
                desktop->drainEvents();
                desktop->renderer().draw(game.scene(), {&input.focusRing(), &storeNotice});
                desktop->renderer().present();
            }
        };
        hooks.key = [&](const std::string& name) {
            engine::desktop::InputRequests requests;
            bool known = input.pressKeyNamed(name, game, requests);
            if (requests.toggleFullscreen && desktop) {
                desktop->toggleFullscreen();
            }
            return known;
        };
        hooks.focus = [&](bool gained) {
            if (!gained) {
                input.focusLost(game);
            }
        };
        if (desktop) {
            hooks.screenshot = [&](const std::string& path) {
                return desktop->renderer().screenshot(path);
            };
        }
        hooks.dump = [&](const std::string& path) { return engine::writeStateDump(game, path); };
        status = scenario.run(game, services, hooks);
    } catch (const engine::ScenarioError& error) {
        std::cerr << "hoverboard: " << error.what() << "\n";
        status = 2;
    }
    if (options.dump && !engine::writeStateDump(game, *options.dump)) {
        std::cerr << "hoverboard: cannot write the dump " << *options.dump << "\n";
        status = status == 0 ? 2 : status;
    }
    store.save();
    store.syncToDisk();
    return status;
}

} // namespace app
