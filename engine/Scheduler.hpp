#pragma once
// Delayed calls and timed routines on game time, for the components of one scene.
//
// Delayed calls wait in a binary heap of due times. Routine instances are grouped by
// component and routine: they share one period, so a group's instances are already in
// due order (each step goes to the back), and only the front of each group waits in a
// second, small heap. Tens of thousands of live routines then cost a queue pop and push
// per step, with no allocation. Instances of a group started at the same game time (a
// routine started every frame while the game is paused) share one entry with a count,
// and step together: millions of them cost what one does. A counting routine's instances
// (RoutineInfo::counting) wait in a CountingRoutineQueue instead, and all of a frame's
// steps of a group run at once, at the first of them: a frame costs a logarithm of the
// number of instances, not the number that fall due.
#include "engine/CountingRoutineQueue.hpp"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

class Component;
struct OperationInfo;
struct RoutineInfo;

class Scheduler {
  public:
    void scheduleCall(Component& component, const OperationInfo& operation, double delay);
    void startRoutine(Component& component, const RoutineInfo& routine, int routineIndex);
    void stopRoutine(Component& component, int routineIndex);

    // Runs every call and routine step due by game time `now`, in due order (ties in the
    // order they were scheduled). What is scheduled while running waits for a later run.
    void runDue(double now);
    void clear();

    double now() const { return now_; }
    void setNow(double now) { now_ = now; } // the game time that new calls count from
    std::size_t pendingCalls() const { return calls_.size(); }
    std::size_t liveRoutines() const { return liveRoutines_; }

  private:
    struct Instance {
        double due;
        std::uint64_t sequence;
        int count = 1; // instances due at the same time, stepped together
    };
    struct Group {
        Component* component = nullptr;
        const RoutineInfo* routine = nullptr;
        std::deque<Instance> instances; // in due order
        std::uint32_t generation = 0;   // bumped by a stop
        bool queued = false;            // has an entry in the group heap
        // A counting routine's instances; its one valid heap entry has this sequence.
        std::unique_ptr<CountingRoutineQueue> counting;
        std::uint64_t queuedSequence = 0;
        double queuedDue = 0;
    };
    struct Call {
        double due;
        std::uint64_t sequence;
        Component* component;
        const OperationInfo* operation;
    };
    struct GroupEntry {
        double due;
        std::uint64_t sequence;
        Group* group;
    };
    template <class Entry> struct Later {
        bool operator()(const Entry& a, const Entry& b) const {
            return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
        }
    };

    void queueGroup(Group& group);
    void queueCounting(Group& group);
    void stepCounting(Group& group, const GroupEntry& entry, double limit);
    void insertInstance(Group& group, Instance instance);

    std::vector<Call> calls_;
    std::vector<GroupEntry> groupHeap_;
    std::map<std::pair<Component*, int>, Group> groups_; // node addresses stay put
    std::vector<Call> deferredCalls_;                    // kept so a frame allocates nothing
    std::vector<Group*> deferredGroups_;
    std::uint64_t sequence_ = 0;
    double now_ = 0;
    std::optional<double> lastLimit_; // of the last runDue
    std::size_t liveRoutines_ = 0;
};

} // namespace engine
