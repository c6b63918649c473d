#pragma once
#include "engine/AudioSource.hpp"
#include "engine/Component.hpp"

namespace game {

// The harmful part of the opponent's fire: touching the player with the shield down pushes
// the opponent's marker towards its goal, by less the stronger the player's costume.
class EnemyKillFireScript : public engine::Component {
  public:
    static inline engine::AudioClip ZapC1;
    static inline engine::AudioSource* audioSrc = nullptr;

    engine::Object* PlayerText = nullptr;
    engine::Object* SoundText = nullptr;
    engine::Object* ShieldText = nullptr;

    void Awake() override;
    void OnTriggerEnter(engine::Object& other) override;

    void EnemyBarPush();
    void EnemyNoPush();
};

} // namespace game
