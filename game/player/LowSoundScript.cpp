#include "game/player/LowSoundScript.hpp"

#include "engine/Registry.hpp"
#include "game/core/Labels.hpp"

namespace game {

namespace {
constexpr int trackSeconds = 67;
}

void LowSoundScript::Awake() {
    MusicText = find(label::MusicText);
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
    if (labelIs(MusicText, "1") && audioSrc != nullptr) {
        audioSrc->playOneShot(SoundTrackJ);
    }
    startRoutine("CountUp");
}

void LowSoundScript::Update() {
    if (Counting == trackSeconds) {
        Counting = 0;
    }
}

void LowSoundScript::OnDestroy() {
    if (audioSrc == audioSource()) {
        audioSrc = nullptr;
    }
}

bool LowSoundScript::CountUpStep() {
    Counting += 1;
    if (Counting == trackSeconds && labelIs(MusicText, "1") && audioSrc != nullptr) {
        audioSrc->playOneShot(SoundTrackJ);
    }
    return true;
}

void LowSoundScript::PauseMusic() {
    if (audioSrc != nullptr) {
        audioSrc->pause();
    }
}

void LowSoundScript::PlayMusic() {
    if (audioSrc == nullptr) {
        return;
    }
    audioSrc->play();
    if (labelIs(MusicText, "1")) {
        audioSrc->playOneShot(Jump);
    }
}

void LowSoundScript::ResetStatics() {
    for (engine::AudioClip* clip :
         {&Coins, &Explosion, &Fail, &Jump, &Rocket, &Shoot, &SoundTrackJ, &Spike, &Zap, &ZapC1}) {
        *clip = engine::AudioClip{};
    }
    audioSrc = nullptr;
}

} // namespace game

using game::LowSoundScript;
REGISTER_COMPONENT(LowSoundScript) {
    c.operation("PauseMusic", &LowSoundScript::PauseMusic);
    c.operation("PlayMusic", &LowSoundScript::PlayMusic);
    c.routine("CountUp", 1.0, &LowSoundScript::CountUpStep);
    c.resetStatics(&LowSoundScript::ResetStatics);
}
