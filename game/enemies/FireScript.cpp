#include "game/enemies/FireScript.hpp"

#include "engine/Registry.hpp"
#include "game/core/LabelNames.hpp"

namespace game {

namespace {

using S = PlayerShot;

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
    c.operation("FireStop", &FireScript::FireStop);
    c.sprite("FLab2", &FireScript::FLab2);
    c.sprite("FRock", &FireScript::FRock);
    c.sprite("FHood", &FireScript::FHood);
    c.sprite("FFireP", &FireScript::FFireP);
    c.sprite("FCave1", &FireScript::FCave1);
    c.sprite("FCave2", &FireScript::FCave2);
    c.sprite("FSnow1", &FireScript::FSnow1);
    c.sprite("FLab1", &FireScript::FLab1);
    c.sprite("FPlayer1", &FireScript::FPlayer1);
}
