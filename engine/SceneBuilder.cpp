// Builds a scene's objects and components from its checked description, at every load.
#include "engine/Component.hpp"
#include "engine/Registry.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneLoader.hpp"

namespace engine {
namespace {

// A reference is bound once every object exists: it may name one made after it.
struct PendingReference {
    // Stays valid until the binding pass, as the scene owns each component through its own
    // unique_ptr.
    Component* component;
    const FieldReference* reference;
};

// Works depth first: an object is made before its children, so ids rise in the order of the
// description. The references are only gathered here; instantiate() binds them once the outermost
// calls have returned.
void build(const ObjectDescription& description, Scene& scene, Object* parent,
           std::vector<PendingReference>& references) {
    Object& object = scene.createObject(description.name);
    object.setParent(parent);
    if (description.tag) {
        object.tag = *description.tag;
    }
    if (description.active) {
        object.setActive(*description.active);
    }
    // A part the description leaves empty falls back to the object's present value, so the
    // defaults of a new Object stand.
    object.position = description.position.value_or(object.position);
    object.scale = description.scale.value_or(object.scale);
    object.size = description.size.value_or(object.size);
    if (description.sprite) {
        object.sprite = *description.sprite;
    }
    object.color = description.color.value_or(object.color);
    object.drawOrder = description.drawOrder.value_or(object.drawOrder);
    object.text = description.text;
    object.button = description.button;
    if (description.trigger) {
        // Needs object.size already set above: a trigger without its own size takes the size
        // drawn, so an object of size 2 by 1 gets an area of 2 by 1.
        object.trigger =
            Trigger{description.trigger->size.value_or(object.size), description.trigger->offset};
    }
    if (description.animator) {
        // The description is used again at each load, so the object plays its own copy of the
        // animator; the states themselves are shared and const.
        object.animator = description.animator;
        if (!description.firstState.empty()) {
            object.animator->play(description.firstState);
            object.animator->apply(object);
        }
    }
    object.audio = description.audio;
    scene.mayShow(object.sprite, object);
    if (object.animator) {
        for (const auto& [name, state] : object.animator->states) {
            for (const auto& frame : state->sprite) {
                scene.mayShow(frame.value, object);
            }
        }
    }
    for (const ComponentDescription& component : description.components) {
        Component& made = scene.addComponent(object, *component.info);
        for (const FieldAssignment& assignment : component.values) {
            // Plain values are assigned while object references are still unbound.
            assignment.field->assign(made, assignment.value);
            if (assignment.field->kind == FieldKind::Sprite) {
                scene.mayShow(assignment.value.asString(), object);
            } else if (assignment.field->kind == FieldKind::SpriteList) {
                for (const Json& sprite : assignment.value.asArray()) {
                    scene.mayShow(sprite.asString(), object);
                }
            }
        }
        for (const FieldReference& reference : component.references) {
            // Points into the description, which must outlive the binding pass in instantiate().
            references.push_back({&made, &reference});
        }
    }
    for (const ObjectDescription& child : description.children) {
        build(child, scene, &object, references);
    }
}

} // namespace

void SceneLibrary::instantiate(const SceneDescription& description, Scene& scene) {
    std::vector<PendingReference> references;
    for (const ObjectDescription& object : description.objects) {
        build(object, scene, nullptr, references);
    }
    for (const PendingReference& pending : references) {
        // With several objects of one name, find() gives the first one made. The loader has
        // already refused a name that no object has.
        pending.reference->field->assignObject(*pending.component,
                                               scene.find(pending.reference->target));
    }
}

} // namespace engine
