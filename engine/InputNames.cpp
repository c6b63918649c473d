/*
 * Builds the text that shows a list of bound keys or controller buttons. Both public list
 * functions go through one joining helper and differ only in the function that turns each item
 * into its shown form.
 */
#include "engine/InputNames.hpp"

#include "engine/SettingsList.hpp"

#include <map>

namespace engine {

// The table is built on the first call and shared by later ones. A name it does not hold comes
// back unchanged, so an unlisted button still shows as something.
std::string controllerButtonMark(const std::string& name) {
    static const std::map<std::string, std::string> marks = {
        {"a", "A"},
        {"b", "B"},
        {"x", "X"},
        {"y", "Y"},
        {"back", "Back"},
        {"guide", "Guide"},
        {"start", "Start"},
        {"leftstick", "LS"},
        {"rightstick", "RS"},
        {"leftshoulder", "LB"},
        {"rightshoulder", "RB"},
        {"dpup", "D-pad \u2191"},
        {"dpdown", "D-pad \u2193"},
        {"dpleft", "D-pad \u2190"},
        {"dpright", "D-pad \u2192"},
        {"misc1", "Share"},
        {"touchpad", "Touchpad"},
        {"paddle1", "P1"},
        {"paddle2", "P2"},
        {"paddle3", "P3"},
        {"paddle4", "P4"},
    };
    auto found = marks.find(name);
    return found != marks.end() ? found->second : name;
}

namespace {
// Items "a" and "rightshoulder" with controllerButtonMark give "A, RB".
std::string joined(const std::string& listSetting, std::string (*show)(const std::string&)) {
    std::string text;
    for (const std::string& item : settingsList(listSetting)) {
        text += text.empty() ? "" : ", ";
        text += show(item);
    }
    // No items, or only ones shown as empty text, give a dash rather than a blank.
    return text.empty() ? std::string("-") : text;
}
std::string asIs(const std::string& name) {
    return name;
}
} // namespace

std::string keyListText(const std::string& listSetting) {
    return joined(listSetting, asIs);
}

std::string buttonListText(const std::string& listSetting) {
    return joined(listSetting, controllerButtonMark);
}

} // namespace engine
