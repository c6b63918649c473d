#pragma once
// Component classes by name: how to make one, their public operations, the fields a
// scene may assign, their timed routines and their shared static fields.
#include "ClipSet.hpp"
#include "Component.hpp"
#include "Json.hpp"

#include <array>
#include <concepts>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Engine;
class Object;

struct OperationInfo {
    std::string name;
    // Called with the engine and the instance, or with null for an operation that needs none.
    std::function<void(Engine&, Component*)> call;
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
    // A counting routine: its steps only add to a count of its own component, which no
    // other call reads while the frame's calls run, and never end it. All of a frame's
    // steps of one component's instances then run together, at the first of them, as one
    // group step; that costs the same however many instances are live.
    bool counting = false;
};

using StaticValue = std::variant<std::monostate, int, double, std::string>; // monostate: unset

struct StaticInfo {
    std::string name; // "Class.Field"
    std::function<StaticValue()> read;
    // Sets it from a value of its own kind; false (and unchanged) for one of another kind.
    // A replay starts its run from the statics it saved.
    std::function<bool(const StaticValue&)> write;
};

struct ClassInfo {
    std::string name;
    std::function<std::unique_ptr<Component>()> make;
    std::vector<OperationInfo> operations;
    std::vector<FieldInfo> fields;
    std::vector<RoutineInfo> routines;
    std::vector<StaticInfo> statics;
    // Each puts one static of the class back to its launch value.
    std::vector<std::function<void()>> launchResets;
    // Each notes one static's value now and gives what puts it back.
    std::vector<std::function<std::function<void()>()>> keepers;
    // An object-reference field the scene file leaves out binds to the object named as
    // the field; otherwise it stays null.
    bool objectFieldsDefaultToSameName = false;

    const OperationInfo* operation(std::string_view name) const;
    const FieldInfo* field(std::string_view name) const;
    const RoutineInfo* routine(std::string_view name) const;
    int routineIndex(std::string_view name) const; // -1 when unknown
    void resetStatics() const;
};

// A static operation: a callable that takes the engine it runs in, or nothing.
template <class Operation>
concept StaticCallable = std::invocable<Operation&, Engine&> || std::invocable<Operation&>;

// Where an instance of T holds one of its object references.
template <class Slot, class T>
concept ObjectSlot = std::is_invocable_r_v<Object*&, Slot&, T&>;

template <class T> class ClassBuilder {
  public:
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    // An operation on the instance: a member function, or any callable taking the instance,
    // such as a lambda that carries its row of a table.
    template <std::invocable<T&> Operation>
    ClassBuilder& operation(std::string name, Operation operation) {
        info_.operations.push_back({std::move(name),
                                    [operation](Engine&, Component* self) mutable {
                                        std::invoke(operation, static_cast<T&>(*self));
                                    },
                                    true});
        return *this;
    }
    // An operation that uses no instance state: callable with no instance in the scene. It
    // gets the engine when it takes one, for the platform it reaches.
    template <StaticCallable Operation>
    ClassBuilder& staticOperation(std::string name, Operation operation) {
        info_.operations.push_back({std::move(name),
                                    [operation](Engine& engine, Component*) mutable {
                                        if constexpr (std::invocable<Operation&, Engine&>) {
                                            std::invoke(operation, engine);
                                        } else {
                                            std::invoke(operation);
                                        }
                                    },
                                    false});
        return *this;
    }

    // Takes the operations and fields a base class describes, so that each class derived
    // from it need not list them again. `describeBase` gets a builder of the base.
    template <class Base, class... Parameters, class... Arguments>
    ClassBuilder& inherit(void (*describeBase)(ClassBuilder<Base>&, Parameters...),
                          Arguments&&... arguments) {
        static_assert(std::derived_from<T, Base>, "a class inherits only what its bases describe");
        ClassBuilder<Base> base(info_);
        describeBase(base, std::forward<Arguments>(arguments)...);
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
    // A reference to another object of the scene, by its name: held in a member, or wherever
    // `slot` finds it in the instance (an array element, say).
    template <ObjectSlot<T> Slot> ClassBuilder& object(std::string name, Slot slot) {
        FieldInfo info{std::move(name), FieldKind::ObjectRef, {}, {}};
        info.assignObject = [slot](Component& self, Object* value) mutable {
            std::invoke(slot, static_cast<T&>(self)) = value;
        };
        info_.fields.push_back(std::move(info));
        return *this;
    }
    // An array of references, each element under its own name as the scenes spell it.
    template <std::size_t Count, class Name>
    ClassBuilder& objects(const std::array<Name, Count>& names,
                          std::array<Object*, Count> T::*array) {
        for (std::size_t i = 0; i < Count; ++i) {
            object(std::string(names[i]),
                   [array, i](T& self) -> Object*& { return (self.*array)[i]; });
        }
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

    // A counting routine (see RoutineInfo): `steps` adds `count` steps and returns it.
    ClassBuilder& countingRoutine(std::string name, double period, int (T::*steps)(int)) {
        info_.routines.push_back(
            {std::move(name), period,
             [steps](Component& self) { return (static_cast<T&>(self).*steps)(1) > 0; },
             [steps](Component& self, int count) { return (static_cast<T&>(self).*steps)(count); },
             true});
        return *this;
    }

    // A shared static the state dump shows, with the value it has when the program starts:
    // the reset between runs puts it back to that value.
    template <class Value>
    ClassBuilder& staticField(const std::string& name, Value* field,
                              std::type_identity_t<Value> launch) {
        launchValue(field, std::move(launch));
        info_.statics.push_back(
            {info_.name + "." + name, [field] { return staticValueOf(*field); },
             [field](const StaticValue& value) { return assignStatic(*field, value); }});
        return *this;
    }
    // A static the dump does not show (a clip, an audio source), reset the same way.
    template <class Value>
    ClassBuilder& launchValue(Value* field, std::type_identity_t<Value> launch) {
        info_.launchResets.push_back([field, launch = std::move(launch)] { *field = launch; });
        info_.keepers.push_back(
            [field] { return std::function<void()>([field, kept = *field] { *field = kept; }); });
        return *this;
    }

    // The class's clip set: its clips and audio source are empty again after the reset.
    ClassBuilder& clips(const ClipSet& set) {
        for (const ClipSet::Clip& entry : set.clips()) {
            launchValue(entry.clip, AudioClip{});
        }
        return launchValue(set.source(), nullptr);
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
    static StaticValue staticValueOf(int value) { return value; }
    static StaticValue staticValueOf(float value) { return static_cast<double>(value); }
    static StaticValue staticValueOf(double value) { return value; }
    static StaticValue staticValueOf(const std::string& value) { return value; }
    static StaticValue staticValueOf(const std::optional<std::string>& value) {
        return value.has_value() ? StaticValue(*value) : StaticValue();
    }
    static bool assignStatic(int& field, const StaticValue& value) {
        return assignAs<int>(field, value);
    }
    static bool assignStatic(float& field, const StaticValue& value) {
        const double* number = std::get_if<double>(&value);
        if (number != nullptr) {
            field = static_cast<float>(*number);
        }
        return number != nullptr;
    }
    static bool assignStatic(double& field, const StaticValue& value) {
        return assignAs<double>(field, value);
    }
    static bool assignStatic(std::string& field, const StaticValue& value) {
        return assignAs<std::string>(field, value);
    }
    static bool assignStatic(std::optional<std::string>& field, const StaticValue& value) {
        if (std::holds_alternative<std::monostate>(value)) {
            field.reset();
            return true;
        }
        const std::string* text = std::get_if<std::string>(&value);
        if (text != nullptr) {
            field = *text;
        }
        return text != nullptr;
    }
    template <class Kind, class Field>
    static bool assignAs(Field& field, const StaticValue& value) {
        const Kind* given = std::get_if<Kind>(&value);
        if (given != nullptr) {
            field = *given;
        }
        return given != nullptr;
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
    // Every static's value as it is now, and a way to put all of them back: a replay
    // watched inside the running game sets its own and leaves the game's as they were.
    class KeptStatics {
      public:
        void restore() const {
            for (const auto& putBack : putBack_) {
                putBack();
            }
        }

      private:
        friend class Registry;
        std::vector<std::function<void()>> putBack_;
    };
    KeptStatics keepAllStatics() const {
        KeptStatics kept;
        for (const auto& [name, info] : classes_) {
            for (const auto& keeper : info->keepers) {
                kept.putBack_.push_back(keeper());
            }
        }
        return kept;
    }

  private:
    std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>> classes_;
};

} // namespace engine

// Registers a component class with the engine; the block that follows describes it:
//
//   REGISTER_COMPONENT(PlayerScript) {
//       c.operation("PlayerJump", &PlayerScript::PlayerJump);
//       c.staticField("SwitchInt", &PlayerScript::SwitchInt, 0);
//   }
#define REGISTER_COMPONENT(Type)                                                                   \
    static void describe##Type(::engine::ClassBuilder<Type>& c);                                   \
    [[maybe_unused]] static const bool registered##Type =                                          \
        ::engine::Registry::instance().add<Type>(#Type, &describe##Type);                          \
    static void describe##Type([[maybe_unused]] ::engine::ClassBuilder<Type>& c)
