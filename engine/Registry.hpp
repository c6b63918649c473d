#pragma once
// Component classes by name: how to make one, their public operations, the fields a
// scene may assign, their timed routines and their shared static fields.
#include "Component.hpp"
#include "Json.hpp"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Object;

struct OperationInfo {
    std::string name;
    // Called with the instance, or with null for an operation that needs none.
    std::function<void(Component*)> call;
    bool needsInstance = true;
};

enum class FieldKind { Int, Float, Bool, String, Sprite, SpriteList, ObjectRef };

struct FieldInfo {
    std::string name;
    FieldKind kind;
    std::function<void(Component&, const Json&)> assign; // for all kinds but ObjectRef
    std::function<void(Component&, Object*)> assignObject;
};

struct RoutineInfo {
    std::string name;
    double period; // seconds of game time before each step
    // A step; returning false ends that instance.
    std::function<bool(Component&)> step;
    // Optional: steps `count` instances that fell due together at once, and returns how
    // many go on. Without it they are stepped one by one.
    std::function<int(Component&, int count)> stepGroup;
};

using StaticValue = std::variant<std::monostate, int, double, std::string>; // monostate: unset

struct StaticInfo {
    std::string name; // "Class.Field"
    std::function<StaticValue()> read;
};

struct ClassInfo {
    std::string name;
    std::function<std::unique_ptr<Component>()> make;
    std::vector<OperationInfo> operations;
    std::vector<FieldInfo> fields;
    std::vector<RoutineInfo> routines;
    std::vector<StaticInfo> statics;
    std::function<void()> resetStatics;
    // An object-reference field the scene file leaves out binds to the object named as
    // the field; otherwise it stays null.
    bool objectFieldsDefaultToSameName = false;

    const OperationInfo* operation(std::string_view name) const;
    const FieldInfo* field(std::string_view name) const;
    const RoutineInfo* routine(std::string_view name) const;
    int routineIndex(std::string_view name) const; // -1 when unknown
};

template <class T> class ClassBuilder {
  public:
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    ClassBuilder& operation(std::string name, void (T::*method)()) {
        info_.operations.push_back(
            {std::move(name), [method](Component* self) { (static_cast<T*>(self)->*method)(); },
             true});
        return *this;
    }
    // An operation that uses no instance state: callable with no instance in the scene.
    ClassBuilder& staticOperation(std::string name, void (*function)()) {
        info_.operations.push_back(
            {std::move(name), [function](Component*) { function(); }, false});
        return *this;
    }

    ClassBuilder& field(std::string name, int T::*member) {
        return add(std::move(name), FieldKind::Int,
                   [member](T& self, const Json& value) { self.*member = value.asInt(); });
    }
    ClassBuilder& field(std::string name, double T::*member) {
        return add(std::move(name), FieldKind::Float,
                   [member](T& self, const Json& value) { self.*member = value.asNumber(); });
    }
    ClassBuilder& field(std::string name, float T::*member) {
        return add(std::move(name), FieldKind::Float, [member](T& self, const Json& value) {
            self.*member = static_cast<float>(value.asNumber());
        });
    }
    ClassBuilder& field(std::string name, bool T::*member) {
        return add(std::move(name), FieldKind::Bool,
                   [member](T& self, const Json& value) { self.*member = value.asBool(); });
    }
    ClassBuilder& field(std::string name, std::string T::*member) {
        return add(std::move(name), FieldKind::String,
                   [member](T& self, const Json& value) { self.*member = value.asString(); });
    }
    // A sprite name, checked against the sprites that exist when the scene loads.
    ClassBuilder& sprite(std::string name, std::string T::*member) {
        return add(std::move(name), FieldKind::Sprite,
                   [member](T& self, const Json& value) { self.*member = value.asString(); });
    }
    ClassBuilder& sprites(std::string name, std::vector<std::string> T::*member) {
        return add(std::move(name), FieldKind::SpriteList, [member](T& self, const Json& value) {
            (self.*member).clear();
            for (const Json& item : value.asArray()) {
                (self.*member).push_back(item.asString());
            }
        });
    }
    // A reference to another object of the scene, by its name.
    ClassBuilder& object(std::string name, Object* T::*member) {
        FieldInfo info{std::move(name), FieldKind::ObjectRef, {}, {}};
        info.assignObject = [member](Component& self, Object* value) {
            static_cast<T&>(self).*member = value;
        };
        info_.fields.push_back(std::move(info));
        return *this;
    }

    // Each object-reference field binds, unless the scene file names another object, to
    // the object named as the field ("ScoreText" to the object "ScoreText"); a scene
    // without that object is refused.
    ClassBuilder& objectFieldsDefaultToSameName() {
        info_.objectFieldsDefaultToSameName = true;
        return *this;
    }

    ClassBuilder& routine(std::string name, double period, bool (T::*step)()) {
        info_.routines.push_back(
            {std::move(name),
             period,
             [step](Component& self) { return (static_cast<T&>(self).*step)(); },
             {}});
        return *this;
    }
    // A routine whose instances falling due together can be stepped as one.
    ClassBuilder& routine(std::string name, double period, bool (T::*step)(),
                          int (T::*stepGroup)(int)) {
        routine(std::move(name), period, step);
        info_.routines.back().stepGroup = [stepGroup](Component& self, int count) {
            return (static_cast<T&>(self).*stepGroup)(count);
        };
        return *this;
    }

    ClassBuilder& staticField(const std::string& name, int* field) {
        return addStatic(name, [field] { return StaticValue(*field); });
    }
    ClassBuilder& staticField(const std::string& name, float* field) {
        return addStatic(name, [field] { return StaticValue(static_cast<double>(*field)); });
    }
    ClassBuilder& staticField(const std::string& name, double* field) {
        return addStatic(name, [field] { return StaticValue(*field); });
    }
    ClassBuilder& staticField(const std::string& name, std::string* field) {
        return addStatic(name, [field] { return StaticValue(*field); });
    }
    ClassBuilder& staticField(const std::string& name, std::optional<std::string>* field) {
        return addStatic(
            name, [field] { return field->has_value() ? StaticValue(**field) : StaticValue(); });
    }
    // Puts every static of the class back to its launch value.
    ClassBuilder& resetStatics(void (*reset)()) {
        info_.resetStatics = reset;
        return *this;
    }

  private:
    ClassBuilder& add(std::string name, FieldKind kind,
                      std::function<void(T&, const Json&)> assign) {
        FieldInfo info{std::move(name), kind, {}, {}};
        info.assign = [assign = std::move(assign)](Component& self, const Json& value) {
            assign(static_cast<T&>(self), value);
        };
        info_.fields.push_back(std::move(info));
        return *this;
    }
    ClassBuilder& addStatic(const std::string& name, std::function<StaticValue()> read) {
        info_.statics.push_back({info_.name + "." + name, std::move(read)});
        return *this;
    }
    ClassInfo& info_;
};

class Registry {
  public:
    static Registry& instance();

    template <class T> bool add(const std::string& name, void (*describe)(ClassBuilder<T>&)) {
        auto info = std::make_unique<ClassInfo>();
        info->name = name;
        info->make = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        ClassBuilder<T> builder(*info);
        describe(builder);
        classes_[name] = std::move(info);
        return true;
    }

    const ClassInfo* find(std::string_view name) const;
    const std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>>& classes() const {
        return classes_;
    }
    void resetAllStatics() const; // a "new process" for tests and scripted runs

  private:
    std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>> classes_;
};

} // namespace engine

// Registers a component class with the engine; the block that follows describes it:
//
//   REGISTER_COMPONENT(PlayerScript) {
//       c.operation("PlayerJump", &PlayerScript::PlayerJump);
//       c.staticField("PlayerCustume", &PlayerScript::PlayerCustume);
//   }
#define REGISTER_COMPONENT(Type)                                                                   \
    static void describe##Type(::engine::ClassBuilder<Type>& c);                                   \
    [[maybe_unused]] static const bool registered##Type =                                          \
        ::engine::Registry::instance().add<Type>(#Type, &describe##Type);                          \
    static void describe##Type([[maybe_unused]] ::engine::ClassBuilder<Type>& c)
