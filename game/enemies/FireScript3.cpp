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

FireScript3::FireScript3() : ChimingShot(fourthShot) {}

void FireScript3::Fire4Show() {
    show();
}

} // namespace game

using game::FireScript3;
REGISTER_COMPONENT(FireScript3) {
    c.operation("Fire4Show", &FireScript3::Fire4Show);
    c.operation("FireStop", &FireScript3::FireStop);
    c.sprite("FCave2", &FireScript3::FCave2);
    c.sprite("FRock", &FireScript3::FRock);
    c.sprite("FHood", &FireScript3::FHood);
    c.sprite("FFireP", &FireScript3::FFireP);
    c.sprite("FLab2", &FireScript3::FLab2);
    c.sprite("FCave1", &FireScript3::FCave1);
    c.sprite("FSnow1", &FireScript3::FSnow1);
    c.sprite("FLab1", &FireScript3::FLab1);
    c.sprite("FPlayer1", &FireScript3::FPlayer1);
    c.resetStatics(&FireScript3::ResetStatics);
}
