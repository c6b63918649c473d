#pragma once
#include "engine/Component.hpp"

namespace game {

// Shakes the view when its object comes into play (the ultimate's blast showing), for
// `Seconds` by `Amplitude` world units.
class ShakeOnShowScript : public engine::Component {
  public:
    double Seconds = 0.3;
    double Amplitude = 0.12;

    void Update() override;

  private:
    long lastFrame_ = -2; // the frame of the last update: a gap means it was hidden
};

} // namespace game
