/*
 * Ties an object's x position to a float held by reference, so hits can move a marker without
 * knowing the object.
 */
#include "game/fight/ProgressMarker.hpp"

#include "engine/Object.hpp"

namespace game {

void ProgressMarker::Awake() {
    // Writes through the reference, replacing what an earlier duel left in the static value.
    position_ = static_cast<float>(object().position.x);
}

void ProgressMarker::FixedUpdate() {
    object().position.x = position_;
}

void ProgressMarker::OnTriggerEnter(engine::Object& other) {
    if (other.tag == goalTag_) {
        loadScene(resultScene_);
    }
}

void ProgressMarker::MoveObject() {}

} // namespace game
