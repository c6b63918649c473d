#pragma once
#include "game/core/TagList.hpp"
#include "game/fight/ProgressMarker.hpp"

namespace game {

// The player's marker: every hit the player lands on the opponent pulls `BeatEnemy` down,
// towards the goal tagged "P1WinT"; reaching it wins the duel.
class FightPlayerWinScript : public ProgressMarker {
  public:
    static float BeatEnemy;

    FightPlayerWinScript() : ProgressMarker(BeatEnemy, tag::P1WinT, 3) {}
};

} // namespace game
