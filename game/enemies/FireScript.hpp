#pragma once
#include "game/enemies/PlayerShot.hpp"

namespace game {

// The first shot, fired by every costume.
class FireScript : public PlayerShot {
  public:
    engine::Object* PWinText = nullptr;

    FireScript();
    void Awake() override;
    void FireShow() { show(); }
};

} // namespace game
