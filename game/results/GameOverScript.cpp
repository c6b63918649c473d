#include "game/results/GameOverScript.hpp"

namespace game {

engine::AudioClip GameOverScript::Coins;
engine::AudioClip GameOverScript::Explosion;
engine::AudioClip GameOverScript::Fail;
engine::AudioClip GameOverScript::Jump;
engine::AudioClip GameOverScript::Rocket;
engine::AudioClip GameOverScript::Shoot;
engine::AudioClip GameOverScript::SoundTrackJ;
engine::AudioClip GameOverScript::Spike;
engine::AudioClip GameOverScript::Zap;
engine::AudioClip GameOverScript::ZapC1;
engine::AudioSource* GameOverScript::audioSrc = nullptr;

namespace {
constexpr double advertDelay = 0.1;
}

void GameOverScript::Awake() {
    SoundText = find(label::SoundText);
    Coins = loadClip("Coins");
    Explosion = loadClip("Explosion");
    Fail = loadClip("Fail");
    Jump = loadClip("Jump");
    Rocket = loadClip("Rocket");
    Shoot = loadClip("Shoot");
    SoundTrackJ = loadClip("SoundTrackJ");
    Spike = loadClip("Spike");
    Zap = loadClip("Zap");
    ZapC1 = loadClip("ZapC1");
    audioSrc = audioSource();
    playGated(audioSrc, Fail, SoundText);
    readAdvertSettings();
    initializePlacements();
    GameOverText = find(label::GameOverText);
    holdGameOver();
    HideImage = find(label::HideImage);
    setActive(HideImage, false);
    invoke("PlayAdsRandom3", advertDelay);
    setActive(AdPanel, false);
}

void GameOverScript::Update() {
    holdGameOver();
}

void GameOverScript::ClearText() {
    setActive(HideImage, true);
}

void GameOverScript::OnDestroy() {
    // The source belongs to this scene; nothing may play on it once the scene is gone.
    if (audioSrc == audioSource()) {
        audioSrc = nullptr;
    }
}

void GameOverScript::ResetStatics() {
    for (engine::AudioClip* clip :
         {&Coins, &Explosion, &Fail, &Jump, &Rocket, &Shoot, &SoundTrackJ, &Spike, &Zap, &ZapC1}) {
        *clip = {};
    }
    audioSrc = nullptr;
}

} // namespace game

using game::GameOverScript;
REGISTER_COMPONENT(GameOverScript) {
    game::ResultScreen::describe(c);
    c.operation("ClearText", &GameOverScript::ClearText);
    c.resetStatics(&GameOverScript::ResetStatics);
}
