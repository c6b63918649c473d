#include "game/enemies/BoomScript.hpp"

#include "engine/ClipSet.hpp"
#include "engine/Object.hpp"
#include "engine/Registry.hpp"
#include "game/core/Labels.hpp"
#include "game/core/TagList.hpp"

namespace game {

namespace {
constexpr double flashSeconds = 0.05;
}

const engine::ClipSet sounds{&BoomScript::audioSrc, {{&BoomScript::Explosion, "Explosion"}}};

void BoomScript::Awake() {
    MusicText = find(label::MusicText);
    SoundText = find(label::SoundText);
    sounds.load(*this);
    object().sprite = Boom2;
}

void BoomScript::OnTriggerEnter(engine::Object& other) {
    if (other.tag != tag::Respawn && other.tag != tag::Finish) {
        return;
    }
    playBang();
    object().sprite = Boom1;
    invoke("RestoreGameObject", flashSeconds);
}

// Without a sound label, or with sound on and nowhere to play it, the bang cannot be made;
// that is noted and the blast goes on without it.
void BoomScript::playBang() {
    if (SoundText == nullptr || !SoundText->text) {
        log("hehehe");
        return;
    }
    if (!labelIs(SoundText, "1")) {
        return;
    }
    if (audioSrc == nullptr) {
        log("hehehe");
        return;
    }
    audioSrc->playOneShot(Explosion);
}

void BoomScript::RestoreGameObject() {
    object().sprite = Boom2;
}

} // namespace game

using game::BoomScript;
REGISTER_COMPONENT(BoomScript) {
    c.operation("RestoreGameObject", &BoomScript::RestoreGameObject);
    c.sprite("Boom1", &BoomScript::Boom1);
    c.sprite("Boom2", &BoomScript::Boom2);
    c.clips(game::sounds);
}
