#include "game/progress/LevelWinScript.hpp"

#include "engine/Registry.hpp"
#include "game/core/Labels.hpp"
#include "game/progress/ControlLevelsScript.hpp"
#include "game/progress/StarCountScript.hpp"

namespace game {

void LevelWinScript::Awake() {
    // Start from what is stored, so that a count never goes back to a stale value.
    StarCountScript::LoadCounters(store());
    if (StarCountScript::AddWin(engine(), textOf(ControlLevelsScript::LevelWhich))) {
        StarCountScript::SaveCounters(store());
    }
}

} // namespace game

using game::LevelWinScript;
REGISTER_COMPONENT(LevelWinScript) {}
