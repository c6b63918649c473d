#include "game/enemies/FireScript2.hpp"

#include "engine/Registry.hpp"

namespace game {

namespace {

using S = PlayerShot;

// This shot has no look of its own for "Rock", "FireP" and "Snow1": it keeps the one it has.
const PlayerShot::Kind thirdShot = {
    "FireAnim3",
    "FireIdleAnim3",
    {"Snow2", "Cave2", "Hood"},
    {{"Player1", &S::FPlayer1},
     {"Hood", &S::FHood},
     {"Lab1", &S::FLab1},
     {"Lab2", &S::FLab2},
     {"Snow2", &S::FSnow1},
     {"Cave1", &S::FCave1},
     {"Cave2", &S::FCave2}},
};

} // namespace

FireScript2::FireScript2() : ChimingShot(thirdShot) {}

void FireScript2::Fire3Show() {
    show();
}

} // namespace game

using game::FireScript2;
REGISTER_COMPONENT(FireScript2) {
    c.operation("Fire3Show", &FireScript2::Fire3Show);
    c.inherit(&game::ChimingShot<FireScript2>::describe, game::thirdShot);
}
