#pragma once
#include "engine/AudioSource.hpp"
#include "engine/Component.hpp"

namespace game {

// A crystal of the run. Every touch, by the rider, a shot or the ultimate power, counts down
// `CrystalScore`, the target of the crystal levels, and takes the crystal away for 3 s; the
// level is won once the target is used up. The wallet is paid elsewhere.
class CrystalCoinsScript : public engine::Component {
  public:
    static int CrystalScore;
    static inline engine::AudioClip Coins;
    static inline engine::AudioSource* audioSrc = nullptr; // the source of the crystal created last

    engine::Object* ScoreText3 = nullptr;
    engine::Object* WhichLevel = nullptr;
    engine::Object* LevelText = nullptr;

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Object& other) override;

    void DestroyObject();
    void RestoreGameObject();

    // Targets, set by the controls that start a level.
    static void PlayCGame10();
    static void PlayCGame15();
    static void PlayCGame20();
    static void RestartCrystalScore();

  private:
    void winWhenTargetReached();
};

} // namespace game
