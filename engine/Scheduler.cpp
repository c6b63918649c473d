#include "engine/Scheduler.hpp"

#include "engine/Component.hpp"
#include "engine/Registry.hpp"

#include <algorithm>

namespace engine {

namespace {
// Game time is a sum of frame steps; this absorbs the rounding of those sums.
constexpr double dueTolerance = 1e-7;
} // namespace

RoutineSlot& Scheduler::slot(Component& component, int routineIndex) {
    return slots_[{&component, routineIndex}];
}

void Scheduler::push(Entry entry) {
    heap_.push_back(entry);
    std::push_heap(heap_.begin(), heap_.end(), Later{});
}

void Scheduler::scheduleCall(Component& component, const OperationInfo& operation, double delay) {
    push({now_ + std::max(0.0, delay), sequence_++, &component, &operation, nullptr, 0, nullptr});
    ++pendingCalls_;
}

void Scheduler::startRoutine(Component& component, const RoutineInfo& routine, int routineIndex) {
    RoutineSlot& routineSlot = slot(component, routineIndex);
    ++routineSlot.live;
    ++liveRoutines_;
    push({now_ + routine.period, sequence_++, &component, nullptr, &routine, routineSlot.generation,
          &routineSlot});
}

void Scheduler::stopRoutine(Component& component, int routineIndex) {
    auto found = slots_.find({&component, routineIndex});
    if (found == slots_.end()) {
        return;
    }
    RoutineSlot& routineSlot = found->second;
    ++routineSlot.generation; // the heap entries of the old generation die when they come due
    liveRoutines_ -= routineSlot.live;
    routineSlot.live = 0;
}

void Scheduler::runDue(double now) {
    now_ = now;
    // What is scheduled while running waits for the next frame, so a routine or a call
    // that schedules itself with no delay cannot hold the frame up.
    const std::uint64_t firstNew = sequence_;
    std::vector<Entry>& deferred = deferred_;
    deferred.clear();
    while (!heap_.empty() && heap_.front().due <= now + dueTolerance) {
        std::pop_heap(heap_.begin(), heap_.end(), Later{});
        Entry entry = heap_.back();
        heap_.pop_back();
        if (entry.sequence >= firstNew) {
            deferred.push_back(entry);
            continue;
        }
        if (entry.operation != nullptr) {
            --pendingCalls_;
            entry.operation->call(entry.component);
            continue;
        }
        RoutineSlot& routineSlot = *entry.slot;
        if (entry.generation != routineSlot.generation) {
            continue; // stopped
        }
        bool goesOn = entry.routine->step(*entry.component);
        if (entry.generation != routineSlot.generation) {
            continue; // the step stopped its own routine
        }
        if (goesOn) {
            entry.due += entry.routine->period;
            entry.sequence = sequence_++;
            deferred.push_back(entry);
        } else {
            --routineSlot.live;
            --liveRoutines_;
        }
    }
    for (const Entry& entry : deferred) {
        push(entry);
    }
}

void Scheduler::clear() {
    heap_.clear();
    slots_.clear();
    pendingCalls_ = 0;
    liveRoutines_ = 0;
}

} // namespace engine
