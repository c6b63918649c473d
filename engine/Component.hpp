#pragma once
// The base of every game component. A component lives on one object of one scene and
// gets its creation, per-frame, per-physics-step and trigger-contact calls from the
// engine. The helpers below are the platform operations the game uses.
#include "AudioSource.hpp"
#include "Input.hpp"
#include "Math.hpp"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Engine;
class Object;
class Scene;
class Store;
class Log;
struct ClassInfo;
struct Services;

class Component {
  public:
    virtual ~Component() = default;

    // Lifecycle, called by the engine.
    virtual void Awake() {}       // creation: once, before any frame or step of the scene
    virtual void Update() {}      // every frame while the object is active, also when paused
    virtual void FixedUpdate() {} // every physics step while the object is active
    virtual void OnTriggerEnter(Object& /*other*/) {}
    virtual void OnDestroy() {} // the scene is ending; delayed calls and routines are gone

    Object& object() const { return *object_; }
    Scene& scene() const { return *scene_; }
    Engine& engine() const { return *engine_; }
    const ClassInfo& classInfo() const { return *class_; }

    // Scene lookups and loads.
    Object* find(std::string_view name) const; // the first object of that name, or null
    void loadScene(int index) const;           // takes effect after the frame's work

    // Delayed calls and timed routines of this component, on game time.
    void invoke(std::string_view operation, double delaySeconds);
    void startRoutine(std::string_view routine);
    void stopRoutine(std::string_view routine);

    // Platform operations.
    bool keyHeld(Key key) const;
    int randomRange(int low, int highExclusive) const;
    Store& store() const;
    Services& services() const;
    void log(std::string_view line) const;
    AudioClip loadClip(std::string_view name) const; // an invalid clip (and a log line) if unknown
    AudioSource* audioSource() const;                // the object's own source, or null
    void setTimeScale(double scale) const;
    double timeScale() const;

    // Wraps a service callback so that it does nothing once this component is gone.
    std::function<void()> guard(std::function<void()> callback) const;
    template <class Arg> std::function<void(Arg)> guard(std::function<void(Arg)> callback) const {
        std::weak_ptr<bool> alive = alive_;
        return [alive, callback = std::move(callback)](Arg arg) {
            if (!alive.expired() && callback) {
                callback(arg);
            }
        };
    }

  private:
    friend class Scene;
    Object* object_ = nullptr;
    Scene* scene_ = nullptr;
    Engine* engine_ = nullptr;
    const ClassInfo* class_ = nullptr;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Label helpers shared by every component: read and write an object's text where the
// reference may be empty (an empty reference reads as "" and ignores writes).
const std::string& labelText(const Object* label);
void setLabel(Object* label, std::string value);
void setLabel(Object* label, int value);
bool labelIs(const Object* label, std::string_view value);
void setActive(Object* object, bool active);
void setColor(Object* object, Color color);
void setTextColor(Object* label, Color color); // gives the object a text when it has none
void setInteractable(Object* button, bool interactable);

} // namespace engine
