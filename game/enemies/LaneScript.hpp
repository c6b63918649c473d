#pragma once
#include "engine/Component.hpp"

namespace game {

// Gives each level its own course: at creation the object plays the animation state named
// after the level being played ("Lab1" ... "Cave3", "Survival"; in a duel "Fight" followed
// by the arena, else "Fight"). An object with no state for the level is not part of that
// level and hides itself, with everything it carries.
class LaneScript : public engine::Component {
  public:
    void Awake() override;
};

} // namespace game
