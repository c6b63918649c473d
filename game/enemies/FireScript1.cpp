/*
 * Supplies the second shot's animation states, firing costumes and looks to the shared shot code.
 */
#include "game/enemies/FireScript1.hpp"

#include "engine/Registry.hpp"

namespace game {

namespace {

using S = PlayerShot;

// "Snow1" fires one shot only, so this one keeps its look then.
const PlayerShot::Kind secondShot = {
    "FireAnim2",
    "FireIdleAnim2",
    {"Cave1", "Lab2", "Snow2", "Cave2", "FireP", "Rock", "Hood"},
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

// The kind is kept by reference, so it has to stay a lasting object. "Player1" and "Lab1" have
// looks in it but are not among its firing costumes: they change the sprite without firing.
FireScript1::FireScript1() : ChimingShot(secondShot) {}

void FireScript1::Fire2Show() {
    show();
}

} // namespace game

using game::FireScript1;
REGISTER_COMPONENT(FireScript1) {
    c.operation("Fire2Show", &FireScript1::Fire2Show);
    c.inherit(&game::ChimingShot<FireScript1>::describe, game::secondShot);
}
