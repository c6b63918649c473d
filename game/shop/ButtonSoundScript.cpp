#include "game/shop/ButtonSoundScript.hpp"

#include "engine/Object.hpp"
#include "engine/Registry.hpp"
#include "game/core/Labels.hpp"

namespace game {

void ButtonSoundScript::Awake() {
    soundText_ = find(label::SoundText);
    if (!Clip.empty()) {
        clip_ = loadClip(Clip);
    }
}

void ButtonSoundScript::Play() {
    if (!Clip.empty() && object().audio) {
        playGated(&*object().audio, clip_, soundText_);
    }
}

} // namespace game

using game::ButtonSoundScript;
REGISTER_COMPONENT(ButtonSoundScript) {
    c.operation("Play", &ButtonSoundScript::Play);
    c.field("Clip", &ButtonSoundScript::Clip);
}
