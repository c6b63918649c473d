#pragma once
#include "game/core/Labels.hpp"

#include <string>

namespace game {

// The play scene's level display and the keeper of survival time: publishes the world
// code, shows the one target picture and count of the chosen level, counts whole seconds
// of game time, keeps, stores and posts the survival record, and may offer "GetMore".
class LevelAssignScript : public engine::Component {
  public:
    static int Sec;                 // seconds counted by the survival clock
    static int SaveSec;             // the survival record in seconds
    static std::string LevelString; // world code of the chosen level or mode

    engine::Object* GameOverText = nullptr;
    engine::Object* GetMore = nullptr;
    engine::Object* TargetImage = nullptr;
    engine::Object* TargetImage2 = nullptr;
    engine::Object* TargetImage3 = nullptr;
    engine::Object* FightScore = nullptr;
    engine::Object* ScoreText = nullptr;
    engine::Object* ScoreText2 = nullptr;
    engine::Object* ScoreText3 = nullptr;
    engine::Object* ScoreText4 = nullptr;
    engine::Object* WhichLevel = nullptr;
    engine::Object* LevelText = nullptr;
    engine::Object* SurvivalStat = nullptr; // assigned in the scene

    void Awake() override;
    void Update() override;

    bool Counting(); // one tick of the survival clock
    static void RestartCount();
    void ShowMore();
    void CloseMore();

    static void LabLevel();
    static void IceCaveLevel();
    static void CaveLevel();
    static void SurvivalLevel();
    static void FightLevel();

  private:
    void keepRecord();
    void showObjective();
};

} // namespace game
