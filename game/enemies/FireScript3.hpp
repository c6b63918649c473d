#pragma once
#include "game/enemies/ChimingShot.hpp"

namespace game {

// The fourth shot, fired by the costumes that fire four, and by "Rock".
class FireScript3 : public ChimingShot<FireScript3> {
  public:
    FireScript3();
    void Fire4Show() { show(); }
};

} // namespace game
