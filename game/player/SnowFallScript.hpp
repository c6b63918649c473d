#pragma once
#include "engine/Component.hpp"

namespace game {

// Makes the snow overlay fall: the overlay's own object only carries whether it is shown
// (its colour, which the run's controls set), and its two layers, one a view's height above
// the other, drift down and sway at `Speed` units a second of game time, each wrapping to
// the top as it leaves at the bottom, showing as the overlay does.
class SnowFallScript : public engine::Component {
  public:
    engine::Object* Upper = nullptr;
    engine::Object* Lower = nullptr;
    double Speed = 1.2;

    void Update() override;

  private:
    double fallen_ = 0;
};

} // namespace game
