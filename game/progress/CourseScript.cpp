#include "game/progress/CourseScript.hpp"

#include "engine/Animation.hpp"
#include "engine/Registry.hpp"
#include "game/core/Labels.hpp"
#include "game/shop/CoinsScript.hpp"

namespace game {

void CourseScript::Awake() {
    const std::string level = labelText(find(label::WhichLevel));
    // An object made before the wallet has written the arena's label reads the arena
    // the label is written from.
    std::string arena = labelText(find(label::FightLevelText));
    if (arena.empty()) {
        arena = textOf(CoinsScript::FightLevel);
    }
    engine::Object& self = object();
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
