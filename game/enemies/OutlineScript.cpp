/*
 * Each frame copies the parent's sprite onto this object; without a parent, the last sprite stays.
 */
#include "game/enemies/OutlineScript.hpp"

#include "engine/Object.hpp"
#include "engine/Registry.hpp"

namespace game {

void OutlineScript::Update() {
    if (const engine::Object* enemy = object().parent()) {
        object().sprite = enemy->sprite;
    }
}

} // namespace game

using game::OutlineScript;
REGISTER_COMPONENT(OutlineScript) {}
