/*
 * Shows or hides a flame through its colour's alpha, while two delayed operations keep calling
 * each other to change its scale. The pulse therefore runs on while the flame is invisible.
 */
#include "game/enemies/FireBoardScript.hpp"

#include "engine/Object.hpp"
#include "engine/Registry.hpp"
#include "game/core/Labels.hpp"

namespace game {

namespace {
constexpr double pulseStepSeconds = 0.1;
constexpr engine::Color shown{1, 1, 1, 1};
constexpr engine::Color hidden{1, 1, 1, 0};
} // namespace

void FireBoardScript::Awake() {
    WhichLevel = find(label::WhichLevel);
    object().color = hidden;
    // Starts the endless chain: scale 0.7 at 0.2 s, 0.8 at 0.3 s, 0.7 again at 0.4 s.
    invoke("FireBoardScale1", 0.2);
}

void FireBoardScript::Update() {
    // Reapplied every frame, so in survival mode FireBoardOff lasts only until the next update.
    if (labelIs(WhichLevel, "Survival")) {
        object().color = shown;
    }
}

void FireBoardScript::FireBoardScale1() {
    object().scale = {0.7, 0.7};
    invoke("FireBoardScale2", pulseStepSeconds);
}

void FireBoardScript::FireBoardScale2() {
    object().scale = {0.8, 0.8};
    invoke("FireBoardScale1", pulseStepSeconds);
}

void FireBoardScript::FireBoardOn() {
    object().color = shown;
}

void FireBoardScript::FireBoardOff() {
    object().color = hidden;
}

} // namespace game

using game::FireBoardScript;
REGISTER_COMPONENT(FireBoardScript) {
    c.operation("FireBoardScale1", &FireBoardScript::FireBoardScale1);
    c.operation("FireBoardScale2", &FireBoardScript::FireBoardScale2);
    c.operation("FireBoardOn", &FireBoardScript::FireBoardOn);
    c.operation("FireBoardOff", &FireBoardScript::FireBoardOff);
}
