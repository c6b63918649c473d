#pragma once
// The keys named on the How to play page: the first key bound to each control, or its
// controller button when a controller was used last, so the page says what to press.
#include "game/core/Labels.hpp"

#include <array>

namespace game {

class KeyHintScript : public engine::Component {
  public:
    void Awake() override;
    void Update() override;

  private:
    void write();

    std::array<engine::Object*, 5> hints_{};
    engine::Object* page_ = nullptr;
};

} // namespace game
