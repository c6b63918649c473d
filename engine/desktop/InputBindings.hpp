#pragma once
// Which keyboard keys and controller buttons do what, read from the settings
// ("keys.up = [\"Up\", \"W\"]", "controller.p = [\"rightshoulder\"]", ...).
#include "engine/Input.hpp"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Settings;
}

namespace engine::desktop {

enum class InputAction { Up, Down, Left, Right, P, Back, Fullscreen, Screenshot };

// The game key an action holds, for the five polled keys.
std::optional<Key> heldKeyOf(InputAction action);

class InputBindings {
  public:
    // Names that SDL does not know are left out and described in `problems`.
    static InputBindings fromSettings(const Settings& settings, std::vector<std::string>& problems);

    std::optional<InputAction> forKey(int keycode) const;
    std::optional<InputAction> forControllerButton(int button) const;

    void bindKey(int keycode, InputAction action) { keys_[keycode] = action; }
    void bindControllerButton(int button, InputAction action) { buttons_[button] = action; }

  private:
    std::map<int, InputAction> keys_;
    std::map<int, InputAction> buttons_;
};

} // namespace engine::desktop
