/*
 * Copies the figures recorded at the fatal contact onto the cover's objects, once, when the cover
 * wakes, and then starts its "Crash" animation. With no crash recorded it switches the cover off
 * before anything is placed.
 */
#include "game/results/CrashViewScript.hpp"

#include "engine/Animation.hpp"
#include "engine/Object.hpp"
#include "engine/Registry.hpp"
#include "game/player/FatalContactScript.hpp"

namespace game {

namespace {

// Draws a figure where it stood, whatever the object's parent: the cover sits at the
// view's centre.
void place(engine::Object* object, const FatalContactScript::Figure& figure) {
    if (object == nullptr) {
        return;
    }
    // A figure without a sprite was not part of the crash, so its object is hidden rather than
    // left showing what the scene gave it.
    if (figure.sprite.empty()) {
        object->setActive(false);
        return;
    }
    object->sprite = figure.sprite;
    object->position = figure.box.center;
    object->size = figure.box.size;
    object->color = figure.color;
}

} // namespace

void CrashViewScript::Awake() {
    const FatalContactScript::CrashPicture& crash = FatalContactScript::Crash;
    if (!crash.taken) {
        object().setActive(false);
        return;
    }
    place(Backdrop, crash.backdrop);
    place(Rider, crash.rider);
    place(Board, crash.board);
    place(Culprit, crash.culprit);
    // Without an animator the picture is still placed, but nothing in this class hides it
    // afterwards.
    if (object().animator) {
        object().animator->play("Crash");
    }
}

} // namespace game

using game::CrashViewScript;
REGISTER_COMPONENT(CrashViewScript) {
    c.object("Backdrop", &CrashViewScript::Backdrop);
    c.object("Rider", &CrashViewScript::Rider);
    c.object("Board", &CrashViewScript::Board);
    c.object("Culprit", &CrashViewScript::Culprit);
}
