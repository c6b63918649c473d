#pragma once
#include "engine/Component.hpp"

#include <string>

namespace game {

// The look of the opponent's fire: it follows the opponent's costume, dressed for the arena,
// and brings out a spike image for "Rock" and for "Hood" in its own look. It sits out every
// level but the duel.
class EnemyFireScript : public engine::Component {
  public:
    engine::Object* WhichLevel = nullptr;
    engine::Object* Player2Text = nullptr;
    engine::Object* FightLevelText = nullptr;
    engine::Object* ESpikeImage2 = nullptr;
    engine::Object* ESpikeImage3 = nullptr;
    std::string Cave2, Hood, Lumo, Spikes, Oreo, Rock, Snow2, Cave1, Fire;

    void Awake() override;
    void Update() override;
};

} // namespace game
