/*
 * Gives the player marker's position its static storage, which pulls lower without needing a
 * marker instance at hand.
 */
#include "game/fight/FightPlayerWinScript.hpp"

#include "engine/Registry.hpp"

namespace game {

float FightPlayerWinScript::BeatEnemy = 0;

} // namespace game

using game::FightPlayerWinScript;
REGISTER_COMPONENT(FightPlayerWinScript) {
    c.operation("MoveObject", &FightPlayerWinScript::MoveObject);
    c.staticField("BeatEnemy", &FightPlayerWinScript::BeatEnemy, 0);
}
