#pragma once
#include "engine/Component.hpp"

namespace game {

// Counts a won level the moment the win screen appears, and saves the new count at
// once, so that a win is kept whichever way the player leaves the screen, quitting
// included. Duels and survival are not levels and count nothing.
class LevelWinScript : public engine::Component {
  public:
    void Awake() override;
};

} // namespace game
