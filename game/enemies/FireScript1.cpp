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

FireScript1::FireScript1() : ChimingShot(secondShot) {}

void FireScript1::Fire2Show() {
    show();
}

} // namespace game

using game::FireScript1;
REGISTER_COMPONENT(FireScript1) {
    c.operation("Fire2Show", &FireScript1::Fire2Show);
    c.operation("FireStop", &FireScript1::FireStop);
    c.sprite("FCave2", &FireScript1::FCave2);
    c.sprite("FFireP", &FireScript1::FFireP);
    c.sprite("FRock", &FireScript1::FRock);
    c.sprite("FHood", &FireScript1::FHood);
    c.sprite("FLab2", &FireScript1::FLab2);
    c.sprite("FCave1", &FireScript1::FCave1);
    c.sprite("FSnow1", &FireScript1::FSnow1);
    c.sprite("FLab1", &FireScript1::FLab1);
    c.sprite("FPlayer1", &FireScript1::FPlayer1);
    c.resetStatics(&FireScript1::ResetStatics);
}
