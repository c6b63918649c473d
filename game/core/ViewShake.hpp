#pragma once
// A short shake of the view, unless the player turned it off ([accessibility]
// screen_shake in the settings).
#include "engine/Engine.hpp"
#include "engine/Settings.hpp"

namespace game {

inline constexpr char screenShakeSetting[] = "accessibility.screen_shake";

inline void shakeView(engine::Engine& engine, double seconds, double amplitude) {
    if (engine.settings().getBool(screenShakeSetting, true)) {
        engine.shakeView(seconds, amplitude);
    }
}

} // namespace game
