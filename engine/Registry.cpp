/*
 * Finds class descriptions by name in a map, and their members by scanning lists in registration
 * order. Where a name occurs twice in a list, the first entry wins. Lookups return pointers into
 * the stored data, or null for an unknown name.
 */
#include "engine/Registry.hpp"

namespace engine {

const OperationInfo* ClassInfo::operation(std::string_view name) const {
    for (const auto& info : operations) {
        if (info.name == name) {
            return &info;
        }
    }
    return nullptr;
}

const FieldInfo* ClassInfo::field(std::string_view name) const {
    for (const auto& info : fields) {
        if (info.name == name) {
            return &info;
        }
    }
    return nullptr;
}

const RoutineInfo* ClassInfo::routine(std::string_view name) const {
    int index = routineIndex(name);
    return index < 0 ? nullptr : &routines[static_cast<std::size_t>(index)];
}

int ClassInfo::routineIndex(std::string_view name) const {
    for (std::size_t i = 0; i < routines.size(); ++i) {
        if (routines[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void ClassInfo::resetStatics() const {
    for (const auto& reset : launchResets) {
        reset();
    }
}

// Built on first use, so the static registrations made by REGISTER_COMPONENT find it ready
// whatever order they are initialised in.
Registry& Registry::instance() {
    static Registry registry;
    return registry;
}

const ClassInfo* Registry::find(std::string_view name) const {
    // The map's transparent comparator lets a string_view be looked up without building a string.
    auto found = classes_.find(name);
    return found == classes_.end() ? nullptr : found->second.get();
}

void Registry::resetAllStatics() const {
    for (const auto& [name, info] : classes_) {
        info->resetStatics();
    }
}

} // namespace engine
