#pragma once
#include "engine/Component.hpp"

#include <string>

namespace game {

// Carries the rider through a jump's arc on `Carrier`, an object above the rider, so the
// rider's own states (the stand that follows any shot plays the idle one) never move him:
// a shot, the ultimate or a stand in mid-air leaves the arc running to its landing. An arc
// asked for while one is still running is ignored, so a jump is never cut short either.
class JumpArcScript : public engine::Component {
  public:
    engine::Object* Carrier = nullptr;

    // Starts the carrier's state `arc` unless an arc is in progress.
    void startArc(const std::string& arc);
    bool airborne() const;
};

} // namespace game
