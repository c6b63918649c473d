#pragma once
#include "game/enemies/ChimingShot.hpp"

namespace game {

// The third shot, fired by the costumes that fire four, and by "Snow2".
class FireScript2 : public ChimingShot<FireScript2> {
  public:
    FireScript2();
    void Fire3Show() { show(); }
};

} // namespace game
