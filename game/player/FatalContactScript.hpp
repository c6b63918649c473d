#pragma once
#include "engine/Component.hpp"
#include "engine/Math.hpp"

#include <string>

namespace game {

// Remembers what ended the run, so that the game-over screen can show it: on a contact
// with one of `Tags` (space-separated) while the shield is down, outside a duel, the
// other object's look is kept in `Culprit`, the picture of the crash in `Crash` (for the
// game-over screen to open on), and the view shakes. A new play scene clears them.
class FatalContactScript : public engine::Component {
  public:
    struct Figure {
        std::string sprite;
        engine::Box box; // where it was drawn
        engine::Color color{1, 1, 1, 1};
    };
    struct CrashPicture {
        bool taken = false;
        Figure backdrop, rider, board, culprit;
    };

    static std::string Culprit; // the sprite of what hit the rider last, empty for none
    static CrashPicture Crash;

    std::string Tags;

    void Awake() override;
    void OnTriggerEnter(engine::Object& other) override;

  private:
    engine::Object* ShieldText_ = nullptr;
    engine::Object* WhichLevel_ = nullptr;
};

} // namespace game
