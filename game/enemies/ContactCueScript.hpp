#pragma once
#include "engine/AudioSource.hpp"
#include "engine/Component.hpp"

#include <string>

namespace game {

// What a player sees and hears when something lands: on a contact with one of `Tags`
// (space-separated), plays `Clip` behind the sound gate and pops the `Burst` object where
// this object stands (its "Pop" state shows it and hides it again). It changes nothing
// else; the contact rules of the object's own classes stay as they are.
class ContactCueScript : public engine::Component {
  public:
    std::string Tags;
    std::string Clip;
    engine::Object* Burst = nullptr;

    void Awake() override;
    void OnTriggerEnter(engine::Object& other) override;

  private:
    engine::AudioClip clip_;
    engine::Object* soundText_ = nullptr;
};

} // namespace game
