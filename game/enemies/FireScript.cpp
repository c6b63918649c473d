#include "game/enemies/FireScript.hpp"

#include "engine/Registry.hpp"
#include "game/core/LabelNames.hpp"

namespace game {

namespace {

const PlayerShot::Kind firstShot = {"FireAnim", "FireIdleAnim", {}, {}};

} // namespace

FireScript::FireScript() : PlayerShot(firstShot) {}

void FireScript::Awake() {
    PWinText = find(label::PWinText);
    awakeShot();
}

} // namespace game

using game::FireScript;
REGISTER_COMPONENT(FireScript) {
    c.operation("FireShow", &FireScript::FireShow);
    c.inherit(&game::PlayerShot::describe, game::firstShot);
}
