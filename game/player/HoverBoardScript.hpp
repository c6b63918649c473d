#pragma once
#include "engine/AudioSource.hpp"
#include "engine/Component.hpp"
#include "game/core/Labels.hpp"

#include <string>

namespace game {

// The hover board: wears the board of the rider's costume, hides the shield control in
// the arenas that forbid it, and runs the ultimate power, ready 15 s after the run
// starts and 15 s after each use.
class HoverBoardScript : public engine::Component {
  public:
    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Object& other) override;
    void OnDestroy() override;

    void MoveButtonOn();
    void MoveButtonOff();
    void UltimatePower();
    void UltimateClose();

    engine::Object* MusicText = nullptr;
    engine::Object* SoundText = nullptr;
    engine::Object* FightLevelText = nullptr;
    engine::Object* UltiPower = nullptr;
    engine::Object* MoveButton = nullptr;
    engine::Object* ShieldButton = nullptr;
    static inline UnsetString UPowerOn;
    static inline engine::AudioClip Coins;
    static inline engine::AudioClip Explosion;
    static inline engine::AudioClip Fail;
    static inline engine::AudioClip JumpSound;
    static inline engine::AudioClip Rocket;
    static inline engine::AudioClip Shoot;
    static inline engine::AudioClip SoundTrackJ;
    static inline engine::AudioClip Spike;
    static inline engine::AudioClip Tada;
    static inline engine::AudioClip Zap;
    static inline engine::AudioClip ZapC1;
    static inline engine::AudioSource* audioSrc = nullptr;
    engine::Object* WhichLevel = nullptr;
    engine::Object* PlayerText = nullptr;
    std::string HRock, HHood, HFireP, HSnow2, HLab2, HCave1, HCave2, HSnow1, HLab1, HPlayer1;

  private:
    const std::string* boardFor(const std::string& costume) const;
};

} // namespace game
