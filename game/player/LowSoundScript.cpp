/*
 * Repeats the music track by counting seconds instead of asking the source whether the clip has
 * ended. Awake plays it once and starts the CountUp routine; CountUpStep plays it again when
 * Counting reaches trackSeconds, and Update then sets the count back to 0.
 */
#include "game/player/LowSoundScript.hpp"

#include "engine/ClipSet.hpp"
#include "engine/Registry.hpp"
#include "game/core/Labels.hpp"

namespace game {

const engine::ClipSet sounds{&LowSoundScript::audioSrc,
                             {{&LowSoundScript::Coins, "Coins"},
                              {&LowSoundScript::Explosion, "Explosion"},
                              {&LowSoundScript::Fail, "Fail"},
                              {&LowSoundScript::Jump, "Jump"},
                              {&LowSoundScript::Rocket, "Rocket"},
                              {&LowSoundScript::Shoot, "Shoot"},
                              {&LowSoundScript::SoundTrackJ, "SoundTrackJ"},
                              {&LowSoundScript::Spike, "Spike"},
                              {&LowSoundScript::Zap, "Zap"},
                              {&LowSoundScript::ZapC1, "ZapC1"}}};

namespace {
constexpr int trackSeconds = 67;
}

void LowSoundScript::Awake() {
    MusicText = find(label::MusicText);
    SoundText = find(label::SoundText);
    sounds.load(*this);
    if (labelIs(MusicText, "1") && audioSrc != nullptr) {
        audioSrc->playOneShot(SoundTrackJ);
    }
    startRoutine("CountUp");
}

void LowSoundScript::Update() {
    // The test is for equality, so it relies on an Update between the step that reaches 67 and the
    // next one.
    if (Counting == trackSeconds) {
        Counting = 0;
    }
}

void LowSoundScript::OnDestroy() {
    sounds.release(*this);
}

bool LowSoundScript::CountUpStep() {
    Counting += 1;
    // The count runs on whether or not music is on: switched on at count 30, the track starts 37
    // steps later, not at once.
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

// The Jump clip follows MusicText here, not SoundText.
void LowSoundScript::PlayMusic() {
    if (audioSrc == nullptr) {
        return;
    }
    audioSrc->play();
    if (labelIs(MusicText, "1")) {
        audioSrc->playOneShot(Jump);
    }
}

} // namespace game

using game::LowSoundScript;
REGISTER_COMPONENT(LowSoundScript) {
    c.operation("PauseMusic", &LowSoundScript::PauseMusic);
    c.operation("PlayMusic", &LowSoundScript::PlayMusic);
    c.routine("CountUp", 1.0, &LowSoundScript::CountUpStep);
    c.clips(game::sounds);
}
