/*
 * Builds two tables, from key scancodes and from controller buttons to lists of actions, and looks
 * input up in them. The settings are read once per action: each name listed is turned into SDL's
 * number and bound, or reported if SDL does not know it. Unbound input simply gives an empty list.
 */
#include "engine/desktop/InputBindings.hpp"

#include "engine/Settings.hpp"
#include "engine/SettingsList.hpp"

#include <SDL.h>

#include <algorithm>
#include <utility>

namespace engine::desktop {
namespace {

struct ActionName {
    const char* setting;
    InputAction action;
};

// Each name is the last part of two settings, one under "keys." and one under "controller.". The
// order counts: a button listed for both "press" and "p" gives P first, then Press.
constexpr ActionName actionNames[] = {
    {"up", InputAction::Up},
    {"down", InputAction::Down},
    {"left", InputAction::Left},
    {"right", InputAction::Right},
    {"p", InputAction::P},
    {"back", InputAction::Back},
    {"fullscreen", InputAction::Fullscreen},
    {"screenshot", InputAction::Screenshot},
    {"press", InputAction::Press},
    {"next", InputAction::Next},
    {"cancel", InputAction::Cancel},
};

// Binding the same pair twice keeps one entry, so one press does not trigger an action twice.
void add(std::map<int, std::vector<InputAction>>& into, int code, InputAction action) {
    std::vector<InputAction>& actions = into[code];
    if (std::find(actions.begin(), actions.end(), action) == actions.end()) {
        actions.push_back(action);
    }
}

// Uses find because `[]` would add an entry for each unbound code, and cannot be used on a const
// map.
std::vector<InputAction> lookUp(const std::map<int, std::vector<InputAction>>& in, int code) {
    auto found = in.find(code);
    return found == in.end() ? std::vector<InputAction>{} : found->second;
}

} // namespace

std::optional<Key> heldKeyOf(InputAction action) {
    switch (action) {
    case InputAction::Up:
        return Key::Up;
    case InputAction::Down:
        return Key::Down;
    case InputAction::Left:
        return Key::Left;
    case InputAction::Right:
        return Key::Right;
    case InputAction::P:
        return Key::P;
    // The remaining actions have no game key to hold down.
    default:
        return std::nullopt;
    }
}

// This and the button test below use the same SDL look-ups as fromSettings, so a name accepted
// here also binds there.
bool isKeyName(const std::string& name) {
    return SDL_GetScancodeFromName(name.c_str()) != SDL_SCANCODE_UNKNOWN;
}

bool isControllerButtonName(const std::string& name) {
    return SDL_GameControllerGetButtonFromString(name.c_str()) != SDL_CONTROLLER_BUTTON_INVALID;
}

InputBindings InputBindings::fromSettings(const Settings& settings,
                                          std::vector<std::string>& problems) {
    InputBindings bindings;
    for (const ActionName& name : actionNames) {
        std::string keysKey = std::string("keys.") + name.setting;
        for (const std::string& keyName : settingsList(settings.get(keysKey))) {
            SDL_Scancode scancode = SDL_GetScancodeFromName(keyName.c_str());
            if (scancode == SDL_SCANCODE_UNKNOWN) {
                // A bad name costs only itself; the rest of the list is still bound.
                problems.push_back(keysKey + ": no key is named \"" + keyName + "\"");
            } else {
                bindings.bindKey(scancode, name.action);
            }
        }
        std::string buttonsKey = std::string("controller.") + name.setting;
        for (const std::string& buttonName : settingsList(settings.get(buttonsKey))) {
            SDL_GameControllerButton button =
                SDL_GameControllerGetButtonFromString(buttonName.c_str());
            if (button == SDL_CONTROLLER_BUTTON_INVALID) {
                problems.push_back(buttonsKey + ": no controller button is named \"" + buttonName +
                                   "\"");
            } else {
                bindings.bindControllerButton(button, name.action);
            }
        }
    }
    return bindings;
}

void InputBindings::bindKey(int scancode, InputAction action) {
    add(keys_, scancode, action);
}

// Buttons need a map apart from the keys, as the numbers overlap: 4 is the A key as a scancode but
// Back as a controller button.
void InputBindings::bindControllerButton(int button, InputAction action) {
    add(buttons_, button, action);
}

std::vector<InputAction> InputBindings::forKey(int scancode) const {
    return lookUp(keys_, scancode);
}

std::vector<InputAction> InputBindings::forControllerButton(int button) const {
    return lookUp(buttons_, button);
}

} // namespace engine::desktop
