#pragma once
#include "engine/Animation.hpp"
#include "engine/Component.hpp"

namespace game {

// Carries a group of enemies across the view with its animation, faster in survival mode
// and in the cave arena of a duel.
class Enemy2MoveScript : public engine::Component {
  public:
    engine::Animator* Enemy3Anim = nullptr;
    engine::Object* WhichLevel = nullptr;
    engine::Object* FightLevelText = nullptr;

    void Awake() override;
    void Update() override;
};

} // namespace game
