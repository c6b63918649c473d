#pragma once
#include "game/core/CommonClips.hpp"
#include "game/results/ResultScreen.hpp"

namespace game {

// The win screen: cheers, an endless flash cycle of two explosion images with their
// sounds, "GameOverText" held at "1", and the advert decision.
class GameWinScript : public ResultScreen, public CommonClips<GameWinScript> {
  public:
    static inline engine::AudioClip Cheers;

    engine::Object* BoomImage = nullptr;
    engine::Object* BoomImage2 = nullptr;
    int Booming = 0; // flash-cycle counter

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    bool CountUp(); // one beat of the flash cycle
};

} // namespace game
