/*
 * Filters trigger contacts by shield, mode and tag, and copies the sprite of a match into a static
 * string that outlives the play scene.
 */
#include "game/player/FatalContactScript.hpp"

#include "engine/Registry.hpp"
#include "game/core/Labels.hpp"
#include "game/core/TagList.hpp"

namespace game {

std::string FatalContactScript::Culprit;

void FatalContactScript::Awake() {
    ShieldText_ = find(label::ShieldText);
    WhichLevel_ = find(label::WhichLevel);
    Culprit.clear();
}

void FatalContactScript::OnTriggerEnter(engine::Object& other) {
    // Both labels are read at the moment of contact, so a shield raised later does not erase a
    // culprit already stored.
    if (labelIs(ShieldText_, "invincible") || labelIs(WhichLevel_, "Fight")) {
        return;
    }
    if (tagListed(Tags, other.tag)) {
        Culprit = other.sprite;
    }
}

} // namespace game

using game::FatalContactScript;
REGISTER_COMPONENT(FatalContactScript) {
    c.field("Tags", &FatalContactScript::Tags);
    c.launchValue(&FatalContactScript::Culprit, std::string());
}
