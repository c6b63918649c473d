/*
 * Turns the level label into a world by exact, case-sensitive match: "cave" gives World::Cave,
 * while "Cave" gives none.
 */
#include "game/enemies/World.hpp"

#include "game/core/Labels.hpp"

namespace game {

std::optional<World> worldShown(const engine::Object* levelText) {
    const std::string& code = labelText(levelText);
    if (code == "lab") {
        return World::Lab;
    }
    if (code == "icecave") {
        return World::IceCave;
    }
    if (code == "cave") {
        return World::Cave;
    }
    return std::nullopt;
}

} // namespace game
