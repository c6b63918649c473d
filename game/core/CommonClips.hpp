#pragma once
// The clips that most classes with sounds keep as class-wide statics, declared once. Each
// class derives from CommonClips of itself, so that it keeps its own copies and its own
// audio source (the one of its instance created last), as every class with sounds does.
#include "engine/AudioSource.hpp"

namespace game {

template <class Owner> struct CommonClips {
    static inline engine::AudioClip Coins, Explosion, Fail, Jump, Rocket, Shoot, SoundTrackJ, Spike,
        Zap, ZapC1;
    static inline engine::AudioSource* audioSrc = nullptr;
};

} // namespace game
