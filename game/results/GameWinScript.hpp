#pragma once
#include "game/results/ResultScreen.hpp"

namespace game {

// The win screen: cheers, an endless flash cycle of two explosion images with their
// sounds, "GameOverText" held at "1", and the advert decision.
class GameWinScript : public ResultScreen {
  public:
    static inline engine::AudioClip Cheers, Coins, Explosion, Fail, Jump, Rocket, Shoot,
        SoundTrackJ, Spike, Zap, ZapC1;
    static inline engine::AudioSource* audioSrc = nullptr;

    engine::Object* BoomImage = nullptr;
    engine::Object* BoomImage2 = nullptr;
    int Booming = 0; // flash-cycle counter

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    bool CountUp(); // one beat of the flash cycle
};

} // namespace game
