#pragma once
// A scene object: name, tag, active flag in a parent/child hierarchy, placement, look,
// and the optional parts (text, button, trigger area, animation controller, audio source).
#include "Animation.hpp"
#include "AudioSource.hpp"
#include "Math.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Component;
class Scene;

enum class TextAlign { Left, Center, Right };

struct Text {
    std::string value;
    double size = 0.5; // world units, the height of a line
    TextAlign align = TextAlign::Center;
    Color color{1, 1, 1, 1};
    // The width it may take, in the object's units; 0 for a caption centred on a sprite,
    // which takes that sprite's width.
    double width = 0;
    // Only says what a picture beside it shows already: where it cannot fit readable it
    // is left out, not crowded into its neighbours.
    bool spare = false;
};

// An operation bound to a button: "Class.Operation", on the first component of that
// class on `targetObject` (or anywhere in the scene when empty).
struct Binding {
    std::string className;
    std::string operation;
    std::string targetObject;
};

struct Button {
    bool interactable = true;
    std::vector<Binding> onClick;
    bool pressed = false; // shown while a pointer holds it down
    // Whether it takes the focus when it appears (a screen opens, a panel shows). An
    // offer the player did not ask for does not: Tab still reaches it.
    bool takesFocus = true;
};

struct Trigger {
    Vec2 size{1, 1};
    Vec2 offset{0, 0};
};

class Object {
  public:
    Object(Scene& scene, int id, std::string name)
        : scene_(&scene), id_(id), name_(std::move(name)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    int id() const { return id_; }
    Scene& scene() const { return *scene_; }

    std::string tag;

    // Active flag and hierarchy.
    bool activeSelf() const { return active_; }
    void setActive(bool active);
    // Asked several times a frame for every object (updates, animations, drawing): the
    // answer is kept until any object's active flag or parent changes.
    bool activeInHierarchy() const;
    Object* parent() const { return parent_; }
    const std::vector<Object*>& children() const { return children_; }
    void setParent(Object* parent);

    // Placement: position and scale are local to the parent.
    Vec2 position;
    Vec2 scale{1, 1};
    Vec2 worldPosition() const;
    Vec2 worldScale() const;

    // Look.
    std::string sprite; // a sprite name from content/sprites, empty for none
    Color color{1, 1, 1, 1};
    Vec2 size{1, 1}; // drawn size in world units before scale
    int drawOrder = 0;

    // Optional parts.
    std::optional<Text> text;
    std::optional<Button> button;
    std::optional<Trigger> trigger;
    std::optional<Animator> animator;
    std::optional<AudioSource> audio;

    // Text helpers: reading an object without text gives "", writing one adds text.
    const std::string& textValue() const;
    void setText(std::string value);
    void setInteractable(bool interactable);
    bool interactable() const { return button && button->interactable; }
    Box worldBox() const;    // the trigger area in world space
    Box worldBounds() const; // the drawn area in world space

    // Components in the order the scene file lists them.
    const std::vector<Component*>& components() const { return components_; }
    template <class T> T* getComponent() const {
        for (Component* component : components_) {
            if (auto* typed = dynamic_cast<T*>(component)) {
                return typed;
            }
        }
        return nullptr;
    }
    void addComponent(Component* component) { components_.push_back(component); }

  private:
    Scene* scene_;
    int id_;
    std::string name_;
    bool active_ = true;
    Object* parent_ = nullptr;
    mutable std::uint64_t activeKnownAt_ = 0; // the hierarchy's change count it was found at
    mutable bool activeKnown_ = false;
    std::vector<Object*> children_;
    std::vector<Component*> components_;
};

} // namespace engine
