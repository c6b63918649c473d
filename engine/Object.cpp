#include "engine/Object.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {

namespace {

// Counts every change of an active flag or a parent, in every scene of every thread: a
// kept answer is good while the count is the one it was found at. A change elsewhere
// only makes an answer be found again, never a wrong one kept. Starts at 1 so that no
// object's first question finds an answer.
std::atomic<std::uint64_t> hierarchyChanges{1};

void hierarchyChanged() {
    hierarchyChanges.fetch_add(1, std::memory_order_relaxed);
}

} // namespace

void Object::setActive(bool active) {
    if (active != active_) {
        active_ = active;
        hierarchyChanged();
    }
}

bool Object::activeInHierarchy() const {
    const std::uint64_t now = hierarchyChanges.load(std::memory_order_relaxed);
    if (activeKnownAt_ == now) {
        return activeKnown_;
    }
    bool active = true;
    for (const Object* object = this; object != nullptr; object = object->parent_) {
        if (!object->active_) {
            active = false;
            break;
        }
    }
    activeKnownAt_ = now;
    activeKnown_ = active;
    return active;
}

void Object::setParent(Object* parent) {
    hierarchyChanged();
    if (parent_ != nullptr) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_ != nullptr) {
        parent_->children_.push_back(this);
    }
}

Vec2 Object::worldScale() const {
    Vec2 result = scale;
    for (const Object* up = parent_; up != nullptr; up = up->parent_) {
        result.x *= up->scale.x;
        result.y *= up->scale.y;
    }
    return result;
}

Vec2 Object::worldPosition() const {
    if (parent_ == nullptr) {
        return position;
    }
    // The object's own scale plays no part here: a root parent at x 10 with scale 2 puts a child
    // at local x 3 at 16.
    Vec2 base = parent_->worldPosition();
    Vec2 parentScale = parent_->worldScale();
    return {base.x + position.x * parentScale.x, base.y + position.y * parentScale.y};
}

const std::string& Object::textValue() const {
    // Static, because the caller receives a reference that must outlive the call.
    static const std::string empty;
    return text ? text->value : empty;
}

void Object::setText(std::string value) {
    if (!text) {
        text.emplace();
    }
    text->value = std::move(value);
}

void Object::setInteractable(bool interactable) {
    if (button) {
        button->interactable = interactable;
    }
}

Box Object::worldBox() const {
    Vec2 at = worldPosition();
    Vec2 worldScaleNow = worldScale();
    // Without a trigger the drawn size stands in. A negative scale mirrors the offset, but sizes
    // are made positive because Box comparisons rely on that.
    Trigger area = trigger.value_or(Trigger{size, {0, 0}});
    return Box{
        {at.x + area.offset.x * worldScaleNow.x, at.y + area.offset.y * worldScaleNow.y},
        {std::fabs(area.size.x * worldScaleNow.x), std::fabs(area.size.y * worldScaleNow.y)}};
}

Box Object::worldBounds() const {
    Vec2 worldScaleNow = worldScale();
    return Box{worldPosition(),
               {std::fabs(size.x * worldScaleNow.x), std::fabs(size.y * worldScaleNow.y)}};
}

} // namespace engine
