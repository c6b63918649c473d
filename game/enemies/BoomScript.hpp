#pragma once
#include "engine/AudioSource.hpp"
#include "engine/Component.hpp"

#include <string>

namespace game {

// A bomb: a shot sets it off for a moment, a flash of its exploding look with a bang. It
// counts for nothing and stays where it is.
class BoomScript : public engine::Component {
  public:
    static inline engine::AudioClip Explosion;
    static inline engine::AudioSource* audioSrc = nullptr; // the source of the bomb created last

    engine::Object* MusicText = nullptr;
    engine::Object* SoundText = nullptr;
    std::string Boom1; // exploding
    std::string Boom2; // at rest

    void Awake() override;
    void OnTriggerEnter(engine::Object& other) override;

    void RestoreGameObject();

  private:
    void playBang();
};

} // namespace game
