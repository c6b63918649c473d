// Sound that had no device at the start comes on when one appears, and moves to another
// when its own goes away: the engine's sounds follow each time.
#include "engine/Log.hpp"
#include "engine/desktop/Desktop.hpp"
#include "support/ChildProcess.hpp"
#include "support/World.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

SDL_Event deviceEvent(Uint32 type, Uint8 capture = 0) {
    SDL_Event event{};
    event.type = type;
    event.adevice.which = 0;
    event.adevice.iscapture = capture;
    return event;
}

TEST(SoundDevice, ADeviceThatAppearsLaterIsOpenedAndTheGameSoundsThere) {
    int verdict = support::inChild([] {
        ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1); // no device at the start
        engine::Log log;
        log.setEcho(false);
        engine::desktop::DesktopOptions options;
        options.contentDir = std::filesystem::temp_directory_path().string();
        options.window.title = "test";
        std::string error;
        auto desktop = engine::desktop::Desktop::open(std::move(options), log, error);
        if (!desktop) {
            return 10;
        }
        if (desktop->soundOn()) {
            return 11;
        }
        support::World world;
        world.start(0);
        SDL_Event capture = deviceEvent(SDL_AUDIODEVICEADDED, 1);
        SDL_PushEvent(&capture);
        desktop->pumpEvents(*world.engine, {});
        if (desktop->soundOn()) {
            return 12; // a microphone is no place for the game's sound
        }
        ::setenv("SDL_AUDIODRIVER", "dummy", 1); // a device is there now
        SDL_Event added = deviceEvent(SDL_AUDIODEVICEADDED);
        SDL_PushEvent(&added);
        desktop->pumpEvents(*world.engine, {});
        if (!desktop->soundOn() || &world.engine->sounds().output() != &desktop->audio()) {
            return 13;
        }
        SDL_Event removed = deviceEvent(SDL_AUDIODEVICEREMOVED);
        SDL_PushEvent(&removed);
        desktop->pumpEvents(*world.engine, {});
        // Taken again on the default device, which the dummy driver always has.
        if (!desktop->soundOn() || &world.engine->sounds().output() != &desktop->audio()) {
            return 14;
        }
        const auto& lines = log.lines();
        bool said = std::find(lines.begin(), lines.end(),
                              "Sound is on: an audio device appeared") != lines.end();
        return said ? 0 : 15;
    });
    EXPECT_EQ(verdict, 0);
}

} // namespace
