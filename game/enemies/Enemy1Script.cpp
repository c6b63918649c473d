/*
 * Chooses the enemy's look from the world and level labels, and reacts to contacts by tag. Awake
 * must find the labels before it picks the first look, since the choice reads their text. Update
 * then follows the level mode and changes the look beyond the left edge.
 */
#include "game/enemies/Enemy1Script.hpp"

#include "engine/Registry.hpp"
#include "game/core/Labels.hpp"
#include "game/core/TagList.hpp"
#include "game/enemies/LookTable.hpp"

namespace game {

namespace {

using E = Enemy1Script;
using Cell = LookCell<E>;

// Past this the enemy is out of sight on the left and may change its look.
constexpr double leftEdge = -12;
constexpr double powerOutSeconds = 4;
constexpr double survivalSpeed = 1.7;

// One look per world, in the same column order as the table below.
const WorldLooks<E> startingLooks = {{&E::Enemy1, &E::Enemy4, &E::Enemy5}};

// Rows: the draw; columns: lab, ice cave, cave.
const LookTable<E> crossingLooks = {
    {{&E::Enemy1, &E::Enemy6, &E::Enemy7}},
    {{Cell::inLevels({"Lab2"}, {&E::Enemy3}, {&E::Enemy2}), &E::Enemy4,
      Cell::inLevels({"Cave1"}, {&E::Enemy5}, {&E::Enemy8})}},
    {{Cell::inLevels({"Lab1"}, {&E::Enemy2}, {&E::Enemy3}), &E::Enemy4, &E::Enemy5}},
};

} // namespace

void Enemy1Script::Awake() {
    // Turns the optional animator into a plain pointer, null when the object has none; Update
    // tests for that.
    Enemy1Anim = object().animator ? &*object().animator : nullptr;
    LevelText = find(label::LevelText);
    ShieldText = find(label::ShieldText);
    WhichLevel = find(label::WhichLevel);
    wear(pickForWorld(startingLooks, worldShown(LevelText), labelText(WhichLevel), *this));
}

void Enemy1Script::Update() {
    if (labelIs(WhichLevel, "Survival")) {
        if (Enemy1Anim != nullptr) {
            Enemy1Anim->speed = survivalSpeed;
        }
    } else if (labelIs(WhichLevel, "Fight")) {
        object().setActive(false);
    }
    // Holds on every update spent beyond the edge, not once per crossing, so the last look picked
    // is the one that returns to view.
    if (object().worldPosition().x < leftEdge) {
        wear(crossingLooks.pick(worldShown(LevelText), labelText(WhichLevel), *this));
    }
}

void Enemy1Script::OnTriggerEnter(engine::Object& other) {
    if (other.tag == tag::Player && !labelIs(ShieldText, "invincible")) {
        loadScene(4);
    } else if (other.tag == tag::PowerU) {
        object().setActive(false);
        // The call must still come due while the object is inactive, as nothing else here brings
        // the enemy back.
        invoke("Restaure", powerOutSeconds);
    }
}

void Enemy1Script::Restaure() {
    object().setActive(true);
}

} // namespace game

using game::Enemy1Script;
REGISTER_COMPONENT(Enemy1Script) {
    c.operation("Restaure", &Enemy1Script::Restaure);
    c.sprite("Enemy1", &Enemy1Script::Enemy1);
    c.sprite("Enemy2", &Enemy1Script::Enemy2);
    c.sprite("Enemy3", &Enemy1Script::Enemy3);
    c.sprite("Enemy4", &Enemy1Script::Enemy4);
    c.sprite("Enemy5", &Enemy1Script::Enemy5);
    c.sprite("Enemy6", &Enemy1Script::Enemy6);
    c.sprite("Enemy7", &Enemy1Script::Enemy7);
    c.sprite("Enemy8", &Enemy1Script::Enemy8);
}
