#pragma once
#include "engine/AudioSource.hpp"
#include "engine/Component.hpp"
#include "game/core/Labels.hpp"

#include <string>

namespace engine {
class Animator;
class Object;
} // namespace engine

namespace game {

// The rider: turns the jump, fire and shield controls into sprites, animation states,
// sounds and the locks that keep them from overlapping, and publishes the costume and
// the switch flag as labels every frame. Also holds the costume choice of the shop.
class PlayerScript : public engine::Component {
  public:
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Object& other) override;
    void OnDestroy() override;

    // Actions.
    void PlayerJump();
    void PlayerFire();
    void PlayerFast();
    void PlayerSlow();
    void ReturnFast();
    void ShootSound();
    void PlayerShield();
    void RestorePlayer();
    void RestoreShieldText();
    void RestoreShield();
    void PlayerStand();
    void PlayerStand2();
    void PlayerStand3();

    // Costume choice of the shop, stored; and the random switch of the play scene, not stored.
    void Player1Costume();
    void RockCostume();
    void HoodCostume();
    void FirePCostume();
    void Lab1Costume();
    void Lab2Costume();
    void Snow1Costume();
    void Snow2Costume();
    void Cave1Costume();
    void Cave2Costume();
    void SwitchCostume();
    void SwitchCharacters();

    engine::Object* MusicText = nullptr;
    engine::Object* SoundText = nullptr;
    engine::Object* FirePBText = nullptr;
    engine::Object* RockBText = nullptr;
    engine::Object* HoodBText = nullptr;
    engine::Object* Lab1BText = nullptr;
    engine::Object* Lab2BText = nullptr;
    engine::Object* Snow1BText = nullptr;
    engine::Object* Snow2BText = nullptr;
    engine::Object* Cave1BText = nullptr;
    engine::Object* Cave2BText = nullptr;
    int FastInt = 0;
    int JumpStill = 0;
    static inline int ShieldPress = 0;
    static inline engine::AudioClip Coins;
    static inline engine::AudioClip Explosion;
    static inline engine::AudioClip Fail;
    static inline engine::AudioClip JumpSound;
    static inline engine::AudioClip Lazer;
    static inline engine::AudioClip Rocket;
    static inline engine::AudioClip Shoot;
    static inline engine::AudioClip Wind;
    static inline engine::AudioClip Thunder;
    static inline engine::AudioClip RockSound;
    static inline engine::AudioClip SoundTrackJ;
    static inline engine::AudioClip Spike;
    static inline engine::AudioClip Zap;
    static inline engine::AudioClip ZapC1;
    static inline engine::AudioSource* audioSrc = nullptr;
    engine::Object* Shield = nullptr;
    static inline UnsetString PlayerCustume;
    engine::Object* PlayerText = nullptr;
    engine::Object* ShieldText = nullptr;
    engine::Object* SwitchText = nullptr;
    engine::Object* SwitchButton = nullptr;
    static inline int SwitchInt = 0;
    engine::Animator* PlayerAnim = nullptr;
    std::string Hood, Hooda, Rock, Rocka, FireP, FirePa, FirePb, Cave2, Cave2a, Cave2b, Snow2,
        Snow2a, Snow2b, Lab2, Lab2a, Lab2b, Cave1, Cave1a, Cave1b, Snow1, Snow1a, Snow1b, Lab1,
        Lab1a, Lab1b, Player1, Player1a, Player1b;
    engine::Object* Jump = nullptr;
    engine::Object* Fire = nullptr;

  private:
    void chooseCostume(const char* code, int switchFlag);
    void showSprite(const std::string& sprite);
    void lockActions();
    void playState(const char* state);
};

} // namespace game
