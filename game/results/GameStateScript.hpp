#pragma once
#include "game/core/Labels.hpp"

#include <array>

namespace game {

// The routing of the result screens: back to the menu or straight into the same level
// again, with exactly one of eleven restart controls shown, the one of the run that just
// ended. It also lets the next scene ask for a banner again.
class GameStateScript : public engine::Component {
  public:
    static constexpr std::size_t restartButtonCount = 11;

    engine::Object* WhichLevel = nullptr;
    engine::Object* FightLevelText = nullptr;
    // "RestartButton1" ... "RestartButton11"
    std::array<engine::Object*, restartButtonCount> RestartButtons{};

    void Awake() override;
    void Update() override;

    void ToMenu();
    void AdsToMenu();
    void ToRestart();
};

} // namespace game
