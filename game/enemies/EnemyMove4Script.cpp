/*
 * Sets the pace of a group's animation from the level label, read anew every frame, and switches
 * one object off in "Lab1".
 */
#include "game/enemies/EnemyMove4Script.hpp"

#include "engine/Registry.hpp"
#include "game/core/Labels.hpp"

namespace game {

namespace {
constexpr double survivalSpeed = 1.7;
} // namespace

void EnemyMove4Script::Awake() {
    WhichLevel = find(label::WhichLevel);
    MoveObject2b = find(label::MoveObject2b);
    // Null without an animator, which is why Update tests it before setting a speed. Levels not
    // named there keep the speed they have.
    Enemy4Anim = object().animator ? &*object().animator : nullptr;
}

void EnemyMove4Script::Update() {
    if (labelIs(WhichLevel, "Survival")) {
        if (Enemy4Anim != nullptr) {
            Enemy4Anim->speed = survivalSpeed;
        }
    } else if (labelIs(WhichLevel, "Fight")) {
        if (Enemy4Anim != nullptr) {
            Enemy4Anim->speed = 1;
        }
    } else if (labelIs(WhichLevel, "Lab1")) {
        setActive(MoveObject2b, false);
    }
}

} // namespace game

using game::EnemyMove4Script;
REGISTER_COMPONENT(EnemyMove4Script) {}
