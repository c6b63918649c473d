#pragma once
#include "engine/AudioSource.hpp"
#include "engine/Component.hpp"
#include "game/core/Labels.hpp"

namespace game {

// The play scene's control panel: pause and the time scale, leaving the run, the two
// shield count-downs, the switch button's visibility, the costume spikes and the snow
// overlay of the ice cave.
class GameScript : public engine::Component {
  public:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void PauseGame();
    void ResumeGame();
    void GoToMainMenu();
    void GoToRestart();
    void ShowCount();
    void HideCount();
    void HideCount2();
    void ShootSpike();
    void HideSpike();
    void ShowFast();
    void HideFast();
    void PlayPower();
    void PlayZap();

    // Timed routine steps: one second of each count-down.
    bool CountDownStep();
    bool CountDown2Step();

    engine::Object* MusicText = nullptr;
    engine::Object* SoundText = nullptr;
    static inline engine::AudioClip Coins;
    static inline engine::AudioClip Explosion;
    static inline engine::AudioClip Fail;
    static inline engine::AudioClip Jump;
    static inline engine::AudioClip Power;
    static inline engine::AudioClip Rocket;
    static inline engine::AudioClip Shoot;
    static inline engine::AudioClip SoundTrackJ;
    static inline engine::AudioClip Spike;
    static inline engine::AudioClip Zap;
    static inline engine::AudioClip ZapC1;
    static inline engine::AudioSource* audioSrc = nullptr;
    engine::Object* Snowy = nullptr;
    engine::Object* WhichLevel = nullptr;
    engine::Object* LevelText = nullptr;
    engine::Object* ShieldBackText = nullptr;
    engine::Object* ShieldBack = nullptr;
    engine::Object* SwitchText = nullptr;
    engine::Object* SwitchButton = nullptr;
    engine::Object* PlayerText = nullptr;
    engine::Object* PausePanel = nullptr;
    engine::Object* Fast = nullptr;
    engine::Object* CountImage = nullptr;
    engine::Object* SpikeImage = nullptr;
    engine::Object* SpikeImage2 = nullptr;
    engine::Object* SpikeImage3 = nullptr;
    engine::Object* SpikeImage4 = nullptr;
    engine::Object* CountText = nullptr;
    int ShieldBCounting = 20;
    int Counting = 5;

  private:
    engine::Object* spikeOf(const std::string& costume) const;
};

} // namespace game
