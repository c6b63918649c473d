// Sound that had no device at the start comes on when one appears, and moves to another
// when its own goes away: the engine's sounds follow each time. A window that leaves
// sound and controllers for after its first picture starts them then, not before.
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

TEST(SoundDevice, SoundAndControllersLeftForAfterTheFirstPictureStartThen) {
    int verdict = support::inChild([] {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::Log log;
        log.setEcho(false);
        engine::desktop::DesktopOptions options;
        options.contentDir = std::filesystem::temp_directory_path().string();
        options.window.title = "test";
        options.soundAndControllersLater = true;
        std::string error;
        auto desktop = engine::desktop::Desktop::open(std::move(options), log, error);
        if (!desktop) {
            return 10;
        }
        if (desktop->soundOn() || SDL_WasInit(SDL_INIT_AUDIO | SDL_INIT_GAMECONTROLLER) != 0) {
            return 11; // nothing of it before the first picture
        }
        support::World world;
        world.start(0);
        SDL_Event added = deviceEvent(SDL_AUDIODEVICEADDED);
        SDL_PushEvent(&added);
        desktop->pumpEvents(*world.engine, {});
        if (desktop->soundOn()) {
            return 12; // a device announced early does not start it either
        }
        desktop->afterFirstPicture();
        if (!desktop->soundOn() || SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) {
            return 13;
        }
        world.engine->sounds().setOutput(desktop->audio());
        desktop->afterFirstPicture(); // a second call changes nothing
        return &world.engine->sounds().output() == &desktop->audio() ? 0 : 14;
    });
    EXPECT_EQ(verdict, 0);
}

TEST(SoundDevice, AskingForTheSoundStartsWhatWasLeftForLater) {
    int verdict = support::inChild([] {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::Log log;
        log.setEcho(false);
        engine::desktop::DesktopOptions options;
        options.contentDir = std::filesystem::temp_directory_path().string();
        options.window.title = "test";
        options.soundAndControllersLater = true;
        std::string error;
        auto desktop = engine::desktop::Desktop::open(std::move(options), log, error);
        if (!desktop) {
            return 10;
        }
        desktop->audio(); // a replay watched before the first picture, say
        return desktop->soundOn() ? 0 : 11;
    });
    EXPECT_EQ(verdict, 0);
}

} // namespace
