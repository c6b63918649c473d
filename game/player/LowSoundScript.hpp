#pragma once
#include "engine/AudioSource.hpp"
#include "engine/Component.hpp"

namespace game {

// The music: starts the track at creation and again every 67 s of game time while the
// music setting is on.
class LowSoundScript : public engine::Component {
  public:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void PauseMusic();
    void PlayMusic();

    // Timed routine step: one second of the music loop.
    bool CountUpStep();

    engine::Object* MusicText = nullptr;
    engine::Object* SoundText = nullptr;
    static inline engine::AudioClip Coins;
    static inline engine::AudioClip Explosion;
    static inline engine::AudioClip Fail;
    static inline engine::AudioClip Jump;
    static inline engine::AudioClip Rocket;
    static inline engine::AudioClip Shoot;
    static inline engine::AudioClip SoundTrackJ;
    static inline engine::AudioClip Spike;
    static inline engine::AudioClip Zap;
    static inline engine::AudioClip ZapC1;
    static inline engine::AudioSource* audioSrc = nullptr;
    int Counting = 0;
};

} // namespace game
