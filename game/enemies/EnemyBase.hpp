#pragma once
// What the enemy kinds share: the labels they read and taking a look from their tables.
// Enemy is the kind itself, whose sprite fields the tables name.
#include "engine/Component.hpp"
#include "engine/Object.hpp"
#include "game/core/Labels.hpp"
#include "game/fight/FightEnemyWinScript.hpp"

#include <string>

namespace game {

template <class Enemy> class EnemyBase : public engine::Component {
  public:
    engine::Object* LevelText = nullptr;
    engine::Object* ShieldText = nullptr;
    engine::Object* WhichLevel = nullptr;

  protected:
    // A null look (a draw outside the table, or another world shown) changes nothing.
    void wear(std::string Enemy::*look) {
        if (look != nullptr) {
            object().sprite = static_cast<Enemy&>(*this).*look;
        }
    }
};

// The kinds that count down a level's target: they are hidden a while on each hit, and in a
// duel they push the opponent's progress marker on.
template <class Enemy> class ScoringEnemy : public EnemyBase<Enemy> {
  public:
    engine::Object* FightLevelText = nullptr;

    void EnemyBarPush() {
        FightEnemyWinScript::BeatPlayer += labelIs(FightLevelText, "Cave") ? 15.0f : 10.0f;
    }
    void EnemyNoPush() {}
    void DestroyGameObject() { this->object().setActive(false); }
    void RestoreGameObject() { this->object().setActive(true); }
};

} // namespace game
