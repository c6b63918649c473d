// A tap quicker than an update: pressed and let go between two updates, through a key, a
// controller button or the on-screen control, it still makes the rider jump, once.
#include "engine/desktop/InputRouter.hpp"

#include "support/World.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using engine::desktop::InputAction;
using engine::desktop::InputBindings;
using engine::desktop::InputRequests;
using engine::desktop::InputRouter;

// Put in both the down and the up event, so that a press and its release come from the same
// controller.
constexpr int controllerId = 3;

// Events built by the test go straight into the router through send(), not through SDL's queue.
// That lets a down and an up both arrive before frames() runs the next update.
struct PlayWorld : support::World {
    // bindings() is static because it runs here, while the object is still being built, and so
    // must not depend on its members.
    InputRouter router{bindings(), {}};
    // mouseEvent() turns a world position into pixels with this same letterbox that send() hands
    // to the router. With two different ones the click would miss its target.
    engine::Letterbox window{1280, 720};
    std::vector<engine::Overlay*> overlays;
    InputRequests requests;

    // Clicks through the menus into the level. The checks are EXPECT because gtest's ASSERT macros
    // cannot be used in a constructor, so after a failed click the test still runs on.
    PlayWorld() {
        start(1);
        frames(2);
        for (const char* button : {"PlayButton", "LabWorldButton", "LabLevel1"}) {
            EXPECT_TRUE(click(button)) << button;
        }
        frames(2);
        EXPECT_EQ(sceneIndex(), 2);
    }
    static InputBindings bindings() {
        InputBindings made;
        made.bindKey(SDL_SCANCODE_UP, InputAction::Up);
        made.bindControllerButton(SDL_CONTROLLER_BUTTON_A, InputAction::Up);
        return made;
    }
    void send(const SDL_Event& event) { router.handle(event, *engine, overlays, window, requests); }
    // Counts over the whole list of sounds played so far, so callers compare with an earlier
    // count.
    int jumps() const {
        const auto sounds = soundsPlayed();
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), "Jump"));
    }
};

SDL_Event keyEvent(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.scancode = SDL_SCANCODE_UP;
    return event;
}

SDL_Event buttonEvent(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    event.cbutton.which = controllerId;
    event.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    return event;
}

// The target is looked up at each call, so the click follows the control should it move. The casts
// drop the fraction of a pixel.
SDL_Event mouseEvent(Uint32 type, const PlayWorld& world) {
    const engine::Vec2 at = world.window.pixelOf(world.get("Jump").worldPosition());
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = static_cast<Sint32>(at.x);
    event.button.y = static_cast<Sint32>(at.y);
    return event;
}

// The event maker is given the world because the mouse case has to find its target there; the key
// and button cases ignore it.
struct TapCase {
    const char* name;
    Uint32 down;
    Uint32 up;
    std::function<SDL_Event(Uint32, const PlayWorld&)> event;
};

class QuickTap : public testing::TestWithParam<TapCase> {};

TEST_P(QuickTap, EachTapBetweenTwoUpdatesJumpsOnce) {
    PlayWorld world;
    const TapCase& tap = GetParam();
    // keep the walkers off the rider: the taps are the test, not the level
    world.get("ShieldText").setText("invincible");
    // Taken after the level has started, so jumps heard before the first tap do not count.
    const int before = world.jumps();
    for (int i = 0; i < 10; ++i) {
        world.send(tap.event(tap.down, world));
        // No frame runs between the down and this up: by the next update the control is already
        // released, and only a remembered press can cause the jump.
        world.send(tap.event(tap.up, world));
        world.frames(1);
        // With 4 jumps before the loop, the third tap (i = 2) must bring the count to 7, neither 6
        // (tap lost) nor 8 (jumped twice).
        EXPECT_EQ(world.jumps(), before + i + 1) << tap.name << ": tap " << i + 1;
        world.frames(110); // past the 1.7 s the jump locks the next one
        EXPECT_EQ(world.jumps(), before + i + 1) << tap.name << ": one jump for tap " << i + 1;
    }
}

// The last argument names each case after its tap. gtest needs these names to be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Controls, QuickTap,
    testing::Values(TapCase{"Key", SDL_KEYDOWN, SDL_KEYUP,
                            [](Uint32 type, const PlayWorld&) { return keyEvent(type); }},
                    TapCase{"ControllerButton", SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP,
                            [](Uint32 type, const PlayWorld&) { return buttonEvent(type); }},
                    TapCase{"OnScreenJump", SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP,
                            [](Uint32 type, const PlayWorld& world) {
                                return mouseEvent(type, world);
                            }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
