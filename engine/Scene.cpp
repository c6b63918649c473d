#include "engine/Scene.hpp"

#include "engine/Component.hpp"
#include "engine/Engine.hpp"
#include "engine/Registry.hpp"

#include <algorithm>
#include <atomic>

namespace engine {

namespace {
std::atomic<long> scenesMade{0};
}

Scene::Scene(Engine& engine, int index, std::string file)
    : engine_(&engine), index_(index), serial_(++scenesMade), file_(std::move(file)) {
    scheduler_.setNow(engine.gameTime());
}

Scene::~Scene() {
    scheduler_.clear();
    for (auto& component : components_) {
        component->OnDestroy();
    }
}

Object& Scene::createObject(const std::string& name) {
    objects_.push_back(std::make_unique<Object>(*this, static_cast<int>(objects_.size()), name));
    Object& object = *objects_.back();
    byName_.try_emplace(name, &object); // the first object of a name is the one found
    return object;
}

Component& Scene::addComponent(Object& object, const ClassInfo& info) {
    components_.push_back(info.make());
    Component& component = *components_.back();
    component.object_ = &object;
    component.scene_ = this;
    component.engine_ = engine_;
    component.class_ = &info;
    object.addComponent(&component);
    return component;
}

Object* Scene::find(std::string_view name) const {
    auto found = byName_.find(std::string(name));
    return found == byName_.end() ? nullptr : found->second;
}

Component* Scene::firstComponentOf(std::string_view className) const {
    for (const auto& component : components_) {
        if (component->classInfo().name == className) {
            return component.get();
        }
    }
    return nullptr;
}

void Scene::awakeAll() {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        components_[i]->Awake();
    }
}

void Scene::updateAll() {
    soon_.clear(); // each frame's scripts say again what is still to come
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& component = *components_[i];
        if (component.object().activeInHierarchy()) {
            component.Update();
        }
    }
}

void Scene::fixedUpdateAll() {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& component = *components_[i];
        if (component.object().activeInHierarchy()) {
            component.FixedUpdate();
        }
    }
}

void Scene::advanceAnimations(double seconds) {
    std::vector<const AnimationEvent*>& events = eventsPassed_;
    for (const auto& object : objects_) {
        if (!object->animator || !object->activeInHierarchy()) {
            continue;
        }
        events.clear();
        object->animator->advance(*object, seconds, events);
        for (const AnimationEvent* event : events) {
            for (Component* component : object->components()) {
                if (component->classInfo().name != event->className) {
                    continue;
                }
                if (const OperationInfo* operation =
                        component->classInfo().operation(event->operation)) {
                    operation->call(*engine_, component);
                }
                break;
            }
        }
    }
}

void Scene::deliverTriggerContacts() {
    // Boxes as they stand now; a pair is new when it overlaps now and did not before.
    // The buffers are kept between steps so that a step allocates nothing once warm.
    boxes_.clear();
    areas_.clear();
    for (const auto& object : objects_) {
        if (object->trigger && object->activeInHierarchy()) {
            boxes_.push_back(object.get());
            areas_.push_back(object->worldBox());
        }
    }
    touchingNow_.clear();
    begun_.clear();
    // Both lists are sorted by id pair (ids rise with the index), so one pass finds the
    // pairs that are new, in the order the boxes were created.
    auto before = touching_.begin();
    for (auto [i, j] : broadPhase_.overlapping(areas_)) {
        std::pair<int, int> key{boxes_[i]->id(), boxes_[j]->id()};
        touchingNow_.push_back(key);
        before = std::lower_bound(before, touching_.end(), key);
        if (before == touching_.end() || *before != key) {
            begun_.emplace_back(boxes_[i], boxes_[j]);
        }
    }
    std::swap(touching_, touchingNow_);
    // A receiver made inactive by an earlier contact of this step hears no more.
    auto deliver = [](Object& receiver, Object& other) {
        for (Component* component : receiver.components()) {
            if (receiver.activeInHierarchy()) {
                component->OnTriggerEnter(other);
            }
        }
    };
    for (auto [first, second] : begun_) {
        deliver(*first, *second);
        deliver(*second, *first);
    }
}
void Scene::mayShow(const std::string& sprite, Object& object) {
    if (!sprite.empty() && mayShowNamed_.emplace(sprite, true).second) {
        mayShow_.emplace_back(sprite, &object);
    }
}

} // namespace engine
