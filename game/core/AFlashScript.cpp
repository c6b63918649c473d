/*
 * Schedules the scene change by name, so the text given to invoke must match the operation
 * registered below.
 */
#include "game/core/AFlashScript.hpp"

#include "engine/Registry.hpp"

namespace game {

void AFlashScript::Awake() {
    invoke("NextScene", 1.0);
}

void AFlashScript::NextScene() {
    loadScene(1);
}

} // namespace game

using game::AFlashScript;
REGISTER_COMPONENT(AFlashScript) {
    c.operation("NextScene", &AFlashScript::NextScene);
}
