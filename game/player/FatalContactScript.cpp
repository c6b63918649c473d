/*
 * On contact with a listed tag, copies the look, drawn box and colour of the background, rider,
 * board and struck object into static storage, then shakes the view. Values are kept, not
 * pointers, so the picture outlives the scene's objects; Awake empties it for the next run.
 */
#include "game/player/FatalContactScript.hpp"

#include "engine/Registry.hpp"
#include "game/core/Labels.hpp"
#include "game/core/TagList.hpp"
#include "game/core/ViewShake.hpp"

namespace game {

std::string FatalContactScript::Culprit;
FatalContactScript::CrashPicture FatalContactScript::Crash;

namespace {

constexpr double crashShakeSeconds = 0.45;
constexpr double crashShakeAmplitude = 0.22;

// A missing object gives an empty sprite in white, so the picture can be taken with parts absent.
FatalContactScript::Figure figureOf(const engine::Object* object) {
    if (object == nullptr) {
        return {};
    }
    return {object->sprite, object->worldBounds(), object->color};
}

} // namespace

void FatalContactScript::Awake() {
    ShieldText_ = find(label::ShieldText);
    WhichLevel_ = find(label::WhichLevel);
    Culprit.clear();
    Crash = {};
}

void FatalContactScript::OnTriggerEnter(engine::Object& other) {
    if (labelIs(ShieldText_, "invincible") || labelIs(WhichLevel_, "Fight")) {
        return;
    }
    if (tagListed(Tags, other.tag)) {
        // A later listed contact overwrites both the culprit and the picture.
        Culprit = other.sprite;
        engine::Object* rider = find(label::Player);
        Crash = {true, figureOf(find(label::Background)), figureOf(rider),
                 figureOf(find(label::HoverBoard)), figureOf(&other)};
        shakeView(engine(), crashShakeSeconds, crashShakeAmplitude);
    }
}

} // namespace game

using game::FatalContactScript;
REGISTER_COMPONENT(FatalContactScript) {
    c.field("Tags", &FatalContactScript::Tags);
    c.launchValue(&FatalContactScript::Culprit, std::string());
    c.launchValue(&FatalContactScript::Crash, FatalContactScript::CrashPicture{});
}
