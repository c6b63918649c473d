#pragma once
// A scene file as the loader has read and checked it: every value parsed, every class,
// field and operation found in the registry. Loading the scene builds it from this alone.
#include "Json.hpp"
#include "Object.hpp"

#include <optional>
#include <string>
#include <vector>

namespace engine {

struct ClassInfo;
struct FieldInfo;

// A field given a value in the scene file.
struct FieldAssignment {
    const FieldInfo* field;
    Json value; // checked against the field's kind; the class's own assigner reads it
};

// An object-reference field and the name of the object it binds to.
struct FieldReference {
    const FieldInfo* field;
    std::string target;
};

struct ComponentDescription {
    const ClassInfo* info;
    std::vector<FieldAssignment> values;
    std::vector<FieldReference> references;
};

// A trigger area; without a size of its own it takes the object's drawn size.
struct TriggerDescription {
    std::optional<Vec2> size;
    Vec2 offset{0, 0};
};

// One object of a scene file with includes expanded. A part the file leaves out is left
// as a new object has it.
struct ObjectDescription {
    std::string file;
    int line = 0;
    std::string name;
    std::optional<std::string> tag;
    std::optional<bool> active;
    std::optional<Vec2> position;
    std::optional<Vec2> scale;
    std::optional<Vec2> size;
    std::optional<std::string> sprite;
    std::optional<Color> color;
    std::optional<int> drawOrder;
    std::optional<Text> text;
    std::optional<Button> button;
    std::optional<TriggerDescription> trigger;
    std::optional<Animator> animator;
    std::string firstState; // the state the animator plays from the start, when set
    std::optional<AudioSource> audio;
    std::vector<ComponentDescription> components;
    std::vector<ObjectDescription> children;
};

struct SceneDescription {
    int index = 0;
    std::string file;
    std::vector<ObjectDescription> objects;
};

} // namespace engine
