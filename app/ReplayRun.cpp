// A replay from the command line: watched in a window (never touching the player's store,
// wallet or boards: its engine has a store in memory and the scripted services), or with
// --headless --verify checked as fast as it plays.
#include "app/DesktopSetup.hpp"
#include "app/GameScenes.hpp"
#include "app/Paths.hpp"
#include "app/Program.hpp"
#include "app/StartupSettings.hpp"
#include "app/replay/ReplayBanner.hpp"
#include "app/replay/ReplayCheck.hpp"
#include "app/replay/RunOutcome.hpp"

#include "engine/EngineAssembly.hpp"
#include "engine/FixedStepClock.hpp"
#include "engine/ReplayPlayer.hpp"
#include "engine/desktop/Desktop.hpp"
#include "engine/desktop/SdlRenderer.hpp"

#include <SDL.h>

#include <chrono>
#include <iostream>
#include <thread>

namespace app {

namespace {

int verify(const ProgramOptions& options) {
    ReplayVerdict verdict = checkReplayFile(*options.replay, options.contentDir,
                                            options.mostFrames.value_or(mostReplayFrames));
    std::cout << verdict.json().dump() << "\n";
    return verdict.exitStatus();
}

struct WatchKeys {
    bool leave = false;
    bool togglePause = false;
    int speed = 0; // 0: unchanged
};

WatchKeys readWatchKeys() {
    WatchKeys keys;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            keys.leave = true;
        }
        if (event.type == SDL_CONTROLLERBUTTONDOWN) {
            keys.leave = keys.leave || event.cbutton.button == SDL_CONTROLLER_BUTTON_B ||
                         event.cbutton.button == SDL_CONTROLLER_BUTTON_BACK;
            keys.togglePause = keys.togglePause || event.cbutton.button == SDL_CONTROLLER_BUTTON_A;
        }
        if (event.type != SDL_KEYDOWN || event.key.repeat != 0) {
            continue;
        }
        switch (event.key.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK:
            keys.leave = true;
            break;
        case SDLK_SPACE:
        case SDLK_p:
            keys.togglePause = true;
            break;
        case SDLK_1:
            keys.speed = 1;
            break;
        case SDLK_2:
            keys.speed = 2;
            break;
        case SDLK_4:
            keys.speed = 4;
            break;
        default:
            break;
        }
    }
    return keys;
}

int watch(const ProgramOptions& options) {
    engine::Log log;
    engine::Settings settings;
    Paths paths = resolvePaths(options.dataDir);
    if (!openRunLog(paths, log) ||
        !loadSettings(options.contentDir, paths.userSettings(), settings, log)) {
        return 2;
    }
    engine::Replay replay;
    engine::ContentFolder content;
    try {
        replay = engine::Replay::readFile(*options.replay);
        content = engine::ContentFolder::read(options.contentDir,
                                              engine::SceneFiles::all(gameSceneCount));
    } catch (const std::exception& error) {
        startupFailure(log, std::string("the replay cannot be watched: ") + error.what());
        return 2;
    }
    if (replay.gameVersion != HOVERBOARD_VERSION) {
        std::cerr << "hoverboard: the replay was made by version " << replay.gameVersion
                  << "; it may not play the same run on this one\n";
    }
    std::vector<std::string> problems;
    auto desktopOptions = desktopOptionsFor(settings, options, paths, problems);
    desktopOptions.window.fullscreen = false;
    std::string error;
    std::unique_ptr<engine::desktop::Desktop> desktop =
        engine::desktop::Desktop::open(std::move(desktopOptions), log, error);
    if (!desktop) {
        startupFailure(log, "no window to watch the replay in (" + error + ")");
        return 2;
    }
    // Its own store in memory and the scripted services: nothing of the player's changes.
    engine::AssembledEngine assembly(
        std::move(content), {.log = &log, .settings = &settings, .audio = &desktop->audio()});
    engine::ReplayPlayer player(assembly.engine(), replay, readRunOutcome);
    ReplayBanner banner;
    try {
        player.begin();
    } catch (const engine::ReplayError& failure) {
        startupFailure(log, std::string("the replay cannot be watched: ") + failure.what());
        return 2;
    }
    engine::FixedStepClock clock(engine::frameSeconds, 5);
    double last = desktop->realTime();
    int speed = 1;
    bool paused = false;
    double overFor = 0; // the last picture stays a moment once the run is over
    int status = 0;
    for (;;) {
        WatchKeys keys = readWatchKeys();
        if (keys.leave) {
            break;
        }
        paused = keys.togglePause ? !paused : paused;
        speed = keys.speed != 0 ? keys.speed : speed;
        double now = desktop->realTime();
        int due = clock.advance(now - last);
        last = now;
        if (due == 0) {
            std::this_thread::sleep_for(std::chrono::duration<double>(clock.untilNext()));
            continue;
        }
        for (int update = 0; update < due * speed && !paused && !player.finished(); ++update) {
            try {
                player.step();
            } catch (const engine::ReplayError& failure) {
                std::cerr << "hoverboard: the replay stops here: " << failure.what() << "\n";
                status = 1;
                overFor = 3;
                break;
            }
        }
        if (player.finished() || status != 0) {
            overFor += due * engine::frameSeconds;
            if (overFor > 3) {
                break;
            }
        }
        banner.show(speed, paused, player.framesPlayed(), replay.frames(),
                    player.finished() || status != 0);
        desktop->renderer().draw(assembly.engine().scene(), {&banner});
        desktop->renderer().present();
    }
    return status;
}

} // namespace

int runReplay(const ProgramOptions& options) {
    return options.verify ? verify(options) : watch(options);
}

} // namespace app
