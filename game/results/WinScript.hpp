#pragma once
#include "game/core/Labels.hpp"

#include <array>

namespace game {

// The win screen's reward window and its menu control: one second after the screen
// appears, "WinCoinsText" reads "1" for a time set by the level or arena won, and exactly
// one of ten menu controls is shown, chosen the same way.
class WinScript : public engine::Component {
  public:
    static constexpr std::size_t menuButtonCount = 10;

    engine::Object* WhichLevel = nullptr;
    engine::Object* FightLevelText = nullptr;
    engine::Object* WinCoinsText = nullptr;
    std::array<engine::Object*, menuButtonCount> MenuButtons{}; // "MenuButton1" ... "MenuButton10"

    void Awake() override;
    void Update() override;

    void GetMoney();
    void StopMoney();

    // How long the reward window stays open for a level code and an arena code.
    static double windowSeconds(const std::string& level, const std::string& arena);
    // The menu control (1 to 10) for a level code and an arena code; 0 for none.
    static int menuButtonFor(const std::string& level, const std::string& arena);
};

} // namespace game
