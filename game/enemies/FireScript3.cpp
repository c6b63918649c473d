#include "game/enemies/FireScript3.hpp"

#include "engine/Registry.hpp"

namespace game {

namespace {
// "Snow1" fires one shot only, so this one keeps its look then.
const PlayerShot::Kind fourthShot = {
    "FireAnim4", "FireIdleAnim4", {"Cave2", "Rock", "Hood"}, {"Snow1"}};
} // namespace

FireScript3::FireScript3() : ChimingShot(fourthShot) {}

} // namespace game

using game::FireScript3;
REGISTER_COMPONENT(FireScript3) {
    c.operation("Fire4Show", &FireScript3::Fire4Show);
    c.inherit(&game::ChimingShot<FireScript3>::describe, game::fourthShot);
}
