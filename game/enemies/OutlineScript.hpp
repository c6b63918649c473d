#pragma once
#include "engine/Component.hpp"

namespace game {

// A dark rim around an enemy, whatever the world's tint: its object, a child drawn just
// behind the enemy and a little larger, wears the enemy's look of the moment in a dark
// colour, so a teal walker on a teal wall or a white owl in the snow still stands out.
class OutlineScript : public engine::Component {
  public:
    void Update() override;
};

} // namespace game
