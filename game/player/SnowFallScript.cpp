/*
 * Places both layers from one fall distance, so they stay ten units apart in height and the wrap
 * moves both in the same update.
 */
#include "game/player/SnowFallScript.hpp"

#include "engine/Engine.hpp"
#include "engine/Object.hpp"
#include "engine/Registry.hpp"

#include <cmath>

namespace game {

namespace {
constexpr double viewHeight = 10;
constexpr double swayUnits = 0.25;
} // namespace

void SnowFallScript::Update() {
    // At a distance of 9.9 the layers stand at -9.9 and 0.1; wrapping to 0 puts Lower at 0, about
    // where Upper was. A time scale of 0 stops the fall.
    fallen_ = std::fmod(fallen_ + Speed * engine::frameSeconds * engine().timeScale(), viewHeight);
    const double sway = swayUnits * std::sin(engine().gameTime() * 0.9);
    const engine::Color shown = object().color;
    if (Lower != nullptr) {
        Lower->position = {sway, -fallen_};
        Lower->color = shown;
    }
    if (Upper != nullptr) {
        Upper->position = {-sway, viewHeight - fallen_};
        Upper->color = shown;
    }
}

} // namespace game

using game::SnowFallScript;
REGISTER_COMPONENT(SnowFallScript) {
    c.object("Upper", &SnowFallScript::Upper);
    c.object("Lower", &SnowFallScript::Lower);
    c.field("Speed", &SnowFallScript::Speed);
}
