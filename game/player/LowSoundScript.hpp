#pragma once
#include "engine/AudioSource.hpp"
#include "engine/Component.hpp"
#include "game/core/CommonClips.hpp"

namespace game {

// The music: starts the track at creation and again every 67 s of game time while the
// music setting is on.
class LowSoundScript : public engine::Component, public CommonClips<LowSoundScript> {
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
    int Counting = 0;
};

} // namespace game
