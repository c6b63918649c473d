#pragma once
#include "engine/Component.hpp"

namespace game {

// The splash scene: opens the main menu one second after it appears.
class AFlashScript : public engine::Component {
  public:
    void Awake() override;
    void NextScene();
};

} // namespace game
