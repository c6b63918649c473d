#pragma once
#include "engine/Component.hpp"

#include <string>

namespace game {

// Enemy kind 3: each hit by the player's fire or the ultimate power counts down
// `Enemy3Score`, the target of the levels that count it; the level is won once it is used
// up. It hurts through the player's body: the run ends, or in a duel the opponent's marker
// is pushed on. It comes back from every hit in a new look.
class Enemy3Script : public engine::Component {
  public:
    static int Enemy3Score;

    engine::Object* ScoreText = nullptr;
    engine::Object* ShieldText = nullptr;
    engine::Object* LevelText = nullptr;
    engine::Object* WhichLevel = nullptr;
    engine::Object* FightLevelText = nullptr;
    std::string Enemy1, Enemy2, Enemy3, Enemy4, Enemy5, Enemy6, Enemy7, Enemy8, Enemy9;
    std::string EnemyLab, EnemyIce, EnemyIceb, EnemyCave;

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Object& other) override;

    void EnemyBarPush();
    void EnemyNoPush();
    void DestroyGameObject();
    void RestoreGameObject();

    // Targets, set by the controls that start a level.
    static void Play3Game10();
    static void Play3Game20();
    static void RestartGameScore();

  private:
    void countHit(double restoreAfterSeconds);
    void wear(std::string Enemy3Script::*look);
};

} // namespace game
