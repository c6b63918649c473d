#pragma once
#include "engine/Component.hpp"

namespace game {

// A full-cover sprite that turns opaque for a second while the costume switches.
class TransitionScript : public engine::Component {
  public:
    void Awake() override;
    void Update() override;

    void TransitOn();
    void TransitOff();
};

} // namespace game
