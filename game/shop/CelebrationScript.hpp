#pragma once
#include "engine/Component.hpp"

namespace game {

// Leaving the shop takes down the celebration of a purchase (the confetti, its ribbon and
// "New look unlocked!"), which would otherwise stay over the menu's title.
class CelebrationScript : public engine::Component {
  public:
    void Awake() override;
    void Clear();

  private:
    engine::Object* confetti_ = nullptr;
    engine::Object* ribbon_ = nullptr;
    engine::Object* line_ = nullptr;
};

} // namespace game
