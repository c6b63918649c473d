#pragma once
#include "game/core/Labels.hpp"

namespace game {

// Keeps the ice cave, the cave and survival mode behind a lock in the level choice until
// the shop's flag of each reads "1". A lock lies over its button and takes its clicks.
class WorldLockScript : public engine::Component {
  public:
    // Assigned in the scene: each shop flag and the lock it opens.
    engine::Object* SnowBuyText = nullptr;
    engine::Object* CaveBuyText = nullptr;
    engine::Object* SurvivalBuyText = nullptr;
    engine::Object* IceCaveLock = nullptr;
    engine::Object* CaveLock = nullptr;
    engine::Object* SurvivalLock = nullptr;

    void Update() override;
};

} // namespace game
