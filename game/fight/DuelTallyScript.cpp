/*
 * Measures at creation how far each marker's box lies from its goal's, then on every physics step
 * turns the gap left into a share of that starting way. The shares are static, so they outlive the
 * scene; outside a duel both ways stay 0 and the last duel's shares are kept.
 */
#include "game/fight/DuelTallyScript.hpp"

#include "engine/Object.hpp"
#include "engine/Registry.hpp"
#include "game/core/Labels.hpp"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// A way of 8 with 2 left gives 0.75. A way of 0 gives 0 instead of a division by zero, and a
// marker pushed back past its start stays at 0.
double share(double gapNow, double way) {
    return way > 0 ? std::clamp(1.0 - gapNow / way, 0.0, 1.0) : 0.0;
}

} // namespace

// The distance between the two trigger boxes along the track; 0 once they touch.
double DuelTallyScript::gap(const engine::Object* marker, const engine::Object* goal) {
    if (marker == nullptr || goal == nullptr) {
        return 0;
    }
    const engine::Box a = marker->worldBox();
    const engine::Box b = goal->worldBox();
    // Centres 10 apart with widths 1 and 3 leave 10 - 2 = 8; overlapping boxes would come out
    // negative.
    return std::max(0.0, std::abs(a.center.x - b.center.x) - (a.size.x + b.size.x) / 2);
}

void DuelTallyScript::Awake() {
    if (!labelIs(find(label::WhichLevel), "Fight")) {
        return;
    }
    playerWay_ = gap(PlayerMarker, PlayerGoal);
    opponentWay_ = gap(OpponentMarker, OpponentGoal);
    PlayerShare = 0;
    OpponentShare = 0;
}

// After the markers' own step: a push that lands wins at this step's contacts.
void DuelTallyScript::FixedUpdate() {
    if (playerWay_ <= 0 && opponentWay_ <= 0) {
        return;
    }
    PlayerShare = share(gap(PlayerMarker, PlayerGoal), playerWay_);
    OpponentShare = share(gap(OpponentMarker, OpponentGoal), opponentWay_);
}

} // namespace game

using game::DuelTallyScript;
REGISTER_COMPONENT(DuelTallyScript) {
    c.object("PlayerMarker", &DuelTallyScript::PlayerMarker);
    c.object("PlayerGoal", &DuelTallyScript::PlayerGoal);
    c.object("OpponentMarker", &DuelTallyScript::OpponentMarker);
    c.object("OpponentGoal", &DuelTallyScript::OpponentGoal);
    c.launchValue(&DuelTallyScript::PlayerShare, -1.0);
    c.launchValue(&DuelTallyScript::OpponentShare, -1.0);
}
