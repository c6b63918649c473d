/*
 * Filters contacts by tag, then plays an optional gated clip and pops an optional burst object.
 */
#include "game/enemies/ContactCueScript.hpp"

#include "engine/Animation.hpp"
#include "engine/Registry.hpp"
#include "game/core/Labels.hpp"
#include "game/core/TagList.hpp"

namespace game {

void ContactCueScript::Awake() {
    soundText_ = find(label::SoundText);
    if (!Clip.empty()) {
        clip_ = loadClip(Clip);
    }
}

void ContactCueScript::OnTriggerEnter(engine::Object& other) {
    if (!tagListed(Tags, other.tag)) {
        return;
    }
    // Without a Burst the sound comes from this object's own audio, and the pop below is skipped.
    engine::Object* burst = Burst != nullptr ? Burst : &object();
    if (!Clip.empty() && burst->audio) {
        playGated(&*burst->audio, clip_, soundText_);
    }
    if (Burst != nullptr) {
        // Placed before it is activated, so the burst does not show first where it last popped.
        Burst->position = object().worldPosition();
        Burst->setActive(true);
        if (Burst->animator) {
            Burst->animator->play("Pop");
        }
    }
}

} // namespace game

using game::ContactCueScript;
REGISTER_COMPONENT(ContactCueScript) {
    c.field("Tags", &ContactCueScript::Tags);
    c.field("Clip", &ContactCueScript::Clip);
    c.object("Burst", &ContactCueScript::Burst);
}
