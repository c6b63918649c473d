#pragma once
#include "engine/Component.hpp"

namespace game {

// Gives each level and arena its own course and scenery: at creation the object plays the
// animation state named after what is being played, the first it has of: "Fight" followed
// by the arena in a duel ("FightSnow"), the level code ("Lab1" ... "Cave3", "Survival",
// "Fight"), then "Default". An object with none of them is not part of what is played and
// hides itself, with everything it carries.
class CourseScript : public engine::Component {
  public:
    void Awake() override;
};

} // namespace game
