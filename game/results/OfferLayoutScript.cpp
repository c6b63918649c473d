/*
 * Awake records where the two offers stand, and Update places them from those records according to
 * which are active.
 */
#include "game/results/OfferLayoutScript.hpp"

#include "engine/Object.hpp"
#include "engine/Registry.hpp"

namespace game {

void OfferLayoutScript::Awake() {
    if (First != nullptr && Second != nullptr) {
        firstPlace_ = First->position;
        secondPlace_ = Second->position;
    }
}

void OfferLayoutScript::Update() {
    // With either offer unassigned there is no recorded pair of places to work from.
    if (First == nullptr || Second == nullptr) {
        return;
    }
    // Computed from the recorded places, not the current ones, so repeated updates cannot drift:
    // 100 and 300 always give 200.
    const engine::Vec2 middle{(firstPlace_.x + secondPlace_.x) / 2,
                              (firstPlace_.y + secondPlace_.y) / 2};
    const bool first = First->activeSelf();
    const bool second = Second->activeSelf();
    First->position = first && !second ? middle : firstPlace_;
    Second->position = second && !first ? middle : secondPlace_;
}

} // namespace game

using game::OfferLayoutScript;
REGISTER_COMPONENT(OfferLayoutScript) {
    c.object("First", &OfferLayoutScript::First);
    c.object("Second", &OfferLayoutScript::Second);
}
