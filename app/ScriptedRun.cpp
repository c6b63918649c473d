#include "app/DesktopSetup.hpp"
#include "app/GameScenes.hpp"
#include "app/Language.hpp"
#include "app/PassingNotice.hpp"
#include "app/Paths.hpp"
#include "app/PlayerNotice.hpp"
#include "app/PreferencesApplied.hpp"
#include "app/Program.hpp"
#include "app/SettingsSchema.hpp"
#include "app/StartupSettings.hpp"
#include "app/StoreNotice.hpp"
#include "app/WindowSession.hpp"
#include "app/replay/RunRecording.hpp"
#include "app/services/DesktopServices.hpp"

#include "engine/EngineAssembly.hpp"
#include "engine/Scenario.hpp"
#include "engine/StateDump.hpp"
#include "engine/desktop/Desktop.hpp"
#include "engine/desktop/SdlRenderer.hpp"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <vector>

namespace app {

namespace {

// A scripted run answers for the leaderboards itself, unless the user's settings name a
// board server: then the scores go through the desktop leaderboards to it, as in play,
// so that a script can post to a real server.
std::unique_ptr<DesktopLeaderboard> sharedLeaderboard(const Paths& paths,
                                                      engine::Settings& settings,
                                                      engine::ServiceQueue& queue,
                                                      engine::Log& log) {
    engine::Settings user;
    std::vector<std::string> problems; // the rest of the user's file is not this run's
    std::error_code error;
    if (!std::filesystem::exists(paths.userSettings(), error) ||
        user.mergeFile(paths.userSettings(), &settingsSchema(), &problems) ||
        user.get("leaderboard.server").empty()) {
        return nullptr;
    }
    for (const char* key :
         {"leaderboard.server", "leaderboard.player_name", "leaderboard.certificate_file"}) {
        if (!user.get(key).empty()) {
            settings.set(key, user.get(key));
        }
    }
    return makeDesktopLeaderboard(ServiceContext{queue, log, settings, paths.data});
}

// The options screen's keys that the player's file sets: they win, as in a windowed run.
void fixOptionsFromUserFile(const Paths& paths, engine::Settings& settings, SettingLayers& layers) {
    engine::Settings user;
    std::vector<std::string> problems;
    std::error_code error;
    if (!std::filesystem::exists(paths.userSettings(), error) ||
        user.mergeFile(paths.userSettings(), &settingsSchema(), &problems)) {
        return;
    }
    for (const auto& [key, value] : user.values()) {
        if (optionKeys().count(key) != 0) {
            settings.set(key, value);
            layers.fixed.insert(key);
        }
    }
}

} // namespace

int runScripted(const ProgramOptions& options) {
    engine::Log log;
    engine::Settings settings;
    Paths paths = resolvePaths(options.dataDir);
    // A script runs on the default settings alone, so that it is the same run anywhere;
    // given its own data folder, it keeps the options screen's choices there, under the
    // folder's settings.toml for those keys alone, as a windowed run of that player would.
    SettingLayers layers;
    std::optional<std::string> optionsFile;
    if (options.dataDir) {
        optionsFile = paths.optionsFile();
    }
    if (!openRunLog(paths, log)) {
        return 2;
    }
    tellLastCrashAndWatch(paths, log, false);
    if (!loadSettings(options.contentDir, std::nullopt, settings, log, optionsFile, &layers)) {
        return 2;
    }
    // The system's language never reaches a script: it runs in English unless it chose one.
    useLanguage(languageFor(settings.get("interface.language"), false), log);
    engine::Preferences preferences(settings);
    if (optionsFile) {
        fixOptionsFromUserFile(paths, settings, layers);
        preferences.keepIn(*optionsFile, settingsSchema(), std::move(layers.defaults),
                           std::move(layers.own), std::move(layers.fixed), "settings.toml");
    }
    engine::ContentFolder content;
    engine::Scenario scenario;
    // "-": the commands come from standard input as a player program sends them.
    const bool conversing = *options.script == "-";
    std::vector<bool> sceneThere;
    try {
        content = engine::ContentFolder::read(options.contentDir,
                                              engine::SceneFiles::all(gameSceneCount));
        for (int index = 0; index < gameSceneCount; ++index) {
            sceneThere.push_back(content.scenes.has(index));
        }
        if (!conversing) {
            scenario = engine::Scenario::load(*options.script);
            scenario.checkScenes([&](int index) { return content.scenes.has(index); });
        }
    } catch (const std::exception& error) {
        startupFailure(log, error.what());
        return 2;
    }
    engine::Store store(paths.storeFile(), log);
    StoreNotice storeNotice(store);
    PassingNotice passingNotice;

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
    }
    if (desktop) {
        applyAccessibility(settings, desktop->renderer());
    }
    engine::ServiceQueue queue;
    std::unique_ptr<DesktopLeaderboard> sharedBoards =
        sharedLeaderboard(paths, settings, queue, log);

    // Headless, the sounds go to the assembly's silent output; the other services are the
    // scripted ones the scenario commands set.
    engine::AssembledEngine assembly(
        std::move(content),
        {.log = &log,
         .settings = &settings,
         .preferences = &preferences,
         .store = &store,
         .audio = desktop ? &desktop->audio() : nullptr,
         .serviceQueue = &queue,
         .services = {.leaderboard = sharedBoards ? &sharedBoards->leaderboard() : nullptr},
         .seed = options.seed});
    engine::Engine& game = assembly.engine();
    // Every run of the play scene is kept as a replay, also in scripts.
    RunRecording recording(game, options.contentDir, paths.data, settings, log);
    if (sharedBoards) {
        recording.onCounted([&sharedBoards](const BoardScore& score, const std::string& replay) {
            sharedBoards->shareRun(score.board, score.score, replay, score.countsWins);
        });
    }
    // Keys chosen on the options screen work at once, in a script as in play.
    preferences.listen([&](const std::vector<std::string>& keys) {
        for (const std::string& key : keys) {
            if (key.rfind("keys.", 0) == 0 || key.rfind("controller.", 0) == 0) {
                std::vector<std::string> ignored; // the options screen writes only known names
                input.setBindings(engine::desktop::InputBindings::fromSettings(settings, ignored),
                                  game);
                break;
            }
        }
        if (std::find(keys.begin(), keys.end(), "interface.language") != keys.end()) {
            useLanguage(languageFor(settings.get("interface.language"), false), log);
        }
        if (desktop) {
            applyAccessibility(settings, desktop->renderer());
            desktop->setVolumes(settings.getNumber("audio.master_volume", 1),
                                settings.getNumber("audio.music_volume", 0.7),
                                settings.getNumber("audio.effects_volume", 0.9));
        }
    });
    int status = 0;
    try {
        game.start(0);
        input.afterFrame(game);
        engine::Scenario::Hooks hooks;
        hooks.frame = [&] {
            if (sharedBoards) {
                sharedBoards->update(engine::frameSeconds);
            }
            game.frame();
            input.afterFrame(game);
            storeNotice.update(engine::frameSeconds);
            passingNotice.update(engine::frameSeconds);
            if (desktop) {
                desktop->drainEvents();
                // The focus ring under the screens over the scene, as in a windowed run.
                std::vector<engine::Overlay*> overlays{&input.focusRing(), &storeNotice,
                                                       &passingNotice};
                if (sharedBoards) {
                    for (engine::Overlay* overlay : sharedBoards->overlays()) {
                        overlays.push_back(overlay);
                    }
                }
                // Drawn on the game's own clock, so a script's pictures are the same each run.
                desktop->renderer().setRealTime(static_cast<double>(game.frameCount()) *
                                                engine::frameSeconds);
                desktop->renderer().draw(game.scene(), overlays);
                desktop->renderer().present();
            }
        };
        // As in play: where the player's file sets the window, the key leaves it so.
        auto switchFullscreen = [&](const engine::desktop::InputRequests& requests) {
            if (!requests.toggleFullscreen) {
                return;
            }
            if (preferences.fixed("window.fullscreen")) {
                tellFullscreenSetByFile(passingNotice, log, preferences.fixedBy());
            } else if (desktop) {
                desktop->toggleFullscreen();
            }
        };
        hooks.key = [&](const std::string& name) {
            engine::desktop::InputRequests requests;
            bool known = input.pressKeyNamed(name, game, requests);
            switchFullscreen(requests);
            return known;
        };
        hooks.keyChange = [&](const std::string& name, bool down) {
            engine::desktop::InputRequests requests;
            bool known = input.changeKeyNamed(name, down, game, requests);
            switchFullscreen(requests);
            return known;
        };
        hooks.button = [&](const std::string& name) {
            engine::desktop::InputRequests requests;
            return input.pressControllerButtonNamed(name, game, requests);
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
        if (conversing) {
            const auto sceneExists = [&](int index) {
                return index >= 0 && index < static_cast<int>(sceneThere.size()) &&
                       sceneThere[static_cast<std::size_t>(index)];
            };
            status = engine::Scenario::converse(std::cin, std::cout, game,
                                                assembly.scriptedServices(), hooks, sceneExists,
                                                [&] { return engine::stateDump(game).dump(); });
        } else {
            status = scenario.run(game, assembly.scriptedServices(), hooks);
        }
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
