/*
 * Holds four static run counters in private fields between the component's creation and a restart,
 * and makes the write-back callable by name.
 */
#include "game/player/RunRestartScript.hpp"

#include "engine/Registry.hpp"
#include "game/enemies/CrystalCoinsScript.hpp"
#include "game/enemies/Enemy2Script.hpp"
#include "game/enemies/Enemy3Script.hpp"
#include "game/progress/LevelAssignScript.hpp"

namespace game {

// The snapshot is taken once, so the statics must already hold their starting values here; Sec
// read as 0 returns to 0 after 45 seconds of play.
void RunRestartScript::Awake() {
    enemy2Score_ = Enemy2Script::Enemy2Score;
    enemy3Score_ = Enemy3Script::Enemy3Score;
    crystalScore_ = CrystalCoinsScript::CrystalScore;
    survivalSeconds_ = LevelAssignScript::Sec;
}

void RunRestartScript::RestoreRunStart() {
    Enemy2Script::Enemy2Score = enemy2Score_;
    Enemy3Script::Enemy3Score = enemy3Score_;
    CrystalCoinsScript::CrystalScore = crystalScore_;
    LevelAssignScript::Sec = survivalSeconds_;
}

} // namespace game

using game::RunRestartScript;
REGISTER_COMPONENT(RunRestartScript) {
    c.operation("RestoreRunStart", &RunRestartScript::RestoreRunStart);
}
