#pragma once
#include "game/results/ResultScreen.hpp"

namespace game {

// The game-over screen: the fail sound, "GameOverText" held at "1", an image kept back
// until a control asks for it, and the advert decision.
class GameOverScript : public ResultScreen {
  public:
    static inline engine::AudioClip Coins, Explosion, Fail, Jump, Rocket, Shoot, SoundTrackJ, Spike,
        Zap, ZapC1;
    static inline engine::AudioSource* audioSrc = nullptr;

    engine::Object* HideImage = nullptr;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void ClearText();
};

} // namespace game
