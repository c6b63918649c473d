#pragma once
#include "game/enemies/ChimingShot.hpp"

namespace game {

// The second shot, fired by the costumes that fire two or more.
class FireScript1 : public ChimingShot<FireScript1> {
  public:
    FireScript1();
    void Fire2Show() { show(); }
};

} // namespace game
