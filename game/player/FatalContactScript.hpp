#pragma once
#include "engine/Component.hpp"

#include <string>

namespace game {

// Remembers what ended the run, so that the game-over screen can show it: on a contact
// with one of `Tags` (space-separated) while the shield is down, outside a duel, the
// other object's look is kept in `Culprit`. A new play scene clears it.
class FatalContactScript : public engine::Component {
  public:
    static std::string Culprit; // the sprite of what hit the rider last, empty for none

    std::string Tags;

    void Awake() override;
    void OnTriggerEnter(engine::Object& other) override;

  private:
    engine::Object* ShieldText_ = nullptr;
    engine::Object* WhichLevel_ = nullptr;
};

} // namespace game
