/*
 * Plays a replay in the desktop window, paced by real time. watchReplay saves the registry's
 * statics, builds a separate engine and player, then loops: read keys, ask the clock how many
 * frames are due, step the player, draw the scene with the banner. The loop ends when the watcher
 * leaves or shortly after the run is over, and the statics are restored once that engine is gone.
 * The engine writes to the caller's log, uses its settings and plays through the desktop's audio.
 */
#include "app/replay/ReplayWatch.hpp"

#include "app/GameScenes.hpp"
#include "app/replay/ReplayBanner.hpp"
#include "app/replay/RunOutcome.hpp"

#include "engine/EngineAssembly.hpp"
#include "engine/FixedStepClock.hpp"
#include "engine/Registry.hpp"
#include "engine/ReplayPlayer.hpp"
#include "engine/desktop/Desktop.hpp"
#include "engine/desktop/SdlRenderer.hpp"

#include <SDL.h>

#include <chrono>
#include <thread>

namespace app {

namespace {

// What one pass over the waiting events asked for. A fresh one is made on every turn of the loop,
// so a press acts once.
struct WatchKeys {
    bool leave = false;
    bool quit = false;
    bool togglePause = false;
    int speed = 0;     // 0: unchanged
    int speedStep = 0; // a controller's shoulders: a speed faster (1) or slower (-1)
};

// 1x, 2x, 4x: the speeds a watcher may choose.
int steppedSpeed(int speed, int step) {
    // Doubles or halves within 1 to 4: from 2 a step up gives 4, and another step up stays at 4.
    if (step > 0) {
        return speed >= 4 ? 4 : speed * 2;
    }
    if (step < 0) {
        return speed <= 1 ? 1 : speed / 2;
    }
    return speed;
}

WatchKeys readWatchKeys() {
    WatchKeys keys;
    SDL_Event event;
    // Empties the whole queue. If several speed keys wait, the last one wins, and two pause
    // presses in one pass toggle only once.
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            // Closing the window sets both flags because the loop looks at quit only after leave.
            keys.leave = keys.quit = true;
        }
        if (event.type == SDL_CONTROLLERBUTTONDOWN) {
            keys.leave = keys.leave || event.cbutton.button == SDL_CONTROLLER_BUTTON_B ||
                         event.cbutton.button == SDL_CONTROLLER_BUTTON_BACK;
            keys.togglePause = keys.togglePause || event.cbutton.button == SDL_CONTROLLER_BUTTON_A;
            if (event.cbutton.button == SDL_CONTROLLER_BUTTON_RIGHTSHOULDER) {
                keys.speedStep = 1;
            } else if (event.cbutton.button == SDL_CONTROLLER_BUTTON_LEFTSHOULDER) {
                keys.speedStep = -1;
            }
        }
        // Holding a key sends repeats; without this test a held Space would flip the pause again
        // and again.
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

} // namespace

WatchEnd watchReplay(engine::desktop::Desktop& desktop, const engine::Replay& replay,
                     const std::string& contentDir, engine::Settings& settings, engine::Log& log) {
    // Taken before the replay's engine exists, since the run writes to the same shared statics as
    // the game.
    const engine::Registry::KeptStatics kept = engine::Registry::instance().keepAllStatics();
    WatchEnd end = WatchEnd::watched;
    {
        // The inner block destroys the player and the engine before the restore at the end, so
        // nothing they do while closing down comes after it.
        engine::ContentFolder content;
        try {
            content =
                engine::ContentFolder::read(contentDir, engine::SceneFiles::all(gameSceneCount));
        } catch (const std::exception& error) {
            log.write(std::string("The replay cannot be watched: ") + error.what());
            return WatchEnd::cannot;
        }
        engine::AssembledEngine assembly(
            std::move(content), {.log = &log, .settings = &settings, .audio = &desktop.audio()});
        engine::ReplayPlayer player(assembly.engine(), replay, readRunOutcome);
        ReplayBanner banner;
        try {
            player.begin();
        } catch (const engine::ReplayError& failure) {
            log.write(std::string("The replay cannot be watched: ") + failure.what());
            kept.restore();
            return WatchEnd::cannot;
        }
        engine::FixedStepClock clock(engine::frameSeconds, 5);
        double last = desktop.realTime();
        int speed = 1;
        bool paused = false;
        bool stopped = false;
        double overFor = 0; // the last picture stays a moment once the run is over
        for (;;) {
            WatchKeys keys = readWatchKeys();
            if (keys.leave) {
                // Leaving by key keeps the end already reached: after a failed step it stays
                // stopped, otherwise it is watched.
                end = keys.quit ? WatchEnd::quit : end;
                break;
            }
            paused = keys.togglePause ? !paused : paused;
            // A number key takes priority over a shoulder button pressed in the same pass.
            speed = keys.speed != 0 ? keys.speed : steppedSpeed(speed, keys.speedStep);
            double now = desktop.realTime();
            int due = clock.advance(now - last);
            last = now;
            // With no frame due, the loop sleeps and skips drawing. Key presses are not lost, as
            // paused and speed were updated above.
            if (due == 0) {
                std::this_thread::sleep_for(std::chrono::duration<double>(clock.untilNext()));
                continue;
            }
            // Speed multiplies the steps, not their length, so the run plays the same at any
            // speed: 2 frames due at 4x make 8 steps. The clock also advances while paused, so the
            // run does not rush to catch up afterwards.
            for (int update = 0; update < due * speed && !paused && !player.finished() && !stopped;
                 ++update) {
                try {
                    player.step();
                } catch (const engine::ReplayError& failure) {
                    log.write(std::string("The replay stops here: ") + failure.what());
                    // Ends the stepping for good but not the loop, so the last picture and the
                    // banner stay up for a moment.
                    stopped = true;
                    end = WatchEnd::stopped;
                }
            }
            if (player.finished() || stopped) {
                // Counts due frames without the speed, so the wait is about three seconds at 4x as
                // well.
                overFor += due * engine::frameSeconds;
                if (overFor > 3) {
                    break;
                }
            }
            banner.show(speed, paused, player.framesPlayed(), replay.frames(),
                        player.finished() || stopped);
            desktop.renderer().draw(assembly.engine().scene(), {&banner});
            desktop.renderer().present();
        }
        desktop.audio().stopAll(); // the run's sounds end with it
    }
    kept.restore();
    return end;
}

} // namespace app
