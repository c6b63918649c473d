#pragma once
#include "game/core/TagList.hpp"
#include "game/fight/ProgressMarker.hpp"

namespace game {

// The opponent's marker: every hit the player takes pushes `BeatPlayer` up, towards the
// goal tagged "P2WinT"; reaching it loses the duel.
class FightEnemyWinScript : public ProgressMarker {
  public:
    static float BeatPlayer;

    FightEnemyWinScript() : ProgressMarker(BeatPlayer, tag::P2WinT, 4) {}
};

} // namespace game
