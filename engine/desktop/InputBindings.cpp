#include "engine/desktop/InputBindings.hpp"

#include "engine/Settings.hpp"
#include "engine/desktop/SettingsList.hpp"

#include <SDL.h>

#include <utility>

namespace engine::desktop {
namespace {

struct ActionName {
    const char* setting;
    InputAction action;
};

constexpr ActionName actionNames[] = {{"up", InputAction::Up},
                                      {"down", InputAction::Down},
                                      {"left", InputAction::Left},
                                      {"right", InputAction::Right},
                                      {"p", InputAction::P},
                                      {"back", InputAction::Back},
                                      {"fullscreen", InputAction::Fullscreen},
                                      {"screenshot", InputAction::Screenshot}};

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
    default:
        return std::nullopt;
    }
}

InputBindings InputBindings::fromSettings(const Settings& settings,
                                          std::vector<std::string>& problems) {
    InputBindings bindings;
    for (const ActionName& name : actionNames) {
        std::string keysKey = std::string("keys.") + name.setting;
        for (const std::string& keyName : settingsList(settings.get(keysKey))) {
            SDL_Keycode keycode = SDL_GetKeyFromName(keyName.c_str());
            if (keycode == SDLK_UNKNOWN) {
                problems.push_back(keysKey + ": no key is named \"" + keyName + "\"");
            } else {
                bindings.bindKey(keycode, name.action);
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

std::optional<InputAction> InputBindings::forKey(int keycode) const {
    auto found = keys_.find(keycode);
    return found == keys_.end() ? std::nullopt : std::optional(found->second);
}

std::optional<InputAction> InputBindings::forControllerButton(int button) const {
    auto found = buttons_.find(button);
    return found == buttons_.end() ? std::nullopt : std::optional(found->second);
}

} // namespace engine::desktop
