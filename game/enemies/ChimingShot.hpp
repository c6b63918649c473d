#pragma once
// A shot that rings the crystal sound when it flies through a crystal. Each shot class keeps
// its own clip and audio source, as every class that plays sounds does.
#include "engine/AudioSource.hpp"
#include "engine/ClipSet.hpp"
#include "engine/Registry.hpp"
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
        sounds().load(*this);
        awakeShot();
    }

    void OnTriggerEnter(engine::Object& other) override {
        if (other.tag == tag::Cryst) {
            playGated(audioSrc, Coins, SoundText);
        }
    }

    // The shot's fields and FireStop, as every shot has them, and this class's clip.
    static void describe(engine::ClassBuilder<ChimingShot>& c, const Kind& kind) {
        c.inherit(&PlayerShot::describe, kind);
        c.clips(sounds());
    }

  protected:
    using PlayerShot::PlayerShot;

  private:
    // Built on first use: a static member of a class template has no set order of
    // initialisation against the registration that reads it.
    static const engine::ClipSet& sounds() {
        static const engine::ClipSet set{&audioSrc, {{&Coins, "Coins"}}};
        return set;
    }
};

} // namespace game
