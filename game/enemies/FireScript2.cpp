#include "game/enemies/FireScript2.hpp"

#include "engine/Registry.hpp"

namespace game {

namespace {
// This shot has no look of its own for "Rock", "FireP" and "Snow1": it keeps the one it has.
const PlayerShot::Kind thirdShot = {
    "FireAnim3", "FireIdleAnim3", {"Snow2", "Cave2", "Hood"}, {"Rock", "FireP", "Snow1"}};
} // namespace

FireScript2::FireScript2() : ChimingShot(thirdShot) {}

} // namespace game

using game::FireScript2;
REGISTER_COMPONENT(FireScript2) {
    c.operation("Fire3Show", &FireScript2::Fire3Show);
    c.inherit(&game::ChimingShot<FireScript2>::describe, game::thirdShot);
}
