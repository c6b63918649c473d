#pragma once
#include "engine/Object.hpp"

#include <cstddef>
#include <optional>

namespace game {

// The worlds whose art the enemies wear: what "LevelText" reads in a level of that world.
enum class World { Lab, IceCave, Cave };
inline constexpr std::size_t worldCount = 3;

// The world that "LevelText" names; none for the modes' codes and any other text.
std::optional<World> worldShown(const engine::Object* levelText);

} // namespace game
