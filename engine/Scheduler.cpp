/*
 * Runs delayed calls and periodic routine steps by merging two min-heaps, one of calls and one of
 * routine groups, in order of due time and then sequence number. scheduleCall and startRoutine put
 * work in, and runDue takes it out, runs it and queues the next step of whatever goes on. One
 * sequence counter serves both heaps, so it breaks ties between them and also tells work older
 * than the current run from work added during it. Heap entries are not removed by a stop; they are
 * checked against their group when they come up.
 */
#include "engine/Scheduler.hpp"

#include "engine/Component.hpp"
#include "engine/Registry.hpp"

#include <algorithm>

namespace engine {

namespace {
// Game time is a sum of frame steps; this absorbs the rounding of those sums.
constexpr double dueTolerance = 1e-7;
// Bounds one entry's count so that it fits an int; insertInstance starts a second entry for the
// rest.
constexpr int mostInGroup = 1 << 30;

template <class Entry, class Order>
void pushHeap(std::vector<Entry>& heap, Entry entry, Order order) {
    heap.push_back(entry);
    std::push_heap(heap.begin(), heap.end(), order);
}

// The heap must not be empty, and `order` must be the one it was pushed with.
template <class Entry, class Order> Entry popHeap(std::vector<Entry>& heap, Order order) {
    std::pop_heap(heap.begin(), heap.end(), order);
    Entry entry = heap.back();
    heap.pop_back();
    return entry;
}
} // namespace

// A negative delay counts as zero. Even then a call made from inside runDue waits for the next
// run, because its sequence number is too new.
void Scheduler::scheduleCall(Component& component, const OperationInfo& operation, double delay) {
    pushHeap(calls_, Call{now_ + std::max(0.0, delay), sequence_++, &component, &operation},
             Later<Call>{});
}

// The entry copies the due time and sequence of the front instance, which lets runDue notice later
// that the front has changed.
void Scheduler::queueGroup(Group& group) {
    if (group.queued || group.instances.empty()) {
        return;
    }
    const Instance& front = group.instances.front();
    pushHeap(groupHeap_, GroupEntry{front.due, front.sequence, &group}, Later<GroupEntry>{});
    group.queued = true;
}

void Scheduler::insertInstance(Group& group, Instance instance) {
    liveRoutines_ += static_cast<std::size_t>(instance.count);
    // Nearly always the back; a routine started during its own step can be just behind.
    auto position = group.instances.end();
    while (position != group.instances.begin() && std::prev(position)->due > instance.due) {
        --position;
    }
    // Comparing with `mostInGroup - instance.count` avoids overflowing the sum. A merged instance
    // takes on the sequence number of the entry it joins.
    if (position != group.instances.begin() && std::prev(position)->due == instance.due &&
        std::prev(position)->count <= mostInGroup - instance.count) {
        std::prev(position)->count += instance.count; // steps with the one already there
        return;
    }
    group.instances.insert(position, instance);
}

// A counting group's heap entry is at its earliest due time; a start that falls due
// before it (after a stop, or within the due tolerance) queues a new one, and the old is
// dropped when it comes up.
void Scheduler::queueCounting(Group& group) {
    const std::optional<double> due = group.counting->nextDue();
    if (!due || (group.queued && group.queuedDue <= *due)) {
        return;
    }
    group.queuedSequence = sequence_++;
    group.queuedDue = *due;
    pushHeap(groupHeap_, GroupEntry{*due, group.queuedSequence, &group}, Later<GroupEntry>{});
    group.queued = true;
}

void Scheduler::stepCounting(Group& group, const GroupEntry& entry, double limit) {
    if (entry.sequence != group.queuedSequence || !group.queued) {
        return; // an entry another has replaced
    }
    group.queued = false;
    std::int64_t steps = group.counting->stepDue(limit);
    const std::uint32_t generation = group.generation;
    // stepGroup takes an int, so a larger 64-bit total goes in portions of at most 2^30. A stop
    // from within a step changes the generation and drops the remaining portions.
    while (steps > 0 && generation == group.generation) {
        const int now = static_cast<int>(std::min<std::int64_t>(steps, mostInGroup));
        group.routine->stepGroup(*group.component, now);
        steps -= now;
    }
    queueCounting(group);
}

void Scheduler::startRoutine(Component& component, const RoutineInfo& routine, int routineIndex) {
    Group& group = groups_[{&component, routineIndex}];
    group.component = &component;
    group.routine = &routine;
    // Periods within the due tolerance would step in the frame that started them.
    if (routine.counting && routine.stepGroup && routine.period > 1e-3) {
        if (!group.counting) {
            group.counting = std::make_unique<CountingRoutineQueue>(routine.period);
        }
        if (lastLimit_) {
            group.counting->advanceTo(*lastLimit_);
        }
        // The first step comes a full period after the start: started at 2.0 with period 0.5, it
        // is due at 2.5.
        group.counting->start(now_ + routine.period, 1);
        ++liveRoutines_;
        queueCounting(group);
        return;
    }
    insertInstance(group, Instance{now_ + routine.period, sequence_++, 1});
    queueGroup(group);
}

// The group itself stays in the map, since a heap entry may still point to it. The new generation
// tells a step in progress that it must not go on.
void Scheduler::stopRoutine(Component& component, int routineIndex) {
    auto found = groups_.find({&component, routineIndex});
    if (found == groups_.end()) {
        return;
    }
    Group& group = found->second;
    if (group.counting) {
        liveRoutines_ -= static_cast<std::size_t>(group.counting->live());
        group.counting->clear(); // its heap entry, if any, is dropped when it comes due
        ++group.generation;
        return;
    }
    for (const Instance& instance : group.instances) {
        liveRoutines_ -= static_cast<std::size_t>(instance.count);
    }
    group.instances.clear(); // its heap entry, if any, is dropped when it comes due
    ++group.generation;
}

void Scheduler::runDue(double now) {
    now_ = now;
    const std::uint64_t firstNew = sequence_;
    deferredCalls_.clear();
    deferredGroups_.clear();
    const double limit = now + dueTolerance;
    lastLimit_ = limit;
    while (true) {
        bool callDue = !calls_.empty() && calls_.front().due <= limit;
        bool groupDue = !groupHeap_.empty() && groupHeap_.front().due <= limit;
        if (!callDue && !groupDue) {
            break;
        }
        bool takeCall = callDue;
        if (callDue && groupDue) {
            const Call& call = calls_.front();
            const GroupEntry& group = groupHeap_.front();
            takeCall =
                call.due != group.due ? call.due < group.due : call.sequence < group.sequence;
        }
        if (takeCall) {
            Call call = popHeap(calls_, Later<Call>{});
            // Set aside until the loop ends: pushed straight back, a call already due would come
            // up again forever.
            if (call.sequence >= firstNew) {
                deferredCalls_.push_back(call);
                continue;
            }
            call.operation->call(call.component->engine(), call.component);
            continue;
        }
        GroupEntry entry = popHeap(groupHeap_, Later<GroupEntry>{});
        Group& group = *entry.group;
        if (group.counting) {
            stepCounting(group, entry, limit);
            continue;
        }
        group.queued = false;
        if (group.instances.empty()) {
            continue; // stopped
        }
        Instance front = group.instances.front();
        if (front.due != entry.due || front.sequence != entry.sequence) {
            queueGroup(group); // stopped and started again since this entry was queued
            continue;
        }
        if (front.sequence >= firstNew) {
            deferredGroups_.push_back(&group);
            continue;
        }
        // Taken out before stepping, so that a start or stop made by the step finds the deque and
        // the live count consistent.
        group.instances.pop_front();
        liveRoutines_ -= static_cast<std::size_t>(front.count);
        const std::uint32_t generation = group.generation;
        int goingOn = 0;
        if (group.routine->stepGroup && front.count > 1) {
            goingOn =
                std::clamp(group.routine->stepGroup(*group.component, front.count), 0, front.count);
        } else {
            for (int i = 0; i < front.count && generation == group.generation; ++i) {
                goingOn += group.routine->step(*group.component) ? 1 : 0;
            }
        }
        if (goingOn > 0 && generation == group.generation) {
            // Counting from the due time rather than `now` prevents drift: due at 1.0 with period
            // 0.5 and run at 1.02, the next step is at 1.5. The new sequence number defers that
            // step to a later run even if it is already due, unless it merges into an older entry.
            insertInstance(group,
                           Instance{front.due + group.routine->period, sequence_++, goingOn});
        }
        queueGroup(group);
    }
    for (const Call& call : deferredCalls_) {
        pushHeap(calls_, call, Later<Call>{});
    }
    // A group can be listed twice, or have been stopped since; queueGroup skips it if already
    // queued or empty.
    for (Group* group : deferredGroups_) {
        queueGroup(*group);
    }
}

void Scheduler::clear() {
    calls_.clear();
    groupHeap_.clear();
    groups_.clear();
    // Otherwise a counting routine started after the clear would be advanced to the old run's
    // limit, even if setNow had moved time back.
    lastLimit_.reset();
    liveRoutines_ = 0;
}

} // namespace engine
