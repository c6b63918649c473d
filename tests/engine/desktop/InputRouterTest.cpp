/*
 * Sends hand-made SDL events through the input router into a small scene of buttons and checks
 * what comes out: buttons pressed or shown as pressed, game keys held, and requests to the
 * program. InputWorld joins the engine, router, window, overlays and requests, and its send passes
 * them all along with each event. The buttons run probe operations that leave marks, so a press is
 * proved by a count and not by how the button looks. The binding tests at the end need no world
 * and read key and button names straight from settings.
 */
#include "engine/desktop/InputRouter.hpp"

#include "../Probe.hpp"
#include "engine/Settings.hpp"
#include "support/World.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using engine::Key;
using engine::Letterbox;
using engine::desktop::InputAction;
using engine::desktop::InputBindings;
using engine::desktop::InputRequests;
using engine::desktop::InputRouter;
using probe::count;

// At 1280 x 720 a world unit is 72 pixels: (5, -3) is pixel (1000, 576).
const char* buttonsScene = R"({ "objects": [
  { "name": "Jump", "position": [5, -3], "size": [2, 2], "order": 1,
    "button": { "onClick": ["ProbeScript.Mark@Jump"] }, "components": ["ProbeScript"] },
  { "name": "Fire", "position": [-5, -3], "size": [2, 2], "order": 1,
    "button": { "onClick": ["ProbeScript.Mark@Fire"] }, "components": ["ProbeScript"] },
  { "name": "Locked", "position": [0, 0], "size": [2, 2],
    "button": { "interactable": false, "onClick": ["ProbeScript.Mark@Locked"] }, "components": ["ProbeScript"] },
  { "name": "Pause", "position": [-7, 4], "size": [1, 1],
    "button": { "onClick": ["ProbeScript.Free"] } },
  { "name": "Resume", "position": [0, 3], "size": [1, 1], "active": false,
    "button": { "onClick": ["ProbeScript.Hide@Resume"] }, "components": ["ProbeScript"] }
] })";

// Elsewhere stands exactly where Jump does in the other scene, so one pixel hits either, depending
// on which scene is loaded.
const char* otherScene = R"({ "objects": [
  { "name": "Elsewhere", "position": [5, -3], "size": [2, 2],
    "button": { "onClick": ["ProbeScript.Mark@Elsewhere"] }, "components": ["ProbeScript"] }
] })";

struct Pixel {
    double x;
    double y;
};
// The middle of the view is pixel (640, 360), and pixel y grows downwards while world y grows
// upwards. Jump at (5, -3) gives 640 + 5 * 72 = 1000 and 360 + 3 * 72 = 576.
constexpr Pixel onJump{1000, 576};
constexpr Pixel onFire{280, 576};
constexpr Pixel onLocked{640, 360};
// About 3.6 units above the middle: clear of Locked, and of Resume too, whose top edge is at 3.5.
constexpr Pixel onNothing{640, 100};

// A left button event by default. The which field tells a real mouse from the one SDL makes up for
// touches.
SDL_Event mouse(Uint32 type, Pixel at, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.which = which;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = static_cast<Sint32>(at.x);
    event.button.y = static_cast<Sint32>(at.y);
    // SDL_Event is a union, so a motion event gets its own fields written last, over those of the
    // button.
    if (type == SDL_MOUSEMOTION) {
        event.motion.which = which;
        event.motion.x = static_cast<Sint32>(at.x);
        event.motion.y = static_cast<Sint32>(at.y);
    }
    return event;
}

// SDL gives touches as fractions of the window, not pixels: (1000, 576) becomes (0.78125, 0.8).
// The division is by 1280 and 720, so this fits only a window of that size.
SDL_Event finger(Uint32 type, SDL_FingerID id, Pixel at) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = static_cast<float>(at.x / 1280);
    event.tfinger.y = static_cast<float>(at.y / 720);
    return event;
}

// A key by its place; the key code is what a French (AZERTY) layout would give there,
// which the bindings must not look at.
SDL_Event key(Uint32 type, SDL_Scancode code, Uint16 modifiers = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.scancode = code;
    event.key.keysym.sym = code == SDL_SCANCODE_W   ? SDLK_z
                           : code == SDL_SCANCODE_Q ? SDLK_a
                                                    : SDLK_UNKNOWN;
    event.key.keysym.mod = modifiers;
    return event;
}

// The controller id goes along because holds are kept by device: pulling out a controller must
// free what that one held.
SDL_Event controllerButton(Uint32 type, SDL_JoystickID controller, Uint8 button) {
    SDL_Event event{};
    event.type = type;
    event.cbutton.which = controller;
    event.cbutton.button = button;
    return event;
}

// An overlay that counts the presses it is offered. The two flags set whether it can be seen and
// whether it keeps a press from the scene.
class TakingOverlay : public engine::Overlay {
  public:
    bool shown = true;
    bool takes = true;
    int presses = 0;
    bool visible() const override { return shown; }
    void draw(engine::Canvas&, double) override {}
    bool pointerPressed(engine::Vec2) override {
        // Counted before the answer, so a press that is let through still shows that the overlay
        // was asked first.
        ++presses;
        return takes;
    }
};

// The window and the overlays are plain members, so a test can swap them between two events. The
// router's afterFrame is not called here, as these tests do not follow the focus.
struct InputWorld : support::World {
    // The order of the back operations is their rank: a shown button with Hide is pressed before
    // one with Free.
    InputRouter router{bindings(), {"ProbeScript.Hide", "ProbeScript.Free"}};
    Letterbox window{1280, 720};
    std::vector<engine::Overlay*> overlays;
    InputRequests requests;

    // Both scenes must be in place before the start. Play begins in 2, and 3 is reached only when
    // a test asks for it.
    InputWorld() {
        useScene(2, buttonsScene);
        useScene(3, otherScene);
        start(2);
    }
    // Up has three sources, two keys and a controller button, so that a test can let go of them
    // one by one.
    static InputBindings bindings() {
        InputBindings made;
        made.bindKey(SDL_SCANCODE_UP, InputAction::Up);
        made.bindKey(SDL_SCANCODE_W, InputAction::Up);
        made.bindKey(SDL_SCANCODE_ESCAPE, InputAction::Back);
        made.bindKey(SDL_SCANCODE_F11, InputAction::Fullscreen);
        made.bindKey(SDL_SCANCODE_F12, InputAction::Screenshot);
        made.bindControllerButton(SDL_CONTROLLER_BUTTON_DPAD_UP, InputAction::Up);
        made.bindControllerButton(SDL_CONTROLLER_BUTTON_START, InputAction::Back);
        return made;
    }
    void send(const SDL_Event& event) { router.handle(event, *engine, overlays, window, requests); }
    bool held(Key which) const { return engine->keys().held(which); }
    // Reads how the button looks, not whether its operation ran; count tells that.
    bool shownPressed(const char* name) const { return get(name).button->pressed; }
};

// The name becomes part of the test's name, where GoogleTest allows letters and digits but no
// spaces.
struct ClickCase {
    const char* name;
    Pixel down;
    Pixel up;
    int jumpPresses;
};

class PointerClicks : public testing::TestWithParam<ClickCase> {};

// The press of Jump is checked after each half of the click. Fire must stay unpressed even when
// the release lands on it, and no case may leave Jump looking pressed.
TEST_P(PointerClicks, PressAButtonWhenDownAndUpAreOnIt) {
    InputWorld world;
    world.send(mouse(SDL_MOUSEBUTTONDOWN, GetParam().down));
    EXPECT_EQ(count("mark Jump"), 0) << "a press happens on release, not before";
    world.send(mouse(SDL_MOUSEBUTTONUP, GetParam().up));
    EXPECT_EQ(count("mark Jump"), GetParam().jumpPresses);
    EXPECT_EQ(count("mark Fire"), 0);
    EXPECT_FALSE(world.shownPressed("Jump"));
}

// Jump covers x 4 to 6 and y -4 to -2. Pixel (1060, 630) is about (5.8, -3.75), still inside
// though away from the middle, so down and up need not be at the same point.
INSTANTIATE_TEST_SUITE_P(Releases, PointerClicks,
                         testing::Values(ClickCase{"OnTheButton", onJump, onJump, 1},
                                         ClickCase{"ElsewhereOnTheButton", onJump, {1060, 630}, 1},
                                         ClickCase{"OffTheButton", onJump, onNothing, 0},
                                         ClickCase{"OnAnotherButton", onJump, onFire, 0},
                                         ClickCase{"DownOffUpOn", onNothing, onJump, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Sliding off the button lifts it without giving up the press: sliding back pushes it down again,
// and the release there still counts once.
TEST(PointerInput, AButtonShowsPressedOnlyWhileThePointerHoldsItOverIt) {
    InputWorld world;
    world.send(mouse(SDL_MOUSEBUTTONDOWN, onJump));
    EXPECT_TRUE(world.shownPressed("Jump"));
    world.send(mouse(SDL_MOUSEMOTION, onNothing));
    EXPECT_FALSE(world.shownPressed("Jump"));
    world.send(mouse(SDL_MOUSEMOTION, onJump));
    EXPECT_TRUE(world.shownPressed("Jump"));
    world.send(mouse(SDL_MOUSEBUTTONUP, onJump));
    EXPECT_FALSE(world.shownPressed("Jump"));
    EXPECT_EQ(count("mark Jump"), 1);
}

// The events come interleaved, as finger and made-up mouse both go down before either goes up.
// Those marked SDL_TOUCH_MOUSEID must be ignored, or the count would be 2.
TEST(PointerInput, ATouchCountsOnceThoughSdlAlsoReportsItAsTheMouse) {
    InputWorld world;
    world.send(finger(SDL_FINGERDOWN, 7, onJump));
    world.send(mouse(SDL_MOUSEBUTTONDOWN, onJump, SDL_TOUCH_MOUSEID));
    world.send(finger(SDL_FINGERUP, 7, onJump));
    world.send(mouse(SDL_MOUSEBUTTONUP, onJump, SDL_TOUCH_MOUSEID));
    EXPECT_EQ(count("mark Jump"), 1);
}

// Each finger id keeps its own button. The second finger lifts first, and its release must neither
// press nor let go of what the first one holds.
TEST(PointerInput, TwoFingersHoldTwoButtonsAtOnce) {
    InputWorld world;
    world.send(finger(SDL_FINGERDOWN, 1, onJump));
    world.send(finger(SDL_FINGERDOWN, 2, onFire));
    EXPECT_TRUE(world.shownPressed("Jump"));
    EXPECT_TRUE(world.shownPressed("Fire"));
    world.send(finger(SDL_FINGERUP, 2, onFire));
    EXPECT_EQ(count("mark Fire"), 1);
    EXPECT_TRUE(world.shownPressed("Jump"));
    world.send(finger(SDL_FINGERUP, 1, onJump));
    EXPECT_EQ(count("mark Jump"), 1);
}

TEST(PointerInput, AButtonThatIsNotInteractableNeitherShowsPressedNorPresses) {
    InputWorld world;
    world.send(mouse(SDL_MOUSEBUTTONDOWN, onLocked));
    EXPECT_FALSE(world.shownPressed("Locked"));
    world.send(mouse(SDL_MOUSEBUTTONUP, onLocked));
    EXPECT_EQ(count("mark Locked"), 0);
}

TEST(PointerInput, PointsInTheBarsPressNothing) {
    InputWorld world;
    // The view keeps its 720 pixel height and is centred, which leaves bars of (1024 - 720) / 2 =
    // 152. The click at y 100 is in the top bar; Jump moves from 576 to 576 + 152 = 728.
    world.window = Letterbox(1280, 1024); // the view runs from y 152 to 872
    world.send(mouse(SDL_MOUSEBUTTONDOWN, {1000, 100}));
    world.send(mouse(SDL_MOUSEBUTTONUP, {1000, 100}));
    world.send(mouse(SDL_MOUSEBUTTONDOWN, {1000, 728})); // Jump, in the barred window
    world.send(mouse(SDL_MOUSEBUTTONUP, {1000, 728}));
    // One mark for two clicks: the one in the bar gave nothing and the one in the view was placed
    // correctly.
    EXPECT_EQ(count("mark Jump"), 1);
}

struct OverlayCase {
    const char* name;
    bool shown;
    bool takes;
    int overlayPresses;
    int jumpPresses;
};

class OverlayPointers : public testing::TestWithParam<OverlayCase> {};

// The overlay is set up before the click, and both its own count and the scene's are read, to tell
// a press that was taken from one that was never offered.
TEST_P(OverlayPointers, SeeThePointerFirstAndMayTakeIt) {
    InputWorld world;
    TakingOverlay overlay;
    overlay.shown = GetParam().shown;
    overlay.takes = GetParam().takes;
    world.overlays = {&overlay};
    world.send(mouse(SDL_MOUSEBUTTONDOWN, onJump));
    world.send(mouse(SDL_MOUSEBUTTONUP, onJump));
    EXPECT_EQ(overlay.presses, GetParam().overlayPresses);
    EXPECT_EQ(count("mark Jump"), GetParam().jumpPresses);
}

// The hidden overlay would take the press if asked, so its count of 0 shows that visibility is
// checked first.
INSTANTIATE_TEST_SUITE_P(Overlays, OverlayPointers,
                         testing::Values(OverlayCase{"TakesIt", true, true, 1, 0},
                                         OverlayCase{"LetsItThrough", true, false, 1, 1},
                                         OverlayCase{"Hidden", false, true, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The pressed button belongs to the scene left behind. The router must drop that press instead of
// looking up what now lies under the pointer.
TEST(PointerInput, AReleaseAfterTheSceneChangedPressesNothingInTheNewScene) {
    InputWorld world;
    world.send(mouse(SDL_MOUSEBUTTONDOWN, onJump));
    world.engine->requestLoad(3);
    // The load is only requested above; this frame carries it out.
    world.frames(1);
    ASSERT_EQ(world.sceneIndex(), 3);
    world.send(mouse(SDL_MOUSEBUTTONUP, onJump)); // over "Elsewhere" now
    EXPECT_EQ(count("mark Elsewhere"), 0);
    EXPECT_EQ(count("mark Jump"), 0);
}

// A hold is the sum of its sources, not a single flag. If the first key up cleared it, Up would be
// let go while W and the controller still hold it.
TEST(KeyInput, AKeyStaysHeldWhileAnyOfItsKeysOrButtonsIsDown) {
    InputWorld world;
    world.send(key(SDL_KEYDOWN, SDL_SCANCODE_UP));
    world.send(key(SDL_KEYDOWN, SDL_SCANCODE_W));
    world.send(controllerButton(SDL_CONTROLLERBUTTONDOWN, 3, SDL_CONTROLLER_BUTTON_DPAD_UP));
    world.send(key(SDL_KEYUP, SDL_SCANCODE_UP));
    EXPECT_TRUE(world.held(Key::Up));
    world.send(key(SDL_KEYUP, SDL_SCANCODE_W));
    EXPECT_TRUE(world.held(Key::Up)) << "the controller still holds it";
    world.send(controllerButton(SDL_CONTROLLERBUTTONUP, 3, SDL_CONTROLLER_BUTTON_DPAD_UP));
    EXPECT_FALSE(world.held(Key::Up));
    EXPECT_FALSE(world.held(Key::Down));
}

// No button up is sent. The removal event has to free the hold by itself, and its id must match
// the 3 that pressed, or Up would stay held.
TEST(KeyInput, AControllerPulledOutLetsGoOfWhatItHeld) {
    InputWorld world;
    world.send(controllerButton(SDL_CONTROLLERBUTTONDOWN, 3, SDL_CONTROLLER_BUTTON_DPAD_UP));
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 3;
    world.send(removed);
    EXPECT_FALSE(world.held(Key::Up));
}

// Keys and pointer are both let go of, since their releases may go to another window. The press is
// forgotten, not just hidden: the later mouse up over Jump does nothing.
TEST(KeyInput, LosingFocusLetsGoOfEverything) {
    InputWorld world;
    world.send(key(SDL_KEYDOWN, SDL_SCANCODE_UP));
    world.send(mouse(SDL_MOUSEBUTTONDOWN, onJump));
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    world.send(focus);
    EXPECT_FALSE(world.held(Key::Up));
    EXPECT_FALSE(world.shownPressed("Jump"));
    world.send(mouse(SDL_MOUSEBUTTONUP, onJump));
    EXPECT_EQ(count("mark Jump"), 0);
}

// The values form a sequence, each starting from the state the last one left. An axis runs to
// about 32768: -20000 is past half way and holds Left, -14000 is short of half but keeps what is
// already held, and -5000 lets go. The gap between the two limits stops a stick resting near one
// of them from flickering.
TEST(KeyInput, TheStickHoldsDirectionsPastHalfWayAndLetsGoNearTheMiddle) {
    InputWorld world;
    SDL_Event axis{};
    axis.type = SDL_CONTROLLERAXISMOTION;
    axis.caxis.which = 4;
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    for (auto [value, left, right] :
         std::vector<std::tuple<Sint16, bool, bool>>{{-20000, true, false},
                                                     {-14000, true, false},
                                                     {-5000, false, false},
                                                     {20000, false, true},
                                                     {14000, false, true},
                                                     {0, false, false}}) {
        axis.caxis.value = value;
        world.send(axis);
        EXPECT_EQ(world.held(Key::Left), left) << value;
        EXPECT_EQ(world.held(Key::Right), right) << value;
    }
}

// The search goes operation by operation, not button by button. Only key or button downs are sent,
// so the back control acts on the way down, unlike a click.
TEST(BackControl, PressesTheFirstShownButtonOfTheFirstOperationThatHasOne) {
    InputWorld world;
    world.send(key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE)); // Resume is hidden: Pause's Free is next
    EXPECT_EQ(count("free"), 1);
    world.get("Resume").setActive(true);
    world.send(controllerButton(SDL_CONTROLLERBUTTONDOWN, 2, SDL_CONTROLLER_BUTTON_START));
    EXPECT_FALSE(world.get("Resume").activeSelf()) << "Resume's Hide comes first in the list";
    EXPECT_EQ(count("free"), 1);
    // Resume has hidden itself and Pause can no longer be used, so the search ends with nothing
    // and the key does no harm.
    world.get("Pause").setInteractable(false);
    world.send(key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE)); // nothing left to press
    EXPECT_EQ(count("free"), 1);
}

// Return asks for fullscreen only together with Alt, though no binding in InputWorld names it, and
// letting go of F12 asks for nothing. All three flags are compared in each case, so one request
// cannot set off another.
TEST(ProgramKeys, AskTheProgramForFullscreenScreenshotsAndQuitting) {
    struct Case {
        SDL_Event event;
        bool fullscreen;
        bool screenshot;
        bool quit;
    };
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    std::vector<Case> cases = {
        {key(SDL_KEYDOWN, SDL_SCANCODE_F11), true, false, false},
        {key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT), true, false, false},
        {key(SDL_KEYDOWN, SDL_SCANCODE_RETURN), false, false, false},
        {key(SDL_KEYDOWN, SDL_SCANCODE_F12), false, true, false},
        {key(SDL_KEYUP, SDL_SCANCODE_F12), false, false, false},
        {quit, false, false, true}};
    for (const Case& c : cases) {
        // A new world for each case, because requests gathered from an earlier event would still
        // be set.
        InputWorld world;
        world.send(c.event);
        EXPECT_EQ(world.requests.toggleFullscreen, c.fullscreen);
        EXPECT_EQ(world.requests.screenshot, c.screenshot);
        EXPECT_EQ(world.requests.quit, c.quit);
    }
}

// A setting is a list of names with commas between. An unknown name is reported and skipped while
// the rest of its list still binds: P works although NoSuchKey stands beside it.
TEST(InputBindings, ComeFromTheSettingsAndUnknownNamesAreReported) {
    engine::Settings settings;
    settings.set("keys.up", "Up,W");
    settings.set("keys.p", "P,NoSuchKey");
    settings.set("keys.press", "Return,Space");
    settings.set("controller.press", "a");
    settings.set("controller.down", "dpdown,nosuchbutton");
    settings.set("controller.up", "a");
    std::vector<std::string> problems;
    InputBindings bindings = InputBindings::fromSettings(settings, problems);
    using Actions = std::vector<InputAction>;
    EXPECT_EQ(bindings.forKey(SDL_SCANCODE_UP), Actions{InputAction::Up});
    EXPECT_EQ(bindings.forKey(SDL_SCANCODE_W), Actions{InputAction::Up}) << "by place, not letter";
    EXPECT_EQ(bindings.forKey(SDL_SCANCODE_P), Actions{InputAction::P});
    EXPECT_EQ(bindings.forKey(SDL_SCANCODE_SPACE), Actions{InputAction::Press});
    EXPECT_EQ(bindings.forControllerButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN),
              Actions{InputAction::Down});
    // Up comes first although controller.press was set before controller.up, so the order is not
    // that of the set calls.
    EXPECT_EQ(bindings.forControllerButton(SDL_CONTROLLER_BUTTON_A),
              (Actions{InputAction::Up, InputAction::Press}))
        << "one button may do two things";
    // A key with no binding gives an empty list and is not a problem to report.
    EXPECT_EQ(bindings.forKey(SDL_SCANCODE_Q), Actions{});
    // Exactly two, so none of the good names was reported along with the bad ones.
    ASSERT_EQ(problems.size(), 2u);
    // Looks through the whole list, so the test does not depend on the order in which problems are
    // found.
    auto mentions = [&](const char* name) {
        return std::any_of(problems.begin(), problems.end(), [&](const std::string& problem) {
            return problem.find(name) != std::string::npos;
        });
    };
    EXPECT_TRUE(mentions("keys.p: no key is named \"NoSuchKey\""));
    EXPECT_TRUE(mentions("controller.down: no controller button is named \"nosuchbutton\""));
}

} // namespace

namespace {

// Guards the shipped settings file itself: a misspelt key or button name in it would turn up as a
// problem here.
TEST(InputBindings, TheShippedKeysAllNameKeysAndButtonsAndReadByPlace) {
    engine::Settings settings;
    ASSERT_EQ(settings.mergeFile(support::contentDir() + "/settings.toml"), std::nullopt);
    std::vector<std::string> problems;
    InputBindings bindings = InputBindings::fromSettings(settings, problems);
    // The message is built only when the check fails, so front() is never called on an empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    using Actions = std::vector<InputAction>;
    // W, A, S, D by place: on an AZERTY keyboard the keys there print Z, Q, S, D.
    EXPECT_EQ(bindings.forKey(SDL_SCANCODE_W), Actions{InputAction::Up});
    EXPECT_EQ(bindings.forKey(SDL_SCANCODE_A), Actions{InputAction::Left});
    EXPECT_EQ(bindings.forKey(SDL_SCANCODE_P), Actions{InputAction::P});
    EXPECT_EQ(bindings.forKey(SDL_SCANCODE_TAB), Actions{InputAction::Next});
    for (SDL_Scancode press : {SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER, SDL_SCANCODE_SPACE}) {
        EXPECT_EQ(bindings.forKey(press), Actions{InputAction::Press}) << press;
    }
    // One button carries both actions, so the bindings alone do not say which one counts; the
    // router settles that by what is on the screen.
    EXPECT_EQ(bindings.forControllerButton(SDL_CONTROLLER_BUTTON_B),
              (Actions{InputAction::Down, InputAction::Cancel}));
}

} // namespace
