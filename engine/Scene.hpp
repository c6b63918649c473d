#pragma once
// One loaded scene: its objects in creation order, their components, and the delayed
// calls and routines of those components.
#include "BroadPhase.hpp"
#include "Object.hpp"
#include "Scheduler.hpp"

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Engine;
struct ClassInfo;

class Scene {
  public:
    Scene(Engine& engine, int index, std::string file);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    int index() const { return index_; }
    // Unique to this scene in the process: a scene made where the last one stood (the
    // same address, the same object ids) is still told apart from it.
    long serial() const { return serial_; }
    const std::string& file() const { return file_; }
    Engine& engine() const { return *engine_; }

    Object& createObject(const std::string& name);
    Component& addComponent(Object& object, const ClassInfo& info);

    Object* find(std::string_view name) const; // the first object of that name
    const std::deque<std::unique_ptr<Object>>& objects() const { return objects_; }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    Component* firstComponentOf(std::string_view className) const;

    // A sprite a script knows the scene will show soon (the next world's art), at the box
    // it will be shown at: a window prepares it ahead on its workers, so the frame that
    // first shows it does not wait. Asked again each frame while it is still to come.
    void showSoon(std::string sprite, const Box& box) { soon_.push_back({std::move(sprite), box}); }
    const std::vector<std::pair<std::string, Box>>& spritesSoon() const { return soon_; }
    // Every sprite an object of the scene may show, now or later (its own, its
    // components' sprite fields, its animations' frames), once each with the object
    // that would show it: a window prepares them ahead while nothing else is prepared.
    void mayShow(const std::string& sprite, Object& object);
    const std::vector<std::pair<std::string, Object*>>& spritesItMayShow() const {
        return mayShow_;
    }

    Scheduler& scheduler() { return scheduler_; }
    const Scheduler& scheduler() const { return scheduler_; }

    // The frame's stages, called by the engine.
    void awakeAll();
    void updateAll();
    void fixedUpdateAll();
    void advanceAnimations(double seconds);
    void deliverTriggerContacts();

  private:
    std::vector<std::pair<std::string, Box>> soon_;
    std::vector<std::pair<std::string, Object*>> mayShow_;
    std::unordered_map<std::string, bool> mayShowNamed_;
    Engine* engine_;
    int index_;
    long serial_;
    std::string file_;
    std::deque<std::unique_ptr<Object>> objects_;
    std::unordered_map<std::string, Object*> byName_;
    std::vector<std::unique_ptr<Component>> components_;
    Scheduler scheduler_;
    // Object ids of the trigger pairs now overlapping, sorted, and the step's buffers.
    std::vector<std::pair<int, int>> touching_;
    std::vector<std::pair<int, int>> touchingNow_;
    std::vector<Object*> boxes_;
    std::vector<Box> areas_;
    BroadPhase broadPhase_;
    std::vector<std::pair<Object*, Object*>> begun_;
    std::vector<const AnimationEvent*> eventsPassed_; // the frame's animation events
};

} // namespace engine
