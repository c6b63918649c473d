#pragma once
// Which keyboard keys and controller buttons do what, read from the settings
// ("keys.up = [\"Up\", \"W\"]", "controller.p = [\"rightshoulder\"]", ...). Keys are bound
// by their place on the keyboard (SDL scancodes, named as on a US layout), so that the
// same physical keys work with every layout. One key or button may do several things
// (a controller's A both jumps and presses the focused button).
#include "engine/Input.hpp"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Settings;
}

namespace engine::desktop {

enum class InputAction {
    Up,
    Down,
    Left,
    Right,
    P,
    Back,
    Fullscreen,
    Screenshot,
    Press,  // the focused button
    Next,   // the focus on (back with Shift)
    Cancel, // the back control, only where a focus is shown
};

// The game key an action holds, for the five polled keys.
std::optional<Key> heldKeyOf(InputAction action);

// Whether SDL knows a key (by its US-layout name) or a controller button of that name.
bool isKeyName(const std::string& name);
bool isControllerButtonName(const std::string& name);

class InputBindings {
  public:
    // Names that SDL does not know are left out and described in `problems`.
    static InputBindings fromSettings(const Settings& settings, std::vector<std::string>& problems);

    std::vector<InputAction> forKey(int scancode) const;
    std::vector<InputAction> forControllerButton(int button) const;

    void bindKey(int scancode, InputAction action);
    void bindControllerButton(int button, InputAction action);

  private:
    std::map<int, std::vector<InputAction>> keys_;
    std::map<int, std::vector<InputAction>> buttons_;
};

} // namespace engine::desktop
