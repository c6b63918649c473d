#pragma once
#include "engine/AudioSource.hpp"
#include "engine/Component.hpp"

#include <string>

namespace game {

// A sound for a control whose own operations make none (putting a costume on): `Play`
// plays `Clip` on this object's audio source, behind the sound gate.
class ButtonSoundScript : public engine::Component {
  public:
    std::string Clip;

    void Awake() override;
    void Play();

  private:
    engine::AudioClip clip_;
    engine::Object* soundText_ = nullptr;
};

} // namespace game
