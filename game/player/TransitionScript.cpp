#include "game/player/TransitionScript.hpp"

#include "engine/Object.hpp"
#include "engine/Registry.hpp"

namespace game {

void TransitionScript::Awake() {
    object().color = engine::Color{1, 1, 1, 0};
}

void TransitionScript::Update() {
    if (keyHeld(engine::Key::Left)) {
        TransitOn();
    }
}

// Every call schedules its own end; the first one due makes the overlay clear again.
void TransitionScript::TransitOn() {
    object().color = engine::Color{1, 1, 1, 1};
    invoke("TransitOff", 1.0);
}

void TransitionScript::TransitOff() {
    object().color = engine::Color{1, 1, 1, 0};
}

} // namespace game

using game::TransitionScript;
REGISTER_COMPONENT(TransitionScript) {
    c.operation("TransitOn", &TransitionScript::TransitOn);
    c.operation("TransitOff", &TransitionScript::TransitOff);
}
