/*
 * Works out what giving a captured key or button to a control would change, and resets all
 * bindings of a control set. planRebind only reads the preferences and returns the changes as a
 * plan, which a caller can pass to Preferences::change as one change. Bindings are lists of names
 * stored as comma-joined text under a key for the input kind and control.
 */
#include "engine/Rebinding.hpp"

#include "engine/SettingsList.hpp"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

// SDL reads key names without regard to case ("w" is "W").
bool sameName(const std::string& a, const std::string& b) {
    // tolower is undefined for negative values other than EOF, hence the casts to unsigned char.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool holds(const std::vector<std::string>& list, const std::string& name) {
    return std::any_of(list.begin(), list.end(),
                       [&](const std::string& item) { return sameName(item, name); });
}

std::string joined(const std::vector<std::string>& list) {
    std::string text;
    for (const std::string& item : list) {
        text += text.empty() ? "" : ",";
        text += item;
    }
    return text;
}

} // namespace

std::string bindingKey(InputKind kind, const std::string& control) {
    return (kind == InputKind::Keyboard ? std::string("keys.") : std::string("controller.")) +
           control;
}

RebindPlan planRebind(const Preferences& preferences, const ControlSet& set,
                      const CapturedInput& input) {
    RebindPlan plan;
    std::string ownKey = bindingKey(input.kind, input.control);
    std::vector<std::string> own = settingsList(preferences.value(ownKey));
    if (holds(own, input.name)) {
        plan.outcome = RebindOutcome::AlreadyBound;
        return plan;
    }
    if (input.kind == InputKind::Keyboard) {
        for (const std::string& action : set.menuActions) {
            if (holds(settingsList(preferences.value(bindingKey(input.kind, action))),
                      input.name)) {
                plan.outcome = RebindOutcome::UsedByMenus;
                plan.otherControl = action;
                return plan;
            }
        }
    }
    // The new name replaces the control's whole list, not just its first entry.
    plan.changes[ownKey] = input.name;
    for (const std::string& other : set.controls) {
        std::string otherKey = bindingKey(input.kind, other);
        std::vector<std::string> theirs = settingsList(preferences.value(otherKey));
        if (other == input.control || !holds(theirs, input.name)) {
            continue;
        }
        plan.outcome = RebindOutcome::Clash;
        plan.otherControl = other;
        std::erase_if(theirs, [&](const std::string& item) { return sameName(item, input.name); });
        // The other control gets this one's first name in exchange. With up on W,Up and down on
        // S,Down, giving S to up leaves up on S and down on W,Down. If this control had no name,
        // the other just loses its own and may end up empty.
        if (!own.empty() && !holds(theirs, own.front())) {
            theirs.insert(theirs.begin(), own.front());
        }
        plan.changes[otherKey] = joined(theirs);
        break;
    }
    // Checked last because a clash adds a second key: if either is fixed, Fixed replaces the
    // earlier outcome, though `changes` stays filled.
    for (const auto& [key, value] : plan.changes) {
        if (preferences.fixed(key)) {
            plan.outcome = RebindOutcome::Fixed;
        }
    }
    return plan;
}

void resetBindings(Preferences& preferences, const ControlSet& set) {
    std::vector<std::string> keys;
    for (const std::string& control : set.controls) {
        keys.push_back(bindingKey(InputKind::Keyboard, control));
        keys.push_back(bindingKey(InputKind::Controller, control));
    }
    // One call for all keys, so the file is written and the listeners are told once.
    preferences.reset(keys);
}

} // namespace engine
