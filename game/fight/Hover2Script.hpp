#pragma once
#include "engine/Component.hpp"

#include <string>

namespace game {

// The opponent's board: it wears the look of the opponent's costume, dressed for the arena.
class Hover2Script : public engine::Component {
  public:
    engine::Object* Player2Text = nullptr;
    engine::Object* FightLevelText = nullptr;
    std::string Hood, Lumo, Spikes, Oreo, Rock, FireP, Cave2, Snow2, Cave1;

    void Awake() override;
    void Update() override;

    // A costume of its own every 5 s; the opponent's label overrides it at the next frame.
    void ChangeEnemy();

  private:
    void wear(std::string_view costume);
};

} // namespace game
