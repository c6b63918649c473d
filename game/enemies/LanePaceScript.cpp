/*
 * Each frame gives the lane's animator the speed of the carried enemy's; if either has no
 * animator, the lane keeps its own speed.
 */
#include "game/enemies/LanePaceScript.hpp"

#include "engine/Animation.hpp"
#include "engine/Object.hpp"
#include "engine/Registry.hpp"

namespace game {

void LanePaceScript::Update() {
    if (Carried != nullptr && Carried->animator && object().animator) {
        object().animator->speed = Carried->animator->speed;
    }
}

} // namespace game

using game::LanePaceScript;
REGISTER_COMPONENT(LanePaceScript) {
    c.object("Carried", &LanePaceScript::Carried);
}
