#pragma once
// A shot that rings the crystal sound when it flies through a crystal. Each shot class keeps
// its own clip and audio source, as every class that plays sounds does.
#include "engine/AudioSource.hpp"
#include "game/core/Labels.hpp"
#include "game/core/TagList.hpp"
#include "game/enemies/PlayerShot.hpp"

namespace game {

template <class Shot> class ChimingShot : public PlayerShot {
  public:
    static inline engine::AudioClip Coins;
    static inline engine::AudioSource* audioSrc = nullptr; // the source of the shot created last

    engine::Object* MusicText = nullptr;
    engine::Object* SoundText = nullptr;

    void Awake() override {
        MusicText = find(label::MusicText);
        SoundText = find(label::SoundText);
        Coins = loadClip("Coins");
        audioSrc = audioSource();
        awakeShot();
    }

    void OnTriggerEnter(engine::Object& other) override {
        if (other.tag == tag::Cryst) {
            playGated(audioSrc, Coins, SoundText);
        }
    }

    static void ResetStatics() {
        Coins = {};
        audioSrc = nullptr;
    }

  protected:
    using PlayerShot::PlayerShot;
};

} // namespace game
