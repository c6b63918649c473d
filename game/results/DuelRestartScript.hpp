#pragma once
#include "engine/Component.hpp"

namespace game {

// A duel in the arena "Lab", "Snow" or "Cave" shares its restart control with the third
// level of that world, and that control sets the level's target. A duel must never be
// won by a target count, nor announce a level's star, so the control also calls
// ClearDuelTargets, which puts every count back to 100 and the level number to 0 when the
// run being restarted is a duel.
class DuelRestartScript : public engine::Component {
  public:
    static void ClearDuelTargets();
};

} // namespace game
