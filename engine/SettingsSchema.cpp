/*
 * Answers lookups by scanning the rules in order, and names the types for messages.
 */
#include "engine/SettingsSchema.hpp"

namespace engine {

// The pointer leads into rules_, so it is good only while the schema lives.
const SettingRule* SettingsSchema::find(std::string_view key) const {
    for (const SettingRule& rule : rules_) {
        if (rule.key == key) {
            return &rule;
        }
    }
    return nullptr;
}

bool SettingsSchema::knowsSection(std::string_view section) const {
    for (const SettingRule& rule : rules_) {
        // The size test comes first so that the index stays in bounds. The dot keeps "win" from
        // matching "window.width", while "window" does.
        if (rule.key.size() > section.size() && rule.key.substr(0, section.size()) == section &&
            rule.key[section.size()] == '.') {
            return true;
        }
    }
    return false;
}

std::string_view settingTypeName(SettingType type) {
    switch (type) {
    case SettingType::Text:
        return "a text in quotes";
    case SettingType::Flag:
        return "true or false";
    case SettingType::WholeNumber:
        return "a whole number";
    case SettingType::Number:
        return "a number";
    case SettingType::TextList:
        return "a list of texts";
    case SettingType::WholeNumberList:
        return "a list of whole numbers";
    }
    return "a value";
}

} // namespace engine
