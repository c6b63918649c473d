// The game in a window: a fixed 60 updates a second of real time, each picture drawn
// after the updates that fell due and shown in step with the display.
#include "app/DesktopSetup.hpp"
#include "app/GameScenes.hpp"
#include "app/InstalledFiles.hpp"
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
#include "app/replay/ReplayWatch.hpp"
#include "app/replay/RunRecording.hpp"
#include "app/replay/WatchOffer.hpp"
#include "app/services/DesktopServices.hpp"

#include "engine/DrawList.hpp"
#include "engine/EngineAssembly.hpp"
#include "engine/FixedStepClock.hpp"
#include "engine/desktop/Desktop.hpp"
#include "engine/desktop/PicturesFolder.hpp"
#include "engine/desktop/SdlRenderer.hpp"
#include "engine/desktop/WindowIcon.hpp"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <thread>
#include <tuple>

namespace app {
namespace {

// A stall longer than this many updates is dropped instead of caught up.
constexpr int mostCatchUp = 5;

// The focus ring first: the services' screens are drawn over it and see the pointer first.
std::vector<engine::Overlay*> overlaysOf(engine::FocusRing& focusRing,
                                         DesktopAdvertising& advertising,
                                         DesktopLeaderboard& leaderboard, DesktopSystem& system) {
    std::vector<engine::Overlay*> overlays{&focusRing};
    for (engine::Overlay* overlay : advertising.overlays()) {
        overlays.push_back(overlay);
    }
    for (engine::Overlay* overlay : leaderboard.overlays()) {
        overlays.push_back(overlay);
    }
    for (engine::Overlay* overlay : system.overlays()) {
        overlays.push_back(overlay);
    }
    return overlays;
}

// The game and the services it talks to. Made once a screen is known to be there, and
// before the window opens, so that the splash's sprites are prepared while it opens. Its
// sounds go nowhere until the mixer is there: the splash plays none.
struct RunningGame {
    RunningGame(engine::ContentFolder content, const Paths& paths, engine::Log& log,
                engine::Settings& settings, engine::Preferences& preferences, std::uint64_t seed)
        : store(paths.storeFile(), log),
          storeNotice(store), context{queue, log, settings, paths.data},
          advertising(makeDesktopAdvertising(context)),
          leaderboard(makeDesktopLeaderboard(context)), system(makeDesktopSystem(context)),
          assembly(std::move(content),
                   {.log = &log,
                    .settings = &settings,
                    .preferences = &preferences,
                    .store = &store,
                    .serviceQueue = &queue,
                    .services = {&advertising->advertising(), &advertising->placements(),
                                 &leaderboard->leaderboard(), system.get()},
                    .seed = seed}) {
        assembly.engine().start(0);
    }

    engine::Store store;
    StoreNotice storeNotice;
    engine::ServiceQueue queue;
    ServiceContext context;
    std::unique_ptr<DesktopAdvertising> advertising;
    std::unique_ptr<DesktopLeaderboard> leaderboard;
    std::unique_ptr<DesktopSystem> system;
    engine::AssembledEngine assembly;
};

// Sleeps the whole time: a wait cut short to whole milliseconds woke the loop early, and
// it spun until the update fell due, every frame, still screens too.
void waitFor(double seconds) {
    if (seconds > 0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    }
}

// The icon is rasterised from its SVG after the first picture is shown, not before.
void setIcon(engine::desktop::Desktop& desktop, engine::Log& log) {
    if (std::optional<std::string> icon = findWindowIcon()) {
        if (auto error = engine::desktop::setWindowIcon(desktop.window().window(), *icon)) {
            log.write("The window has no icon: " + *error);
        }
    } else {
        log.write("The window has no icon: none installed beside the program");
    }
}

WatchEnd watchKept(const std::string& path, engine::desktop::Desktop& desktop,
                   const ProgramOptions& options, engine::Settings& settings, engine::Log& log) {
    try {
        return watchReplay(desktop, engine::Replay::readFile(path), options.contentDir, settings,
                           log);
    } catch (const engine::ReplayError& error) {
        log.write(std::string("The replay cannot be watched: ") + error.what());
        return WatchEnd::cannot;
    }
}

int playInWindow(const ProgramOptions& options, const Paths& paths) {
    engine::Log log;
    engine::Settings settings;
    SettingLayers layers;
    if (!openRunLog(paths, log)) {
        return 2;
    }
    tellLastCrashAndWatch(paths, log, true);
    if (!loadSettings(options.contentDir, paths.userSettings(), settings, log, paths.optionsFile(),
                      &layers)) {
        return 2;
    }
    useLanguage(languageFor(settings.get("interface.language"), true), log);
    engine::Preferences preferences(settings);
    preferences.keepIn(paths.optionsFile(), settingsSchema(), std::move(layers.defaults),
                       std::move(layers.own), std::move(layers.fixed), "settings.toml");

    // The scenes are read before the window opens: a fault in one stops the start at once.
    engine::ContentFolder content;
    try {
        content = engine::ContentFolder::read(options.contentDir,
                                              engine::SceneFiles::all(gameSceneCount));
    } catch (const std::exception& error) {
        startupFailure(log, error.what());
        return 2;
    }

    std::vector<std::string> problems;
    auto desktopOptions = desktopOptionsFor(settings, options, paths, problems);
    desktopOptions.needsScreen = true;
    desktopOptions.waitForSprites = false; // no frame waits for a sprite to be rasterised
    for (const std::string& problem : problems) {
        log.write("Settings: " + problem);
    }
    WindowSession window(paths.windowState(), log);
    if (preferences.fixed("window.fullscreen")) {
        window.followPlayersFile(settings.getBool("window.fullscreen", false));
    }
    window.reopenAsLeft(desktopOptions.window);
    if (options.windowSize) {
        std::tie(desktopOptions.window.width, desktopOptions.window.height) = *options.windowSize;
        desktopOptions.window.sizeFromDisplay = false;
    }
    if (options.fullscreen) {
        desktopOptions.window.fullscreen = *options.fullscreen;
    }
    // The desktop matches the window to the game's desktop entry by this class.
    setenv("SDL_VIDEO_X11_WMCLASS", HOVERBOARD_APP_ID, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", HOVERBOARD_APP_ID, 0);
    std::unique_ptr<RunningGame> started;
    auto startGame = [&] {
        started = std::make_unique<RunningGame>(std::move(content), paths, log, settings,
                                                preferences, options.seed);
    };
    desktopOptions.listFirstPicture = [&] {
        startGame();
        engine::DrawList splash;
        engine::drawScene(started->assembly.engine().scene(), splash);
        return splash;
    };
    std::string openError;
    bool noDisplay = false;
    std::unique_ptr<engine::desktop::Desktop> desktop =
        engine::desktop::Desktop::open(std::move(desktopOptions), log, openError, &noDisplay);
    if (!desktop && noDisplay) {
        startupFailure(log, "no display to open the game window on (" + openError + ").");
        std::cerr << "To run a scenario without a window: hoverboard --script FILE --headless\n"
                  << "To play on a machine without a screen, start it under a virtual display: "
                     "xvfb-run -a hoverboard\n";
        return 2;
    }
    if (!desktop) {
        startupFailure(log, openError);
        return 2;
    }
    if (!started) {
        startGame();
    }
    engine::Engine& game = started->assembly.engine();
    game.sounds().setOutput(desktop->audio());
    // Every run of the play scene is kept as a replay.
    RunRecording recording(game, options.contentDir, paths.data, settings, log);
    recording.onCounted([&started](const BoardScore& score, const std::string& replay) {
        started->leaderboard->shareRun(score.board, score.score, replay, score.countsWins);
    });
    // The leaderboard screen offers the player's own best of a board, and its top run.
    started->leaderboard->offerWatching([&recording](const std::string& board) {
        return recording.shelf().bestOf(board).has_value();
    });
    // The result screens offer the run that just ended to watch.
    WatchOffer watchOffer([&game, &recording] {
        return (game.sceneIndex() == 3 || game.sceneIndex() == 4) && recording.lastKept();
    });
    desktop->input().focusRing().addSpotsOf(watchOffer);
    DesktopAdvertising& advertising = *started->advertising;
    DesktopLeaderboard& leaderboard = *started->leaderboard;
    DesktopSystem& system = *started->system;
    StoreNotice& storeNotice = started->storeNotice;
    PassingNotice passingNotice;

    // The window as it opened is what the options screen shows, whatever the settings said.
    settings.set("window.fullscreen", desktop->window().fullscreen() ? "true" : "false");
    applyPreferences(preferences, settings, *desktop, window, game, log);
    applyAccessibility(settings, desktop->renderer());

    engine::desktop::SdlRenderer& renderer = desktop->renderer();
    engine::FixedStepClock clock(engine::frameSeconds, mostCatchUp);
    clock.oweUpdateNow(); // the first picture is drawn on the first turn, not a step later
    double last = desktop->realTime();
    bool iconSet = false;
    bool running = true;
    while (running) {
        double now = desktop->realTime();
        int due = clock.advance(now - last);
        last = now;
        if (due == 0) {
            waitFor(clock.untilNext());
            continue;
        }

        std::vector<engine::Overlay*> overlays =
            overlaysOf(desktop->input().focusRing(), advertising, leaderboard, system);
        overlays.push_back(&storeNotice);
        overlays.push_back(&passingNotice);
        overlays.push_back(&watchOffer);
        engine::desktop::InputRequests requests = desktop->pumpEvents(game, overlays);
        if (requests.quit) {
            break;
        }
        std::optional<std::string> toWatch;
        if (watchOffer.takeRequest()) {
            toWatch = recording.lastKept();
        }
        if (auto asked = leaderboard.takeWatchRequest()) {
            if (asked->top) {
                leaderboard.fetchTopRun(asked->board, recording.shelf().folder() + "/downloaded");
            } else {
                toWatch = recording.shelf().bestOf(asked->board);
            }
        }
        if (auto fetched = leaderboard.takeFetchedRun(); fetched && fetched->second.empty()) {
            toWatch = fetched->first;
        }
        if (toWatch) {
            if (watchKept(*toWatch, *desktop, options, settings, log) == WatchEnd::quit) {
                break;
            }
            // Back where the player was, with nothing held and no time to catch up.
            desktop->input().releaseAll(game);
            last = desktop->realTime();
            continue;
        }
        if (window.afterEvents(*desktop, requests)) {
            tellFullscreenSetByFile(passingNotice, log, preferences.fixedBy());
        }
        if (requests.toggleFullscreen) {
            settings.set("window.fullscreen", desktop->window().fullscreen() ? "true" : "false");
        }
        for (int update = 0; update < due && running; ++update) {
            advertising.update(engine::frameSeconds);
            leaderboard.update(engine::frameSeconds);
            system.update(engine::frameSeconds);
            storeNotice.update(engine::frameSeconds);
            passingNotice.update(engine::frameSeconds);
            game.frame();
            desktop->input().afterFrame(game);
            running = !system.quitRequested();
        }
        if (!running || desktop->window().minimised()) {
            continue;
        }
        renderer.setRealTime(now);
        renderer.draw(game.scene(), overlays);
        if (requests.screenshot) {
            std::string path = engine::desktop::PicturesFolder::newScreenshot("hoverboard");
            if (renderer.screenshot(path)) {
                log.write("Screenshot saved to " + path);
            }
        }
        if (desktop->renderer().present() && !iconSet) {
            setIcon(*desktop, log);
            iconSet = true;
        }
        if (!desktop->window().vsync()) {
            waitFor(clock.untilNext()); // no vsync to pace us: do not draw faster than we update
        }
    }
    window.save();
    started->store.save();
    started->store.syncToDisk();
    return 0;
}

} // namespace

// Only a start fails with 2; a player who started from the desktop sees why.
int runWindowed(const ProgramOptions& options) {
    Paths paths = resolvePaths(options.dataDir);
    int status = playInWindow(options, paths);
    if (status == 2) {
        tellStartFailure(lastStartupFailure(), paths.logFile());
    }
    return status;
}

} // namespace app
