/*
 * Clears what a level restart has set up when the run being restarted is a duel. It has to run
 * after the operation that sets the level's target, or that target would stand again.
 */
#include "game/results/DuelRestartScript.hpp"

#include "engine/Registry.hpp"
#include "game/core/Labels.hpp"
#include "game/enemies/CrystalCoinsScript.hpp"
#include "game/enemies/Enemy2Script.hpp"
#include "game/enemies/Enemy3Script.hpp"
#include "game/progress/ControlLevelsScript.hpp"
#include "game/progress/StarCountScript.hpp"

namespace game {

void DuelRestartScript::ClearDuelTargets() {
    // Level restarts leave here with their target and StartInt intact.
    if (textOf(ControlLevelsScript::LevelWhich) != "Fight") {
        return;
    }
    Enemy2Script::RestartGameScore();
    Enemy3Script::RestartGameScore();
    CrystalCoinsScript::RestartCrystalScore();
    StarCountScript::StartInt = 0; // a duel is no level: no star to announce
}

} // namespace game

using game::DuelRestartScript;
REGISTER_COMPONENT(DuelRestartScript) {
    c.staticOperation("ClearDuelTargets", &DuelRestartScript::ClearDuelTargets);
}
