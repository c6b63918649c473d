/*
 * Chooses an object's animation from two labels, read once at creation, so both must be filled
 * before this component wakes.
 */
#include "game/progress/CourseScript.hpp"

#include "engine/Animation.hpp"
#include "engine/Registry.hpp"
#include "game/core/Labels.hpp"

namespace game {

void CourseScript::Awake() {
    const std::string level = labelText(find(label::WhichLevel));
    const std::string arena = labelText(find(label::FightLevelText));
    engine::Object& self = object();
    // Short-circuiting stops at the first state that plays. An empty level goes straight to
    // "Default"; an empty arena skips only the joined name.
    const bool played =
        self.animator &&
        ((!level.empty() && !arena.empty() && self.animator->play(level + arena)) ||
         (!level.empty() && self.animator->play(level)) || self.animator->play("Default"));
    if (!played) {
        self.setActive(false);
    }
}

} // namespace game

using game::CourseScript;
REGISTER_COMPONENT(CourseScript) {}
