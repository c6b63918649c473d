#include "game/enemies/FireScript1.hpp"

#include "engine/Registry.hpp"

namespace game {

namespace {
// "Snow1" fires one shot only, so this one keeps its look then.
const PlayerShot::Kind secondShot = {"FireAnim2",
                                     "FireIdleAnim2",
                                     {"Cave1", "Lab2", "Snow2", "Cave2", "FireP", "Rock", "Hood"},
                                     {"Snow1"}};
} // namespace

FireScript1::FireScript1() : ChimingShot(secondShot) {}

} // namespace game

using game::FireScript1;
REGISTER_COMPONENT(FireScript1) {
    c.operation("Fire2Show", &FireScript1::Fire2Show);
    c.inherit(&game::ChimingShot<FireScript1>::describe, game::secondShot);
}
