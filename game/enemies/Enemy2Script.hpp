#pragma once
#include "engine/Component.hpp"

#include <string>

namespace game {

// Enemy kind 2: each hit by the player's fire or the ultimate power counts down
// `Enemy2Score`, the target of the levels that count it; the level is won once it is used
// up. It hurts through the player's head: the run ends, or in a duel the opponent's marker
// is pushed on.
class Enemy2Script : public engine::Component {
  public:
    static int Enemy2Score;

    engine::Object* MoveFastObject = nullptr;
    engine::Object* FightLevelText = nullptr;
    engine::Object* ScoreText2 = nullptr;
    engine::Object* ShieldText = nullptr;
    engine::Object* WhichLevel = nullptr;
    engine::Object* LevelText = nullptr;
    std::string Enemy1, Enemy2, Enemy3, Enemy4, Enemy5, Enemy6, Enemy7, Enemy8;

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Object& other) override;

    void EnemyBarPush();
    void EnemyNoPush();
    void DestroyGameObject();
    void RestoreGameObject();

    // Targets, set by the controls that start a level.
    static void Play2Game5();
    static void Play2Game10();
    static void RestartGameScore();

  private:
    void wear(std::string Enemy2Script::*look);
};

} // namespace game
