// The real scenes worked with a game controller alone, on the shipped bindings: the
// menu's panels, a level started, the run paused and resumed, the result screen left.
#include "engine/desktop/Desktop.hpp"
#include "engine/desktop/InputRouter.hpp"
#include "support/World.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

// Works the started program as a player with only a pad would: press sends the button, frames lets
// the scene and the router catch up, focused and shown read the outcome.
struct Pad {
    support::World world;
    std::unique_ptr<engine::desktop::InputRouter> router;
    engine::desktop::InputRequests requests;

    Pad() {
        std::vector<std::string> problems;
        auto options =
            engine::desktop::DesktopOptions::fromSettings(world.settings, "", "", problems);
        router = std::make_unique<engine::desktop::InputRouter>(
            options.bindings, options.backOperations, options.focus);
        world.start(1);
        // The router follows the scene in afterFrame, so it needs frames after the start before a
        // test can read the first focus.
        frames(2);
    }
    void press(SDL_GameControllerButton button) {
        SDL_Event event{};
        event.cbutton.which = 1;
        event.cbutton.button = static_cast<Uint8>(button);
        // One event serves for both halves of the press, with the same controller id, so the
        // release belongs to the press.
        for (Uint32 type : {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP}) {
            event.type = type;
            router->handle(event, *world.engine, {}, {1280, 720}, requests);
        }
        frames(1);
    }
    // Steps one frame at a time because afterFrame must see the scene after each; a single
    // world.frames(count) would show the router only the last state.
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.frames(1);
            router->afterFrame(*world.engine);
        }
    }
    std::string focused() const {
        engine::Object* object = router->focusRing().focused(world.engine->scene());
        return object ? object->name() : "(none)";
    }
    // Counts the parents too: a panel switched on inside a hidden one is not shown.
    bool shown(const char* name) const { return world.get(name).activeInHierarchy(); }
};

TEST(ControllerAlone, WorksTheMenuARunItsPausePanelAndTheResultScreen) {
    Pad pad;
    // Asserted rather than expected, since each later step starts from this focus.
    ASSERT_EQ(pad.focused(), "PlayButton");
    pad.press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(pad.focused(), "ShopButton");
    pad.press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(pad.shown("ShopPanel"));
    pad.press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(pad.focused(), "PlayButton") << "back in the menu, its first button again";

    pad.press(SDL_CONTROLLER_BUTTON_A); // Play
    EXPECT_TRUE(pad.shown("LevelPanel"));
    pad.press(SDL_CONTROLLER_BUTTON_A); // the lab
    EXPECT_TRUE(pad.shown("LabPanel"));
    pad.press(SDL_CONTROLLER_BUTTON_A); // its first level
    ASSERT_EQ(pad.world.sceneIndex(), 2);

    pad.frames(30);
    EXPECT_EQ(pad.focused(), "(none)") << "during play the controller plays";
    pad.press(SDL_CONTROLLER_BUTTON_B); // the shield, not the back control
    EXPECT_FALSE(pad.shown("PausePanel"));
    pad.press(SDL_CONTROLLER_BUTTON_START);
    EXPECT_TRUE(pad.shown("PausePanel"));
    EXPECT_EQ(pad.focused(), "ResumeButton");
    pad.press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_FALSE(pad.shown("PausePanel"));
    // A closed panel is not enough: the run must also be going again at normal speed.
    EXPECT_EQ(pad.world.engine->timeScale(), 1);

    // Loads the result scene directly instead of playing to the end. The 90 frames leave time for
    // the load and for the screen's buttons to take the focus.
    pad.world.engine->requestLoad(3); // a win
    pad.frames(90);
    ASSERT_EQ(pad.world.sceneIndex(), 3);
    EXPECT_NE(pad.focused(), "(none)");
    pad.press(SDL_CONTROLLER_BUTTON_DPAD_LEFT); // from Play again to Menu
    pad.press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(pad.world.sceneIndex(), 1);
}

} // namespace
