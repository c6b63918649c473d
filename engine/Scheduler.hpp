#pragma once
// Delayed calls and timed routines on game time, for the components of one scene.
// Every pending call and every live routine instance is one entry in a binary heap of
// due times, so tens of thousands of routines cost a heap operation per step each.
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace engine {

class Component;
struct OperationInfo;
struct RoutineInfo;

// Which instances of one routine of one component are still alive: stopping bumps the
// generation, and heap entries of an older generation are dropped when they come due.
struct RoutineSlot {
    std::uint32_t generation = 0;
    std::size_t live = 0;
};

class Scheduler {
  public:
    void scheduleCall(Component& component, const OperationInfo& operation, double delay);
    void startRoutine(Component& component, const RoutineInfo& routine, int routineIndex);
    void stopRoutine(Component& component, int routineIndex);

    // Runs every call and routine step due by game time `now`, in due order (ties in the
    // order they were scheduled). Calls scheduled while running wait for a later `now`
    // unless already due.
    void runDue(double now);
    void clear();

    double now() const { return now_; }
    void setNow(double now) { now_ = now; } // the game time that new calls count from
    std::size_t pendingCalls() const { return pendingCalls_; }
    std::size_t liveRoutines() const { return liveRoutines_; }

  private:
    struct Entry {
        double due;
        std::uint64_t sequence;
        Component* component;
        const OperationInfo* operation; // a delayed call when set
        const RoutineInfo* routine;     // else a routine step
        std::uint32_t generation;       // the routine's generation when it was started
        RoutineSlot* slot;
    };
    struct Later {
        bool operator()(const Entry& a, const Entry& b) const {
            return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
        }
    };
    RoutineSlot& slot(Component& component, int routineIndex);
    void push(Entry entry);

    std::vector<Entry> heap_;
    std::vector<Entry> deferred_; // kept between frames so a frame allocates nothing
    std::map<std::pair<Component*, int>, RoutineSlot> slots_;
    std::uint64_t sequence_ = 0;
    double now_ = 0;
    std::size_t pendingCalls_ = 0;
    std::size_t liveRoutines_ = 0;
};

} // namespace engine
