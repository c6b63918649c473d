// The game in a window: a fixed 60 updates a second of real time, each picture drawn
// after the updates that fell due and shown in step with the display.
#include "app/DesktopSetup.hpp"
#include "app/GameScenes.hpp"
#include "app/InstalledFiles.hpp"
#include "app/Paths.hpp"
#include "app/Program.hpp"
#include "app/StartupSettings.hpp"
#include "app/StoreNotice.hpp"
#include "app/WindowSession.hpp"
#include "app/services/DesktopServices.hpp"

#include "engine/EngineAssembly.hpp"
#include "engine/FixedStepClock.hpp"
#include "engine/desktop/Desktop.hpp"
#include "engine/desktop/PicturesFolder.hpp"
#include "engine/desktop/SdlRenderer.hpp"
#include "engine/desktop/WindowIcon.hpp"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>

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

void waitFor(double seconds) {
    if (seconds > 0.001) {
        SDL_Delay(static_cast<Uint32>((seconds - 0.0005) * 1000));
    }
}

} // namespace

int runWindowed(const ProgramOptions& options) {
    engine::Log log;
    engine::Settings settings;
    Paths paths = resolvePaths(options.dataDir);
    if (!openRunLog(paths, log) ||
        !loadSettings(options.contentDir, paths.userSettings(), settings, log)) {
        return 2;
    }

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
    window.reopenAsLeft(desktopOptions.window);
    // The desktop matches the window to the game's desktop entry by this class.
    setenv("SDL_VIDEO_X11_WMCLASS", HOVERBOARD_APP_ID, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", HOVERBOARD_APP_ID, 0);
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
    if (std::optional<std::string> icon = findWindowIcon()) {
        if (auto error = engine::desktop::setWindowIcon(desktop->window().window(), *icon)) {
            log.write("The window has no icon: " + *error);
        }
    } else {
        log.write("The window has no icon: none installed beside the program");
    }

    engine::Store store(paths.storeFile(), log);
    StoreNotice storeNotice(store);
    engine::ServiceQueue queue;
    ServiceContext context{queue, log, settings, paths.data};
    std::unique_ptr<DesktopAdvertising> advertising = makeDesktopAdvertising(context);
    std::unique_ptr<DesktopLeaderboard> leaderboard = makeDesktopLeaderboard(context);
    std::unique_ptr<DesktopSystem> system = makeDesktopSystem(context);
    engine::Services services{&advertising->advertising(), &advertising->placements(),
                              &leaderboard->leaderboard(), system.get()};

    engine::AssembledEngine assembly(std::move(content), {.log = &log,
                                                          .settings = &settings,
                                                          .store = &store,
                                                          .audio = &desktop->audio(),
                                                          .serviceQueue = &queue,
                                                          .services = services,
                                                          .seed = options.seed});
    engine::Engine& game = assembly.engine();
    game.start(0);

    engine::desktop::SdlRenderer& renderer = desktop->renderer();
    engine::desktop::FixedStepClock clock(engine::frameSeconds, mostCatchUp);
    double last = desktop->realTime();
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
            overlaysOf(desktop->input().focusRing(), *advertising, *leaderboard, *system);
        overlays.push_back(&storeNotice);
        engine::desktop::InputRequests requests = desktop->pumpEvents(game, overlays);
        if (requests.quit) {
            break;
        }
        window.afterEvents(*desktop, requests);
        for (int update = 0; update < due && running; ++update) {
            advertising->update(engine::frameSeconds);
            leaderboard->update(engine::frameSeconds);
            system->update(engine::frameSeconds);
            storeNotice.update(engine::frameSeconds);
            game.frame();
            desktop->input().afterFrame(game);
            running = !system->quitRequested();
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
        desktop->renderer().present();
        if (!desktop->window().vsync()) {
            waitFor(clock.untilNext()); // no vsync to pace us: do not draw faster than we update
        }
    }
    window.save();
    store.save();
    store.syncToDisk();
    return 0;
}

} // namespace app
