#pragma once
#include "engine/Animation.hpp"
#include "engine/Component.hpp"

namespace game {

// Carries a group of enemies across the view with its animation: faster in survival mode,
// at the authored pace in a duel; the first lab level leaves out "MoveObject2b".
class EnemyMove4Script : public engine::Component {
  public:
    engine::Animator* Enemy4Anim = nullptr;
    engine::Object* WhichLevel = nullptr;
    engine::Object* MoveObject2b = nullptr;

    void Awake() override;
    void Update() override;
};

} // namespace game
