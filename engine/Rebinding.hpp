#pragma once
// Giving a control the key or controller button the player pressed for it. A key that
// another control has is moved only once the player agrees (that control then takes
// this one's old key, so no control is left without one); a keyboard key the menus work
// with (pressing the focused button, moving the focus, fullscreen, screenshots) is refused,
// since it would do both at once.
#include "engine/Preferences.hpp"

#include <map>
#include <string>
#include <vector>

namespace engine {

enum class RebindOutcome {
    Bound,        // free: the control has it now
    AlreadyBound, // the control had it already; nothing changes
    Clash,        // another control has it: ask before moving
    UsedByMenus,  // refused
    Fixed,        // the player's own settings file sets one of the keys involved
};

struct RebindPlan {
    RebindOutcome outcome = RebindOutcome::Bound;
    std::string otherControl;                   // the control that has the key, on a clash
    std::map<std::string, std::string> changes; // settings to change when carried out
};

struct ControlSet {
    std::vector<std::string> controls;    // the controls a player chooses keys for: "up", ...
    std::vector<std::string> menuActions; // keyboard actions the menus use: "press", ...
};

// The settings key of a control's keys or buttons: "keys.up", "controller.up".
std::string bindingKey(InputKind kind, const std::string& control);

RebindPlan planRebind(const Preferences& preferences, const ControlSet& set,
                      const CapturedInput& input);

// Every key and button of the controls, back to the defaults.
void resetBindings(Preferences& preferences, const ControlSet& set);

} // namespace engine
