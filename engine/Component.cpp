/*
 * Carries out a component's requests by passing them to its scene, engine or object, through
 * pointers that start out null and must be set before these methods are called. Delayed calls and
 * routines are first looked up by name in the component's ClassInfo, and then given to the scene's
 * scheduler. The free functions at the end do nothing, or read as empty text, when the object
 * reference is null.
 */
#include "engine/Component.hpp"

#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/Object.hpp"
#include "engine/Registry.hpp"
#include "engine/Scene.hpp"

namespace engine {

Object* Component::find(std::string_view name) const {
    return scene_->find(name);
}

void Component::loadScene(int index) const {
    engine_->requestLoad(index);
}

// An unknown name is logged and dropped, so a misspelt operation shows up in the log instead of
// stopping the game.
void Component::invoke(std::string_view operation, double delaySeconds) {
    const OperationInfo* info = class_->operation(operation);
    if (info == nullptr) {
        engine_->log().write("No operation " + class_->name + "." + std::string(operation) +
                             " to call later");
        return;
    }
    scene_->scheduler().scheduleCall(*this, *info, delaySeconds);
}

void Component::startRoutine(std::string_view routine) {
    int index = class_->routineIndex(routine);
    if (index < 0) {
        engine_->log().write("No routine " + class_->name + "." + std::string(routine) +
                             " to start");
        return;
    }
    scene_->scheduler().startRoutine(*this, class_->routines[static_cast<std::size_t>(index)],
                                     index);
}

void Component::stopRoutine(std::string_view routine) {
    int index = class_->routineIndex(routine);
    // Unlike a start, stopping an unknown routine is passed over without a log line.
    if (index >= 0) {
        scene_->scheduler().stopRoutine(*this, index);
    }
}

bool Component::keyHeld(Key key) const {
    return engine_->keys().heldThisFrame(key);
}

int Component::randomRange(int low, int highExclusive) const {
    return engine_->random().range(low, highExclusive);
}

Store& Component::store() const {
    return engine_->store();
}

Services& Component::services() const {
    return engine_->services();
}

void Component::log(std::string_view line) const {
    engine_->log().write(line);
}

AudioClip Component::loadClip(std::string_view name) const {
    std::string clip(name);
    if (!engine_->sounds().hasClip(clip)) {
        engine_->log().write("No sound clip \"" + clip + "\"");
        return {};
    }
    return AudioClip{clip};
}

AudioSource* Component::audioSource() const {
    // Points into the object's own optional, so the result must not outlive that source.
    return object_->audio ? &*object_->audio : nullptr;
}

void Component::setTimeScale(double scale) const {
    engine_->setTimeScale(scale);
}

double Component::timeScale() const {
    return engine_->timeScale();
}

// Captures only a weak pointer to alive_, so a waiting callback does not keep the flag alive; once
// the component is destroyed the pointer expires and the call does nothing. An empty callback is
// tolerated too.
std::function<void()> Component::guard(std::function<void()> callback) const {
    std::weak_ptr<bool> alive = alive_;
    return [alive, callback = std::move(callback)] {
        if (!alive.expired() && callback) {
            callback();
        }
    };
}

const std::string& labelText(const Object* label) {
    // Static because the function returns a reference, which a local string would leave dangling.
    static const std::string empty;
    return label != nullptr ? label->textValue() : empty;
}

void setLabel(Object* label, std::string value) {
    if (label != nullptr) {
        label->setText(std::move(value));
    }
}

void setLabel(Object* label, int value) {
    setLabel(label, std::to_string(value));
}

bool labelIs(const Object* label, std::string_view value) {
    // A null label reads as "", so comparing it with "" gives true.
    return labelText(label) == value;
}

void setActive(Object* object, bool active) {
    if (object != nullptr) {
        object->setActive(active);
    }
}

void setColor(Object* object, Color color) {
    if (object != nullptr) {
        object->color = color;
    }
}

void setTextColor(Object* label, Color color) {
    if (label == nullptr) {
        return;
    }
    if (!label->text) {
        label->text.emplace();
    }
    label->text->color = color;
}

void setInteractable(Object* button, bool interactable) {
    if (button != nullptr) {
        button->setInteractable(interactable);
    }
}

} // namespace engine
