#pragma once
#include "engine/Animation.hpp"
#include "game/enemies/EnemyBase.hpp"

#include <string>

namespace game {

// The plain enemy: it counts towards no target, ends the run on touching the player, is
// taken out for a while only by the ultimate power, and wears a new look of the world shown
// each time its movement has carried it off the left of the view. It sits out the fight.
class Enemy1Script : public EnemyBase<Enemy1Script> {
  public:
    engine::Animator* Enemy1Anim = nullptr;
    std::string Enemy1, Enemy2, Enemy3, Enemy4, Enemy5, Enemy6, Enemy7, Enemy8;

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Object& other) override;

    void Restaure();
};

} // namespace game
