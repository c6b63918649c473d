#pragma once
// The known settings, each with its type and, for numbers, its range. A file read
// against it keeps only the values that fit; each one that does not is described with
// its file, line and column, and that key keeps the value it had (its default).
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class SettingType { Text, Flag, WholeNumber, Number, TextList, WholeNumberList };

struct SettingRule {
    std::string_view key; // "section.key"
    SettingType type;
    double low = -std::numeric_limits<double>::infinity();
    double high = std::numeric_limits<double>::infinity();
    std::vector<std::string_view> choices = {}; // for a text: the values it may take, when set
    // For a list of texts, when set: what is wrong with an item ("no key is named "Wup""),
    // or nothing when it names something that exists.
    std::optional<std::string> (*itemFault)(const std::string& item) = nullptr;
};

class SettingsSchema {
  public:
    explicit SettingsSchema(std::vector<SettingRule> rules) : rules_(std::move(rules)) {}
    const SettingRule* find(std::string_view key) const;
    // Whether some known key lies under `section.` (so that a table of that name is known).
    bool knowsSection(std::string_view section) const;
    const std::vector<SettingRule>& rules() const { return rules_; }

  private:
    std::vector<SettingRule> rules_;
};

// What a rule's type is called in a message: "a whole number", "a list of texts", ...
std::string_view settingTypeName(SettingType type);

} // namespace engine
