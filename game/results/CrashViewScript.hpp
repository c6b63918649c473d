#pragma once
#include "engine/Component.hpp"

namespace game {

// The game-over screen opens on the crash: its object, a cover over the whole screen,
// shows the run as it stood at the fatal contact (the world behind, the rider and his
// board, what caught him) for its "Crash" state, then hides itself and the screen's panel
// is there. The screen's own timings run from its creation as ever; only the picture
// comes first. With no crash to show (a duel lost) it hides at once.
class CrashViewScript : public engine::Component {
  public:
    engine::Object* Backdrop = nullptr;
    engine::Object* Rider = nullptr;
    engine::Object* Board = nullptr;
    engine::Object* Culprit = nullptr;

    void Awake() override;
};

} // namespace game
