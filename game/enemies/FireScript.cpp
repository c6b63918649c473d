/*
 * Supplies the animation states and costume looks of the first shot; PlayerShot does the firing
 * and the look changes.
 */
#include "game/enemies/FireScript.hpp"

#include "engine/Registry.hpp"
#include "game/core/LabelNames.hpp"

namespace game {

namespace {

using S = PlayerShot;

// The empty list lets it fire with every costume. "Snow1" and "Snow2" share one sprite field.
// PlayerShot keeps a reference to this object, so it must outlive every shot.
const PlayerShot::Kind firstShot = {
    "FireAnim",
    "FireIdleAnim",
    {},
    {{"Player1", &S::FPlayer1},
     {"Rock", &S::FRock},
     {"FireP", &S::FFireP},
     {"Hood", &S::FHood},
     {"Lab1", &S::FLab1},
     {"Lab2", &S::FLab2},
     {"Snow1", &S::FSnow1},
     {"Snow2", &S::FSnow1},
     {"Cave1", &S::FCave1},
     {"Cave2", &S::FCave2}},
};

} // namespace

FireScript::FireScript() : PlayerShot(firstShot) {}

void FireScript::Awake() {
    PWinText = find(label::PWinText);
    awakeShot();
}

void FireScript::FireShow() {
    show();
}

} // namespace game

using game::FireScript;
REGISTER_COMPONENT(FireScript) {
    c.operation("FireShow", &FireScript::FireShow);
    c.inherit(&game::PlayerShot::describe, game::firstShot);
}
