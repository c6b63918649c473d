#pragma once
#include "engine/Component.hpp"

namespace game {

// A lane that carries an enemy whose class sets the pace on the enemy's own animation (the
// spiked ball in survival): the lane's motion runs at that speed too, so the pace set on
// the enemy is the pace it crosses the view at. The lane keeps the motion itself so that a
// hidden enemy still comes back where the lane has carried it.
class LanePaceScript : public engine::Component {
  public:
    engine::Object* Carried = nullptr;

    void Update() override;
};

} // namespace game
