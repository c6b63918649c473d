/*
 * Gives the opponent marker's position its static storage, so hit code can add to it without
 * holding a marker.
 */
#include "game/fight/FightEnemyWinScript.hpp"

#include "engine/Registry.hpp"

namespace game {

float FightEnemyWinScript::BeatPlayer = 0;

} // namespace game

using game::FightEnemyWinScript;
REGISTER_COMPONENT(FightEnemyWinScript) {
    c.operation("MoveObject", &FightEnemyWinScript::MoveObject);
    c.staticField("BeatPlayer", &FightEnemyWinScript::BeatPlayer, 0);
}
