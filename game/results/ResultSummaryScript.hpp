#pragma once
#include "engine/Component.hpp"

#include <string>

namespace game {

// The numbers of a result screen, each written only where the screen has its object:
// the crystals paid since the screen opened ("+255"), the progress the win brought
// (a new star, wins to the next star and to the next level), the time a survival run
// lasted and the record, a picture of what ended the run, and a duel's outcome.
class ResultSummaryScript : public engine::Component {
  public:
    engine::Object* Payout = nullptr;
    engine::Object* StarProgress = nullptr;
    engine::Object* LevelProgress = nullptr;
    engine::Object* Survived = nullptr;
    engine::Object* Record = nullptr;
    engine::Object* Culprit = nullptr; // shown with its caption children, or hidden
    engine::Object* Duel = nullptr;    // who won a duel, and by how much
    // "won" on the win screen, "lost" on the game-over one: the screen says who won a
    // duel, whatever the markers' shares (a screen opened with no duel played has none).
    std::string Outcome;
    // The tip's three lines, rewritten for what caught the rider (kept for anything else).
    engine::Object* TipLine1 = nullptr;
    engine::Object* TipLine2 = nullptr;
    engine::Object* TipLine3 = nullptr;

    void Awake() override;
    void Update() override;

  private:
    engine::Object* WinCoinsText_ = nullptr; // "1" while the win's reward window is open
    int crystalsAtStart_ = 0;
    int payout_ = 0;
    bool windowWasOpen_ = false;
};

} // namespace game
