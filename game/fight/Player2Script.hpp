#pragma once
#include "engine/Animation.hpp"
#include "engine/AudioSource.hpp"
#include "engine/Component.hpp"

#include <string>

namespace game {

// The opponent of a duel. It changes costume every 5 s, publishing it in "Player2Text" for
// its board and fire; it raises and drops its shield every 3 s; and a shot or the ultimate
// power that reaches it with the shield down pulls the player's marker towards its goal, by
// more the stronger the player's costume. Outside a duel it hides itself.
class Player2Script : public engine::Component {
  public:
    static inline engine::AudioClip Explosion, Shoot, Zap, Spike, RockSound;
    static inline engine::AudioSource* audioSrc = nullptr;

    engine::Object* SoundText = nullptr;
    engine::Object* BoomP2 = nullptr;
    std::string EShield; // "Yes" while the shield is raised, "No" while it is down
    std::string Hood, Lumo, Spikes, Oreo;
    engine::Object* FightLevelText = nullptr;
    engine::Object* WhichLevel = nullptr;
    engine::Object* PlayerText = nullptr;
    engine::Object* Player2Text = nullptr;
    engine::Object* Transit2 = nullptr;
    std::string Rock, FireP, Cave2, Snow2, Cave1;
    engine::Animator* PlayerAnim = nullptr;

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Object& other) override;

    void ChangeEnemy();
    void EProtect();
    void EOpen();
    void EnemyBarPush();  // a shot's pull
    void EnemyBarPush2(); // the ultimate power's pull
    void BoomP2Shown();
    void BoomP2Hide();
    void NoTransit();
    void EnemyNoPush();
};

} // namespace game
