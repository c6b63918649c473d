/*
 * Supplies the fourth shot's animation states, firing costumes and looks to the shared shot code.
 */
#include "game/enemies/FireScript3.hpp"

#include "engine/Registry.hpp"

namespace game {

namespace {

using S = PlayerShot;

// "Snow1" fires one shot only, so this one keeps its look then.
const PlayerShot::Kind fourthShot = {
    "FireAnim4",
    "FireIdleAnim4",
    {"Cave2", "Rock", "Hood"},
    {{"Player1", &S::FPlayer1},
     {"Rock", &S::FRock},
     {"FireP", &S::FFireP},
     {"Hood", &S::FHood},
     {"Lab1", &S::FLab1},
     {"Lab2", &S::FLab2},
     {"Snow2", &S::FSnow1},
     {"Cave1", &S::FCave1},
     {"Cave2", &S::FCave2}},
};

} // namespace

// Only "Cave2", "Rock" and "Hood" fire this kind; the six other costumes in its look table just
// change the sprite. It is held by reference and must outlive the component.
FireScript3::FireScript3() : ChimingShot(fourthShot) {}

void FireScript3::Fire4Show() {
    show();
}

} // namespace game

using game::FireScript3;
REGISTER_COMPONENT(FireScript3) {
    c.operation("Fire4Show", &FireScript3::Fire4Show);
    c.inherit(&game::ChimingShot<FireScript3>::describe, game::fourthShot);
}
