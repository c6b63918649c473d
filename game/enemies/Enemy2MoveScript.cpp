/*
 * Speeds the animator up to 1.7 in survival and in the cave arena. The labels are read on each
 * update, so a later change of text still takes effect; nothing here sets the speed back.
 */
#include "game/enemies/Enemy2MoveScript.hpp"

#include "engine/Registry.hpp"
#include "game/core/Labels.hpp"

namespace game {

namespace {
constexpr double survivalSpeed = 1.7;
} // namespace

void Enemy2MoveScript::Awake() {
    FightLevelText = find(label::FightLevelText);
    WhichLevel = find(label::WhichLevel);
    Enemy3Anim = object().animator ? &*object().animator : nullptr;
}

void Enemy2MoveScript::Update() {
    if (Enemy3Anim != nullptr &&
        (labelIs(WhichLevel, "Survival") || labelIs(FightLevelText, "Cave"))) {
        Enemy3Anim->speed = survivalSpeed; // also the pace of the cave arena
    }
}

} // namespace game

using game::Enemy2MoveScript;
REGISTER_COMPONENT(Enemy2MoveScript) {}
