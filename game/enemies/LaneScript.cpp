/*
 * Picks an animation state by level name at creation, or deactivates the object if none plays.
 */
#include "game/enemies/LaneScript.hpp"

#include "engine/Animation.hpp"
#include "engine/Registry.hpp"
#include "game/core/Labels.hpp"

namespace game {

void LaneScript::Awake() {
    const std::string level = labelText(find("WhichLevel"));
    const std::string arena = labelText(find("FightLevelText"));
    engine::Object& self = object();
    // The narrower name is tried first: "Fight" with arena "Cave" tries "FightCave", then "Fight".
    // An empty level label or a missing animator counts as not played.
    const bool played =
        self.animator && !level.empty() &&
        ((!arena.empty() && self.animator->play(level + arena)) || self.animator->play(level));
    if (!played) {
        self.setActive(false);
    }
}

} // namespace game

using game::LaneScript;
REGISTER_COMPONENT(LaneScript) {}
