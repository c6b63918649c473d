#pragma once
#include "engine/Component.hpp"
#include "engine/Math.hpp"

namespace game {

// Keeps the offers of an advert panel tidy: when only one of `First` and `Second` is
// shown it stands midway between their places, centred in the panel; with both shown
// each is back at its own place.
class OfferLayoutScript : public engine::Component {
  public:
    engine::Object* First = nullptr;
    engine::Object* Second = nullptr;

    void Awake() override;
    void Update() override;

  private:
    engine::Vec2 firstPlace_;
    engine::Vec2 secondPlace_;
};

} // namespace game
