#include "game/results/GameWinScript.hpp"

namespace game {

engine::AudioClip GameWinScript::Cheers;
engine::AudioClip GameWinScript::Coins;
engine::AudioClip GameWinScript::Explosion;
engine::AudioClip GameWinScript::Fail;
engine::AudioClip GameWinScript::Jump;
engine::AudioClip GameWinScript::Rocket;
engine::AudioClip GameWinScript::Shoot;
engine::AudioClip GameWinScript::SoundTrackJ;
engine::AudioClip GameWinScript::Spike;
engine::AudioClip GameWinScript::Zap;
engine::AudioClip GameWinScript::ZapC1;
engine::AudioSource* GameWinScript::audioSrc = nullptr;

namespace {
constexpr double advertDelay = 0.1;
constexpr int flashesPerCycle = 4;
constexpr int cycleEnd = 5;
} // namespace

void GameWinScript::Awake() {
    SoundText = find(label::SoundText);
    Cheers = loadClip("Cheers");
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
    playGated(audioSrc, Cheers, SoundText);
    playGated(audioSrc, Coins, SoundText);
    readAdvertSettings();
    initializeAdvertising();
    initializePlacements();
    BoomImage = find(label::BoomImage);
    BoomImage2 = find(label::BoomImage2);
    setActive(BoomImage, false);
    setActive(BoomImage2, false);
    GameOverText = find(label::GameOverText);
    holdGameOver();
    invoke("PlayAdsRandom3", advertDelay);
    startRoutine("CountUp");
    setActive(AdPanel, false);
}

void GameWinScript::Update() {
    holdGameOver();
    switch (Booming) {
    case 1:
    case 3:
        setActive(BoomImage, true);
        setActive(BoomImage2, false);
        break;
    case 2:
    case 4:
        setActive(BoomImage, false);
        setActive(BoomImage2, true);
        break;
    case cycleEnd:
        setActive(BoomImage2, false);
        Booming = 0;
        break;
    default:
        break;
    }
}

bool GameWinScript::CountUp() {
    const int before = Booming++;
    if (before >= 0 && before < flashesPerCycle) {
        playGated(audioSrc, Explosion, SoundText);
    }
    return true;
}

void GameWinScript::OnDestroy() {
    // The source belongs to this scene; nothing may play on it once the scene is gone.
    if (audioSrc == audioSource()) {
        audioSrc = nullptr;
    }
}

void GameWinScript::ResetStatics() {
    for (engine::AudioClip* clip : {&Cheers, &Coins, &Explosion, &Fail, &Jump, &Rocket, &Shoot,
                                    &SoundTrackJ, &Spike, &Zap, &ZapC1}) {
        *clip = {};
    }
    audioSrc = nullptr;
}

} // namespace game

using game::GameWinScript;
REGISTER_COMPONENT(GameWinScript) {
    game::ResultScreen::describe(c);
    c.routine("CountUp", 0.5, &GameWinScript::CountUp);
    c.resetStatics(&GameWinScript::ResetStatics);
}
