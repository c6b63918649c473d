#include "game/results/DuelRestartScript.hpp"

#include "engine/Engine.hpp"
#include "engine/Registry.hpp"
#include "game/core/Labels.hpp"
#include "game/progress/ControlLevelsScript.hpp"

namespace game {

void DuelRestartScript::ClearDuelTargets(engine::Engine& platform) {
    if (textOf(ControlLevelsScript::LevelWhich) != "Fight") {
        return;
    }
    // Through the registry, as the scene's controls reach these setters.
    platform.call("Enemy2Script", "RestartGameScore");
    platform.call("Enemy3Script", "RestartGameScore");
    platform.call("CrystalCoinsScript", "RestartCrystalScore");
    platform.call("StarCountScript", "StartInt0"); // a duel is no level: no star to announce
}

} // namespace game

using game::DuelRestartScript;
REGISTER_COMPONENT(DuelRestartScript) {
    c.staticOperation("ClearDuelTargets", &DuelRestartScript::ClearDuelTargets);
}
