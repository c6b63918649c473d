// Working a scene's buttons with keys and a controller: the focus ring's order, what it
// skips, panels taking the focus as they open, and where the keys move it at all.
#include "engine/desktop/InputRouter.hpp"

#include "../Probe.hpp"
#include "engine/FocusRing.hpp"
#include "support/World.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

using engine::desktop::FocusOptions;
using engine::desktop::InputAction;
using engine::desktop::InputBindings;
using engine::desktop::InputRequests;
using engine::desktop::InputRouter;
using probe::count;

// In the file's order Play, Quit, Shop. Rows from the top: Play, Shop (a little higher,
// still the same row), Locked; then
// Gone (inactive), Clear (transparent), Bare (nothing drawn), Quit; then Open, and Under
// beneath a cover that takes its clicks; Away out of view; a hidden panel with Yes, No.
const char* menuScene = R"({ "objects": [
  { "name": "Play", "position": [-3, 3], "size": [2, 1], "sprite": "menu_button",
    "button": { "onClick": ["ProbeScript.Mark@Play"] }, "components": ["ProbeScript"] },
  { "name": "Quit", "position": [2, 0], "size": [2, 1], "sprite": "menu_button",
    "button": { "onClick": ["ProbeScript.Mark@Quit"] }, "components": ["ProbeScript"] },
  { "name": "Shop", "position": [0, 3.1], "size": [2, 1], "sprite": "menu_button",
    "button": { "onClick": ["ProbeScript.Mark@Shop"] }, "components": ["ProbeScript"] },
  { "name": "Locked", "position": [3, 3], "size": [2, 1], "sprite": "menu_button",
    "button": { "interactable": false, "onClick": ["ProbeScript.Mark@Locked"] }, "components": ["ProbeScript"] },
  { "name": "Gone", "position": [-2, 0], "size": [2, 1], "sprite": "menu_button", "active": false,
    "button": { "onClick": ["ProbeScript.Mark@Gone"] }, "components": ["ProbeScript"] },
  { "name": "Clear", "position": [0, 0], "size": [2, 1], "sprite": "menu_button", "color": [1, 1, 1, 0],
    "button": { "onClick": ["ProbeScript.Mark@Clear"] }, "components": ["ProbeScript"] },
  { "name": "Open", "position": [-3, -3], "size": [2, 1], "sprite": "menu_button",
    "button": { "onClick": ["ProbeScript.Show@Panel"] } },
  { "name": "On", "position": [-6, -3], "size": [1, 1], "sprite": "menu_button",
    "button": { "onClick": ["ProbeScript.Mark@On"] }, "components": ["ProbeScript"] },
  { "name": "Off", "position": [-6, -3], "size": [1, 1], "sprite": "menu_button", "active": false,
    "button": { "onClick": ["ProbeScript.Mark@Off"] }, "components": ["ProbeScript"] },
  { "name": "Bare", "position": [-5, 0], "size": [1, 1],
    "button": { "onClick": ["ProbeScript.Mark@Bare"] }, "components": ["ProbeScript"] },
  { "name": "Under", "position": [5, -3], "size": [1, 1], "sprite": "menu_button",
    "button": { "onClick": ["ProbeScript.MarkLater@Under"] }, "components": ["ProbeScript"] },
  { "name": "Cover", "position": [5, -3], "size": [3, 3], "sprite": "menu_button", "order": 5,
    "button": { "onClick": [] } },
  { "name": "Away", "position": [30, 0], "size": [2, 1], "sprite": "menu_button",
    "button": { "onClick": ["ProbeScript.Mark@Away"] }, "components": ["ProbeScript"] },
  { "name": "Panel", "active": false, "color": [1, 1, 1, 0], "components": ["ProbeScript"],
    "children": [
      { "name": "Yes", "position": [-1, -1], "size": [1, 1], "sprite": "menu_button",
        "button": { "onClick": ["ProbeScript.Mark@Yes"] }, "components": ["ProbeScript"] },
      { "name": "No", "position": [1, -1], "size": [1, 1], "sprite": "menu_button",
        "button": { "onClick": ["ProbeScript.Free"] } } ] }
] })";

// The braces set the whole event to zero, so a field not named here, such as the repeat count, is
// zero. The scancode is filled in and not the key symbol, because the bindings below are made by
// scancode.
SDL_Event keyEvent(Uint32 type, SDL_Scancode code, Uint16 modifiers = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.scancode = code;
    event.key.keysym.mod = modifiers;
    return event;
}

// All controller events carry the same device number, 1, so they come from one controller as far
// as the router can tell.
SDL_Event padEvent(Uint32 type, Uint8 button) {
    SDL_Event event{};
    event.type = type;
    event.cbutton.which = 1;
    event.cbutton.button = button;
    return event;
}

// A running scene with its own router, driven by made-up SDL events. Tests act through tap() and
// pad(), let changes settle with frame(), and read the result with focused().
struct FocusWorld : support::World {
    InputRouter router;
    InputRequests requests;

    // The options are taken by value, so a test can change its own copy afterwards and build a
    // second world from it. ProbeScript.Free is the operation that going back looks for; in the
    // menu scene only the button No has it.
    explicit FocusWorld(FocusOptions options = {}, int scene = 1)
        : router(bindings(), {"ProbeScript.Free"}, std::move(options)) {
        useScene(scene, menuScene);
        start(scene);
        // Gives the ring its first look at the scene, so a test starts with the focus already
        // placed.
        router.afterFrame(*engine);
    }
    // Static because the constructor needs it before the object is complete, and because a test
    // builds a second router from the same bindings.
    static InputBindings bindings() {
        InputBindings made;
        made.bindKey(SDL_SCANCODE_UP, InputAction::Up);
        made.bindKey(SDL_SCANCODE_RIGHT, InputAction::Right);
        made.bindKey(SDL_SCANCODE_TAB, InputAction::Next);
        made.bindKey(SDL_SCANCODE_RETURN, InputAction::Press);
        made.bindKey(SDL_SCANCODE_ESCAPE, InputAction::Back);
        made.bindControllerButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, InputAction::Right);
        made.bindControllerButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN, InputAction::Down);
        // A has two actions at once. In a menu it presses the focused button, and in a play scene
        // with time running it must press nothing.
        made.bindControllerButton(SDL_CONTROLLER_BUTTON_A, InputAction::Up);
        made.bindControllerButton(SDL_CONTROLLER_BUTTON_A, InputAction::Press);
        made.bindControllerButton(SDL_CONTROLLER_BUTTON_B, InputAction::Cancel);
        return made;
    }
    // Sends the key down and up again, so no key stays held between taps. No overlays are passed,
    // so the key goes to the scene.
    void tap(SDL_Scancode code, Uint16 modifiers = 0) {
        router.handle(keyEvent(SDL_KEYDOWN, code, modifiers), *engine, {}, {1280, 720}, requests);
        router.handle(keyEvent(SDL_KEYUP, code, modifiers), *engine, {}, {1280, 720}, requests);
    }
    void pad(Uint8 button) {
        router.handle(padEvent(SDL_CONTROLLERBUTTONDOWN, button), *engine, {}, {1280, 720},
                      requests);
        router.handle(padEvent(SDL_CONTROLLERBUTTONUP, button), *engine, {}, {1280, 720}, requests);
    }
    // The engine steps first and the ring looks afterwards. A button shown or hidden by a test
    // moves the focus only once this has run.
    void frame() {
        frames(1);
        router.afterFrame(*engine);
    }
    // A name in place of a null pointer, so that having no focus can be compared and printed like
    // the rest.
    std::string focused() {
        engine::Object* object = router.focusRing().focused(engine->scene());
        return object ? object->name() : "(none)";
    }
};

TEST(FocusRing, TabGoesInReadingOrderSkippingHiddenLockedCoveredAndOffViewButtonsAndWraps) {
    FocusWorld world;
    // The focus before the first Tab is noted too, so five taps give six names and the last of
    // them shows the wrap.
    std::vector<std::string> seen{world.focused()};
    for (int i = 0; i < 5; ++i) {
        world.tap(SDL_SCANCODE_TAB);
        seen.push_back(world.focused());
    }
    // Shop stands 0.1 higher than Play but is read as the same row, so x decides: -3 before 0. In
    // the next row Gone, Clear and Bare are passed over and Quit is left. In the lowest, On at -6
    // comes before Open at -3, and neither Under nor its Cover appears.
    EXPECT_EQ(seen, (std::vector<std::string>{"Play", "Shop", "Quit", "On", "Open", "Play"}));
    // The five taps ended on Play, the first button, so going back wraps to the last.
    world.tap(SDL_SCANCODE_TAB, KMOD_LSHIFT);
    EXPECT_EQ(world.focused(), "Open") << "Shift+Tab goes back";
}

TEST(FocusRing, ReturnPressesTheFocusedButtonAndAnOpeningPanelTakesTheFocus) {
    FocusWorld world;
    world.tap(SDL_SCANCODE_RETURN);
    EXPECT_EQ(count("mark Play"), 1);
    world.tap(SDL_SCANCODE_TAB, KMOD_LSHIFT);
    ASSERT_EQ(world.focused(), "Open");
    world.tap(SDL_SCANCODE_RETURN); // shows the panel
    // The press has already made the panel active, but the ring notices it only after a frame.
    world.frame();
    EXPECT_EQ(world.focused(), "Yes") << "the first button of the panel that opened";
    world.get("Yes").setActive(false);
    world.frame();
    // No is still shown in the panel at this point, yet the focus is expected on Play, the first
    // button of the file.
    EXPECT_EQ(world.focused(), "Play") << "the focus leaves a button that went away";
}

TEST(FocusRing, AButtonShownInThePlaceOfTheFocusedOneKeepsTheFocusThere) {
    FocusWorld world;
    // Two steps back from Play, over Open, lead to On.
    world.tap(SDL_SCANCODE_TAB, KMOD_LSHIFT);
    world.tap(SDL_SCANCODE_TAB, KMOD_LSHIFT);
    ASSERT_EQ(world.focused(), "On");
    world.get("On").setActive(false); // a switch: "off" now shows where "on" was
    // Both changes are made before the one frame, so the ring sees one button replaced by another
    // at the same place, and not a button lost and then a new one opened.
    world.get("Off").setActive(true);
    world.frame();
    EXPECT_EQ(world.focused(), "Off") << "a switch is not a panel opening";
}

// A result screen: its restart first in the file, under a tip in the reading order.
const char* resultScene = R"({ "objects": [
  { "name": "Again", "position": [3, -3], "size": [2, 1], "sprite": "menu_button",
    "button": { "onClick": ["ProbeScript.Mark@Again"] }, "components": ["ProbeScript"] },
  { "name": "Tip", "position": [0, 0], "size": [1, 1], "sprite": "menu_button",
    "button": { "onClick": ["ProbeScript.Mark@Tip"] }, "components": ["ProbeScript"] }
] })";

// A new scene is made where the last one stood in memory, and its objects count their ids
// from the same start: what the ring noted of the old scene says nothing of the new one,
// whose first button in its file's order takes the focus, loaded once or again and again.
TEST(FocusRing, ASceneLoadedInPlaceOfAnotherGivesTheFocusToItsOwnFirstButton) {
    FocusWorld world;
    // Scenes 2 and 3 have the same content, so objects of one match those of the other in name and
    // place. That is the hardest case for telling a new scene from the old.
    world.useScene(2, resultScene);
    world.useScene(3, resultScene);
    // Covers a change between two equal scenes in both directions, then a way out to the menu and
    // back.
    for (int scene : {2, 3, 2, 1, 2}) {
        world.engine->requestLoad(scene);
        world.frame();
        world.frame();
        // Again is lower on the screen than Tip. If the reading order decided, the answer would be
        // Tip.
        EXPECT_EQ(world.focused(), scene == 1 ? "Play" : "Again") << "scene " << scene;
    }
}

TEST(FocusRing, ArrowKeysOnlyMoveTheFocusInTheScenesGivenAndStillHoldTheirKeys) {
    FocusOptions arrows;
    arrows.arrowScenes = {1};
    for (bool moves : {false, true}) {
        FocusWorld world(moves ? arrows : FocusOptions{});
        // Only the key down is sent, because tap() would release the key before the next line can
        // see it held.
        world.router.handle(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_RIGHT), *world.engine, {},
                            {1280, 720}, world.requests);
        EXPECT_TRUE(world.engine->keys().held(engine::Key::Right)) << "the game key still holds";
        // From Play the nearest button to the right is Shop.
        EXPECT_EQ(world.focused(), moves ? "Shop" : "Play");
    }
}

TEST(FocusRing, AControllerMovesPressesAndGoesBack) {
    FocusWorld world;
    // The default options name no arrow scenes, yet the directional pad moves the focus: that
    // limit is for the arrow keys.
    world.pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(world.focused(), "Shop");
    world.pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    // Clear is straight below Shop but transparent, so Quit, at (2, 0), is the nearest that can be
    // used. On and Open are a row further down.
    EXPECT_EQ(world.focused(), "Quit") << "the nearest button below";
    world.pad(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(count("mark Quit"), 1);
    world.pad(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(count("free"), 0) << "No is hidden: nothing to go back with";
    world.get("Panel").setActive(true);
    // No frame is run after the panel is shown, so the button to go back with has to be looked up
    // at the moment of the press, not remembered from the last frame.
    world.pad(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(count("free"), 1);
}

TEST(FocusRing, InAPlaySceneKeysWorkTheFocusOnlyWhileTimeStandsStill) {
    FocusOptions play;
    play.playScenes = {2};
    // The menu content is loaded under number 2, so the play scene differs from the other tests
    // only in the option.
    FocusWorld world(play, 2);
    EXPECT_EQ(world.focused(), "(none)");
    world.pad(SDL_CONTROLLER_BUTTON_A); // jumps, presses nothing
    world.tap(SDL_SCANCODE_RETURN);
    EXPECT_EQ(count("mark Play"), 0);
    // Stopped time is what turns the play scene into one that can be worked by focus, as when a
    // game is paused.
    world.engine->setTimeScale(0);
    world.frame();
    EXPECT_EQ(world.focused(), "Play");
    world.tap(SDL_SCANCODE_RETURN);
    EXPECT_EQ(count("mark Play"), 1);
}

TEST(FocusRing, AScreenOverTheSceneTakesTheKeysSoNoButtonUnderItIsPressed) {
    // Notes the keys it gets and uses each of them. It stays open on Next and closes on another
    // key, so one tap can close it and the next one must reach the scene.
    struct Screen : engine::Overlay {
        bool open = true;
        std::vector<engine::OverlayKey> keys;
        bool visible() const override { return open; }
        void draw(engine::Canvas&, double) override {}
        bool keyPressed(engine::OverlayKey key) override {
            keys.push_back(key);
            open = key == engine::OverlayKey::Next;
            return true;
        }
    } screen;
    FocusWorld world;
    std::vector<engine::Overlay*> overlays{&screen};
    // FocusWorld's own tap passes no overlays, so the screen would never be asked.
    auto tap = [&](SDL_Scancode code) {
        world.router.handle(keyEvent(SDL_KEYDOWN, code), *world.engine, overlays, {1280, 720},
                            world.requests);
        world.router.handle(keyEvent(SDL_KEYUP, code), *world.engine, overlays, {1280, 720},
                            world.requests);
    };
    tap(SDL_SCANCODE_TAB);
    EXPECT_EQ(world.focused(), "Play") << "the focus under the screen stays";
    tap(SDL_SCANCODE_RETURN); // closes the screen
    // The key that closed the screen is used up by it and must not press Play as well.
    EXPECT_EQ(count("mark Play"), 0);
    tap(SDL_SCANCODE_RETURN); // now reaches the scene
    EXPECT_EQ(count("mark Play"), 1);
    // Three taps but two keys: by the third the screen was no longer visible.
    EXPECT_EQ(screen.keys, (std::vector<engine::OverlayKey>{engine::OverlayKey::Next,
                                                            engine::OverlayKey::Press}));
}

TEST(BackControl, PassesOverAButtonUnderAnotherPanelsCover) {
    FocusWorld world;
    // A second router, because the world's own goes back with Free. This one looks for MarkLater,
    // which only Under has.
    engine::desktop::InputRouter router(FocusWorld::bindings(), {"ProbeScript.MarkLater"});
    auto escape = [&] {
        router.handle(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE), *world.engine, {}, {1280, 720},
                      world.requests);
        // The mark may come some time after the press. Running the frames in both cases makes sure
        // that a count of 0 means no press, and not one still on its way.
        world.frames(60);
    };
    escape();
    EXPECT_EQ(count("mark Under"), 0) << "Under lies beneath the cover";
    world.get("Cover").setActive(false);
    escape();
    EXPECT_EQ(count("mark Under"), 1);
}

TEST(FocusLoss, PausesARunningGameThroughItsPauseControlOnce) {
    FocusOptions options;
    options.pauseOperations = {"ProbeScript.Free"}; // the hidden No, then Play below
    FocusWorld world(options);
    // The only other button with Free is in the hidden panel, so without this there would be no
    // pause control to find.
    world.get("Play").button->onClick = {{"ProbeScript", "Free", ""}};
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    world.router.handle(lost, *world.engine, {}, {1280, 720}, world.requests);
    EXPECT_EQ(count("free"), 1);
    world.engine->setTimeScale(0); // as the pause control does
    // Minimising counts as a loss of focus as well. It comes while time stands still, where a
    // second call could undo the pause.
    lost.window.event = SDL_WINDOWEVENT_MINIMIZED;
    world.router.handle(lost, *world.engine, {}, {1280, 720}, world.requests);
    lost.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    world.router.handle(lost, *world.engine, {}, {1280, 720}, world.requests);
    EXPECT_EQ(count("free"), 1) << "a paused game is left as it is, and not resumed";
    EXPECT_EQ(world.engine->timeScale(), 0);

    options.pauseOnFocusLoss = false;
    // The options changed above do not reach the first world, which holds its own copy. The 0
    // expected below relies on the count starting afresh with this world.
    FocusWorld off(options);
    off.get("Play").button->onClick = {{"ProbeScript", "Free", ""}};
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    off.router.handle(lost, *off.engine, {}, {1280, 720}, off.requests);
    EXPECT_EQ(count("free"), 0) << "the setting turns it off";
}

TEST(FocusRing, IsDrawnAroundTheFocusedButtonAndHidesWhenThePointerIsUsed) {
    // Keeps the filled boxes and drops sprites and text, so the test sees the ring only if it is
    // made of filled boxes.
    struct Recorder : engine::Canvas {
        std::vector<engine::Box> boxes;
        void fillRect(const engine::Box& box, engine::Color) override { boxes.push_back(box); }
        void drawSprite(const std::string&, const engine::Box&, engine::Color) override {}
        void drawText(const std::string&, engine::Vec2, double, engine::TextAlign,
                      engine::Color) override {}
    };
    FocusWorld world;
    Recorder canvas;
    ASSERT_TRUE(world.router.focusRing().visible());
    world.router.focusRing().draw(canvas, 0);
    // With nothing drawn the loop below would have nothing to check and the test would pass.
    ASSERT_FALSE(canvas.boxes.empty());
    for (const engine::Box& box : canvas.boxes) {
        // Play is 2 by 1 around (-3, 3), so its edges are 1 and 0.5 from the centre, and a box may
        // be centred up to 0.4 beyond them. One at x -1.9 is 1.1 away and passes; one on Shop at x
        // 0 is 3 away and does not.
        bool aroundPlay = std::abs(box.center.x - -3) <= 1.4 && std::abs(box.center.y - 3) <= 0.9;
        EXPECT_TRUE(aroundPlay) << box.center.x << "," << box.center.y;
        EXPECT_FALSE(box.contains({-3, 3})) << "a ring, not a cover over the button";
    }
    // The position does not matter here: using the pointer at all hides the ring, and the next key
    // brings it back.
    world.router.focusRing().pointerPressed({0, 0});
    EXPECT_FALSE(world.router.focusRing().visible());
    world.tap(SDL_SCANCODE_TAB);
    EXPECT_TRUE(world.router.focusRing().visible());
}

} // namespace

namespace {

// A row a little out of line across a band edge (Right stands 0.3 higher than Left, the
// two mostly side by side), a tall button beside a short one, and one row lower down.
const char* crookedRows = R"({ "objects": [
  { "name": "Right", "position": [2, 3.0], "size": [2, 1], "sprite": "menu_button",
    "button": { "onClick": ["ProbeScript.Mark@Right"] }, "components": ["ProbeScript"] },
  { "name": "Left", "position": [-2, 2.7], "size": [2, 1], "sprite": "menu_button",
    "button": { "onClick": ["ProbeScript.Mark@Left"] }, "components": ["ProbeScript"] },
  { "name": "Short", "position": [3, 0.6], "size": [2, 0.6], "sprite": "menu_button",
    "button": { "onClick": ["ProbeScript.Mark@Short"] }, "components": ["ProbeScript"] },
  { "name": "Tall", "position": [-3, 0], "size": [2, 2.4], "sprite": "menu_button",
    "button": { "onClick": ["ProbeScript.Mark@Tall"] }, "components": ["ProbeScript"] },
  { "name": "Below", "position": [0, -3], "size": [2, 1], "sprite": "menu_button",
    "button": { "onClick": ["ProbeScript.Mark@Below"] }, "components": ["ProbeScript"] }
] })";

TEST(FocusRing, ButtonsSideBySideReadAsOneRowThoughOutOfLine) {
    // The plain world is enough, since the order is asked of the engine directly and no router
    // takes part.
    support::World world;
    world.useScene(1, crookedRows);
    world.start(1);
    std::vector<std::string> order;
    for (const engine::Object* button : engine::focusableButtons(*world.engine)) {
        order.push_back(button->name());
    }
    // Left covers heights 2.2 to 3.2 and Right 2.5 to 3.5. They share 0.7 of their height of 1, so
    // they are one row and Left comes first although it is lower. Short, 0.3 to 0.9, lies wholly
    // within Tall, -1.2 to 1.2, so again the left one leads. Below shares no height with the
    // others.
    EXPECT_EQ(order, (std::vector<std::string>{"Left", "Right", "Tall", "Short", "Below"}));
}

} // namespace
