/*
 * Turns SDL events into held game keys, button presses, moves of the focus and requests to the
 * program. Keys and controller buttons are looked up in the bindings and pass through action; the
 * left stick goes straight to hold, and mouse and fingers go to the pointer methods. Two records
 * outlive a single event: holders_ has the sources that hold each game key, and pointers_ has what
 * each pressed pointer began on. Both are emptied when the window loses the focus or the bindings
 * change. Presses by name are built as SDL events and take the same way through handle.
 */
#include "engine/desktop/InputRouter.hpp"

#include "engine/Binding.hpp"
#include "engine/Engine.hpp"
#include "engine/Object.hpp"
#include "engine/Preferences.hpp"
#include "engine/Scene.hpp"

#include <SDL.h>

#include <cstdlib>

namespace engine::desktop {
namespace {

constexpr int stickPressed = 16000; // of 32767: a stick counts as held past about half way
// Lower than the pressing limit, so that a stick trembling around one value does not press and
// release over and over: at 14000 it keeps whichever state it had.
constexpr int stickReleased = 12000;

enum class SourceKind : std::uint64_t { Keyboard = 1, ControllerButton = 2, Stick = 3 };

// Packs one source of input into a number: the kind from bit 56, the device in 32 bits from bit
// 16, the code in the low 16. Button 11 of controller 2 becomes 0x020000000002000B. Masking the
// device keeps a negative id from running into the kind.
std::uint64_t source(SourceKind kind, std::uint64_t device, std::uint64_t code) {
    return (static_cast<std::uint64_t>(kind) << 56) | ((device & 0xffffffffull) << 16) |
           (code & 0xffffull);
}
SourceKind kindOf(std::uint64_t holder) {
    return static_cast<SourceKind>(holder >> 56);
}
std::uint64_t deviceOf(std::uint64_t holder) {
    return (holder >> 16) & 0xffffffffull;
}
// Whether holding this moves the focus too, where the focus works: a controller's d-pad
// and stick do; its face buttons, though bound to directions for play, do not; the
// keyboard's keys only in the scenes that allow it.
bool pointsTheFocus(std::uint64_t holder) {
    std::uint64_t code = holder & 0xffffull;
    switch (kindOf(holder)) {
    case SourceKind::Stick:
        return true;
    case SourceKind::ControllerButton:
        return code == SDL_CONTROLLER_BUTTON_DPAD_UP || code == SDL_CONTROLLER_BUTTON_DPAD_DOWN ||
               code == SDL_CONTROLLER_BUTTON_DPAD_LEFT || code == SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
    case SourceKind::Keyboard:
        return false;
    }
    return false;
}

// Actions without an overlay key, such as Fullscreen, are not offered to the overlays at all.
std::optional<OverlayKey> overlayKeyOf(InputAction action) {
    switch (action) {
    case InputAction::Press:
        return OverlayKey::Press;
    case InputAction::Back:
    case InputAction::Cancel:
        return OverlayKey::Back;
    case InputAction::Next:
        return OverlayKey::Next;
    default:
        return std::nullopt;
    }
}

} // namespace

InputRouter::InputRouter(InputBindings bindings, std::vector<std::string> backOperations,
                         FocusOptions focus)
    : bindings_(std::move(bindings)), backOperations_(std::move(backOperations)),
      focus_(std::move(focus)) {}

// The controllers are closed here, so the router has to go before SDL's controller subsystem is
// shut down.
InputRouter::~InputRouter() {
    for (auto& [id, controller] : controllers_) {
        SDL_GameControllerClose(controller);
    }
}

// Requests are only ever switched on here, never off, so one InputRequests can gather the wishes
// of many events.
void InputRouter::handle(const SDL_Event& event, Engine& engine,
                         const std::vector<Overlay*>& overlays, const Letterbox& space,
                         InputRequests& requests) {
    // Clears handling_ on every way out of the function. It points at the caller's list, which may
    // be a temporary, and hold reads it whenever it is not null.
    struct Handling {
        const std::vector<Overlay*>*& during;
        ~Handling() { during = nullptr; }
    } handling{handling_};
    handling_ = &overlays;
    switch (event.type) {
    case SDL_QUIT:
        requests.quit = true;
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        bool down = event.type == SDL_KEYDOWN;
        SDL_Scancode key = event.key.keysym.scancode;
        // Only the first press counts; the repeats of a key held down would otherwise run its
        // actions again and again.
        if (down && event.key.repeat != 0) {
            break;
        }
        // Alt+Enter is taken before the bindings are looked up, so that it does not also do what
        // Enter is bound to. Keeping the earlier value lets a request from a previous event
        // survive the key's release.
        if ((key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_KP_ENTER) &&
            (event.key.keysym.mod & KMOD_ALT) != 0) {
            requests.toggleFullscreen = requests.toggleFullscreen || down;
            break;
        }
        engine.preferences().noteInput(InputKind::Keyboard);
        // A control waiting for its key takes the next one pressed, whatever it does now.
        if (down && engine.preferences().waitingFor(InputKind::Keyboard)) {
            // Only the press is swallowed. The release goes on to the bindings, where taking away
            // a holder that was never added changes nothing.
            engine.preferences().offer(InputKind::Keyboard, SDL_GetScancodeName(key));
            break;
        }
        bool shift = (event.key.keysym.mod & KMOD_SHIFT) != 0;
        // All actions of the key run with the same holder, so a key bound to two directions holds
        // both and lets both go.
        for (InputAction bound : bindings_.forKey(key)) {
            action(bound, down, source(SourceKind::Keyboard, 0, static_cast<std::uint32_t>(key)),
                   shift, engine, overlays, requests);
        }
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
        // SDL also reports touches as mouse events under this id. The finger events below deal
        // with them, and without the check one tap would count twice.
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
            pointerDown(mousePointer, event.button.x, event.button.y, engine, overlays, space);
        }
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID) {
            pointerMoved(mousePointer, event.motion.x, event.motion.y, engine, space);
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
            pointerUp(mousePointer, event.button.x, event.button.y, engine, space);
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // SDL gives finger positions as fractions of the window, from 0 to 1: 0.25 on a surface
        // 1280 wide is 320.
        double x = event.tfinger.x * space.surfaceWidth();
        double y = event.tfinger.y * space.surfaceHeight();
        PointerId finger = event.tfinger.fingerId;
        if (event.type == SDL_FINGERDOWN) {
            pointerDown(finger, x, y, engine, overlays, space);
        } else if (event.type == SDL_FINGERMOTION) {
            pointerMoved(finger, x, y, engine, space);
        } else {
            pointerUp(finger, x, y, engine, space);
        }
        break;
    }
    case SDL_WINDOWEVENT:
        // The release of a key may never arrive once the window is out of use, so everything held
        // is let go now. Several of these events can come for one minimising; the later ones find
        // nothing left to release.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
            event.window.event == SDL_WINDOWEVENT_MINIMIZED ||
            event.window.event == SDL_WINDOWEVENT_HIDDEN) {
            focusLost(engine);
        }
        break;
    case SDL_CONTROLLERDEVICEADDED:
        // Here `which` is a device index, good only for opening the controller; in the removal
        // event below it is the lasting instance id.
        controllerAdded(event.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        controllerRemoved(event.cdevice.which, engine);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        engine.preferences().noteInput(InputKind::Controller);
        if (event.type == SDL_CONTROLLERBUTTONDOWN &&
            engine.preferences().waitingFor(InputKind::Controller)) {
            const char* name = SDL_GameControllerGetStringForButton(
                static_cast<SDL_GameControllerButton>(event.cbutton.button));
            // A button without an SDL name cannot be offered, but its press is still used up and
            // the control goes on waiting.
            if (name != nullptr) {
                engine.preferences().offer(InputKind::Controller, name);
            }
            break;
        }
        for (InputAction bound : bindings_.forControllerButton(event.cbutton.button)) {
            // A controller has no Shift, so its Next moves the focus forwards.
            action(bound, event.type == SDL_CONTROLLERBUTTONDOWN,
                   source(SourceKind::ControllerButton,
                          static_cast<std::uint32_t>(event.cbutton.which), event.cbutton.button),
                   false, engine, overlays, requests);
        }
        break;
    case SDL_CONTROLLERAXISMOTION:
        stick(event.caxis.which, event.caxis.axis, event.caxis.value, engine);
        break;
    default:
        break;
    }
}

// Actions that hold a game key need both press and release and go to hold; the others act on the
// press alone. For those the overlays come before the game, and the first one to use the key ends
// the matter.
void InputRouter::action(InputAction bound, bool down, std::uint64_t holder, bool shift,
                         Engine& engine, const std::vector<Overlay*>& overlays,
                         InputRequests& requests) {
    if (auto key = heldKeyOf(bound)) {
        hold(*key, holder, down, engine);
        return;
    }
    if (!down) {
        return;
    }
    if (auto key = overlayKeyOf(bound)) {
        // From the back of the list, so the overlay added last is asked first.
        for (auto overlay = overlays.rbegin(); overlay != overlays.rend(); ++overlay) {
            if (*overlay != nullptr && (*overlay)->visible() && (*overlay)->keyPressed(*key)) {
                return;
            }
        }
    }
    // Press, Next and Cancel do nothing while the focus does not work, so a button bound to both P
    // and Press only holds P during play. Back works either way.
    bool focusing = focusWorks(engine);
    switch (bound) {
    case InputAction::Back:
        pressBack(engine);
        break;
    case InputAction::Cancel:
        if (focusing) {
            pressBack(engine);
        }
        break;
    case InputAction::Press:
        if (focusing) {
            ring_.press(engine);
        }
        break;
    case InputAction::Next:
        if (focusing) {
            shift ? ring_.previous(engine) : ring_.next(engine);
        }
        break;
    case InputAction::Fullscreen:
        requests.toggleFullscreen = true;
        break;
    case InputAction::Screenshot:
        requests.screenshot = true;
        break;
    default:
        break;
    }
}

// A game key is down as long as at least one source holds it. With W and the Up key both bound to
// Up, letting go of W leaves Up held until the other key is released too.
void InputRouter::hold(Key key, std::uint64_t holder, bool down, Engine& engine) {
    auto& holders = holders_[static_cast<std::size_t>(key)];
    // True only when this source was not holding the key yet, so a second press without a release
    // between them does not move the focus again.
    bool pressedNow = down && holders.insert(holder).second;
    if (!down) {
        holders.erase(holder);
    }
    engine.keys().set(key, !holders.empty());
    // Keyboard directions move the focus only in the scenes listed in arrowScenes; pointsTheFocus
    // decides for controllers.
    bool keyboardPoints = kindOf(holder) == SourceKind::Keyboard &&
                          focus_.arrowScenes.count(engine.sceneIndex()) != 0;
    if (pressedNow && key != Key::P && focusWorks(engine) &&
        (pointsTheFocus(holder) || keyboardPoints)) {
        // Indexed by the key's own value, so Key has to begin with Up, Down, Left, Right in this
        // order. P is ruled out above because it has no entry here.
        constexpr FocusDirection ways[] = {FocusDirection::Up, FocusDirection::Down,
                                           FocusDirection::Left, FocusDirection::Right};
        const FocusDirection way = ways[static_cast<int>(key)];
        // An overlay that keeps a focus of its own (a screen over the scene) takes it first.
        if (handling_ != nullptr) {
            for (auto overlay = handling_->rbegin(); overlay != handling_->rend(); ++overlay) {
                if (*overlay != nullptr && (*overlay)->visible() && (*overlay)->focusMoved(way)) {
                    return;
                }
            }
        }
        // Reached when no overlay took the move, and also for a hold from outside handle, when
        // handling_ is null.
        ring_.move(engine, way);
    }
}

// Treats each half of a left stick axis as a button. Pushed to 17000 on x it holds Right, at 13000
// it still does, and at 11000 it lets go. Other axes are ignored.
void InputRouter::stick(SDL_JoystickID controller, int axis, int value, Engine& engine) {
    Key negative;
    Key positive;
    if (axis == SDL_CONTROLLER_AXIS_LEFTX) {
        negative = Key::Left;
        positive = Key::Right;
    } else if (axis == SDL_CONTROLLER_AXIS_LEFTY) {
        negative = Key::Up; // the stick's y grows downwards
        positive = Key::Down;
    } else {
        return;
    }
    // Whether the direction is held is read from holders_ and not stored separately. After
    // releaseAll a stick that is still pushed therefore counts as a new press at its next motion.
    auto update = [&](Key key, bool beyond, bool within, std::uint64_t direction) {
        std::uint64_t holder =
            source(SourceKind::Stick, static_cast<std::uint32_t>(controller), direction);
        bool held = holders_[static_cast<std::size_t>(key)].count(holder) != 0;
        if (!held && beyond) {
            hold(key, holder, true, engine);
        } else if (held && within) {
            hold(key, holder, false, engine);
        }
    };
    // Gives each direction its own code: 0 and 1 for left and right, 2 and 3 for up and down.
    std::uint64_t base = static_cast<std::uint64_t>(axis) * 2;
    update(negative, value <= -stickPressed, value > -stickReleased, base);
    update(positive, value >= stickPressed, value < stickReleased, base + 1);
}

void InputRouter::controllerAdded(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) {
        return;
    }
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) {
        return;
    }
    // Controllers are kept by instance id, because device indices shift as others come and go.
    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (controllers_.count(id) != 0) {
        SDL_GameControllerClose(controller); // already open: SDL reports some devices twice
        return;
    }
    controllers_[id] = controller;
}

void InputRouter::controllerRemoved(SDL_JoystickID controller, Engine& engine) {
    if (auto found = controllers_.find(controller); found != controllers_.end()) {
        SDL_GameControllerClose(found->second);
        controllers_.erase(found);
    }
    // Whatever that controller held is let go: a pulled cable must not leave a key down.
    for (std::size_t key = 0; key < holders_.size(); ++key) {
        // Keyboard holders are spared by kind, since they carry device 0 and a controller may have
        // the id 0 as well. The id is cast to 32 bits to match what source stored.
        std::erase_if(holders_[key], [&](std::uint64_t holder) {
            return kindOf(holder) != SourceKind::Keyboard &&
                   deviceOf(holder) == static_cast<std::uint32_t>(controller);
        });
        // Worked out from the holders that remain, so a key the keyboard also holds stays down.
        engine.keys().set(static_cast<Key>(key), !holders_[key].empty());
    }
}

void InputRouter::setBindings(InputBindings bindings, Engine& engine) {
    // Has to come before the change: the release of a key now held would be looked up in the new
    // bindings and might never reach the game key it was holding.
    releaseAll(engine);
    bindings_ = std::move(bindings);
}

// Forgets all that is held, by keys and by pointers. Buttons lose their pressed look without being
// pressed, and a pointer let go later finds no entry and does nothing.
void InputRouter::releaseAll(Engine& engine) {
    for (auto& holders : holders_) {
        holders.clear();
    }
    engine.keys().releaseAll();
    for (auto& [pointer, held] : pointers_) {
        if (Object* object = heldObject(held, engine)) {
            object->button->pressed = false;
        }
    }
    pointers_.clear();
}

bool InputRouter::pressBack(Engine& engine) {
    return pressFirstBoundTo(backOperations_, engine);
}

namespace {
// "Shift+Tab" as the key and its modifiers; an unknown scancode when no key has the name.
std::pair<SDL_Scancode, Uint16> keyAndModifiers(const std::string& name) {
    Uint16 modifiers = 0;
    std::string rest = name;
    // The prefixes are tried once each, in this order. "Shift+Ctrl+A" gives both modifiers and the
    // key A, while "Ctrl+Shift+A" loses only "Ctrl+" and leaves "Shift+A", which is no key's name.
    for (auto [prefix, modifier] : {std::pair{"Shift+", KMOD_LSHIFT},
                                    std::pair{"Ctrl+", KMOD_LCTRL}, std::pair{"Alt+", KMOD_LALT}}) {
        std::string_view wanted(prefix);
        if (rest.size() > wanted.size() && rest.compare(0, wanted.size(), wanted) == 0) {
            modifiers |= modifier;
            rest = rest.substr(wanted.size());
        }
    }
    return {SDL_GetScancodeFromName(rest.c_str()), modifiers};
}
} // namespace

// Press and release follow each other within the call, so no frame runs with the key down. Holding
// a key over several frames takes two calls of changeKeyNamed. An unknown name gives false before
// anything is sent.
bool InputRouter::pressKeyNamed(const std::string& name, Engine& engine, InputRequests& requests) {
    return changeKeyNamed(name, true, engine, requests) &&
           changeKeyNamed(name, false, engine, requests);
}

bool InputRouter::changeKeyNamed(const std::string& name, bool down, Engine& engine,
                                 InputRequests& requests) {
    auto [scancode, modifiers] = keyAndModifiers(name);
    if (scancode == SDL_SCANCODE_UNKNOWN) {
        return false;
    }
    // Zeroed, so the press does not look like a repeat, which handle would drop.
    SDL_Event event{};
    event.key.keysym.scancode = scancode;
    event.key.keysym.mod = modifiers;
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    // No overlays are passed, so the key goes straight to the game. The letterbox only fills the
    // parameter: key events have no position.
    handle(event, engine, {}, Letterbox(1280, 720), requests);
    return true;
}

bool InputRouter::pressControllerButtonNamed(const std::string& name, Engine& engine,
                                             InputRequests& requests) {
    SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(name.c_str());
    if (button == SDL_CONTROLLER_BUTTON_INVALID) {
        return false;
    }
    SDL_Event event{};
    // The press counts as coming from the controller with id 0.
    event.cbutton.which = 0;
    event.cbutton.button = static_cast<Uint8>(button);
    for (Uint32 type : {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP}) {
        event.type = type;
        event.cbutton.state = type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        handle(event, engine, {}, Letterbox(1280, 720), requests);
    }
    return true;
}

void InputRouter::focusLost(Engine& engine) {
    releaseAll(engine);
    // Only a running game is paused; at time scale 0 the pause button is not pressed a second
    // time.
    if (focus_.pauseOnFocusLoss && engine.timeScale() > 0) {
        pressFirstBoundTo(focus_.pauseOperations, engine);
    }
}

// In a play scene the directions belong to the game, so the focus works there only while time
// stands still. In all other scenes it always works.
bool InputRouter::focusWorks(const Engine& engine) const {
    return focus_.playScenes.count(engine.sceneIndex()) == 0 || engine.timeScale() == 0;
}

void InputRouter::afterFrame(Engine& engine) {
    // Asked again each time, as the scene or the time scale may have changed during the frame.
    ring_.follow(engine, focusWorks(engine));
}

// The order of the operations decides before the order of the objects: a button for the second
// operation is pressed only when none on view fits the first. An empty list gives false.
bool InputRouter::pressFirstBoundTo(const std::vector<std::string>& operations, Engine& engine) {
    for (const std::string& text : operations) {
        // The settings name an operation, not an object: anything else matches no button.
        ParsedBinding wanted = parseBinding(text);
        if (!wanted.binding || !wanted.binding->targetObject.empty()) {
            continue;
        }
        const std::string& className = wanted.binding->className;
        const std::string& operation = wanted.binding->operation;
        for (const auto& object : engine.scene().objects()) {
            // A button under another panel's cover is not the one the player sees.
            if (!object->button || !object->button->interactable || !object->activeInHierarchy() ||
                !onTop(*object, engine)) {
                continue;
            }
            for (const Binding& binding : object->button->onClick) {
                if (binding.className == className && binding.operation == operation) {
                    // The first fitting button ends the search, whatever press answers.
                    return engine.press(*object);
                }
            }
        }
    }
    return false;
}

Object* InputRouter::buttonUnder(double x, double y, Engine& engine, const Letterbox& space) const {
    // A point with no place in the world, such as one outside the picture, is over no button.
    auto world = space.worldAt(x, y);
    return world ? engine.buttonAt(world->x, world->y) : nullptr;
}

// Finds the pressed button again by scene serial, id and name. No pointer to it is kept, because
// the object or its whole scene may be gone before the pointer is let go; the result is then null.
Object* InputRouter::heldObject(const HeldButton& held, Engine& engine) const {
    if (held.taken || held.scene != engine.scene().serial()) {
        return nullptr;
    }
    for (const auto& object : engine.scene().objects()) {
        if (object->id() == held.objectId) {
            return object->name() == held.objectName && object->button ? object.get() : nullptr;
        }
    }
    return nullptr;
}

void InputRouter::pointerDown(PointerId pointer, double x, double y, Engine& engine,
                              const std::vector<Overlay*>& overlays, const Letterbox& space) {
    // A second press without a release between them replaces the first, whose button must not stay
    // looking pressed.
    if (auto previous = pointers_.find(pointer); previous != pointers_.end()) {
        if (Object* object = heldObject(previous->second, engine)) {
            object->button->pressed = false;
        }
        pointers_.erase(previous);
    }
    auto world = space.worldAt(x, y);
    if (!world) {
        return;
    }
    for (auto overlay = overlays.rbegin(); overlay != overlays.rend(); ++overlay) {
        if (*overlay != nullptr && (*overlay)->visible() && (*overlay)->pointerPressed(*world)) {
            // Marked as taken, so that moving or releasing this pointer does nothing to the
            // buttons beneath the overlay.
            pointers_[pointer] = HeldButton{engine.scene().serial(), -1, {}, true};
            return;
        }
    }
    Object* button = engine.buttonAt(world->x, world->y);
    if (button == nullptr || !button->interactable()) {
        // A press on empty space or on a disabled button is recorded as taken too: sliding onto a
        // button afterwards and letting go there does not press it.
        pointers_[pointer] = HeldButton{engine.scene().serial(), -1, {}, true};
        return;
    }
    button->button->pressed = true;
    pointers_[pointer] = HeldButton{engine.scene().serial(), button->id(), button->name(), false};
}

void InputRouter::pointerMoved(PointerId pointer, double x, double y, Engine& engine,
                               const Letterbox& space) {
    auto found = pointers_.find(pointer);
    if (found == pointers_.end()) {
        return;
    }
    if (Object* object = heldObject(found->second, engine)) {
        // The button looks pressed only while the pointer is over it; sliding off lifts it and
        // sliding back presses it down again. Nothing is triggered until the release.
        object->button->pressed = buttonUnder(x, y, engine, space) == object;
    }
}

void InputRouter::pointerUp(PointerId pointer, double x, double y, Engine& engine,
                            const Letterbox& space) {
    auto found = pointers_.find(pointer);
    if (found == pointers_.end()) {
        return;
    }
    // Copied before the entry is erased. The entry goes before the press, so whatever the press
    // sets off no longer finds this pointer held.
    HeldButton held = found->second;
    pointers_.erase(found);
    Object* object = heldObject(held, engine);
    if (object == nullptr) {
        return;
    }
    object->button->pressed = false;
    // Letting go anywhere else cancels the press. The pressed look is cleared beforehand, so the
    // object is not touched again after press, which may change the scene.
    if (buttonUnder(x, y, engine, space) == object) {
        engine.press(*object);
    }
}

} // namespace engine::desktop
