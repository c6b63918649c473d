#pragma once
// Whether a value read from a TOML file fits a setting's rule, and if not, why.
#include "engine/SettingsSchema.hpp"

#include <toml++/toml.h>

#include <optional>
#include <string>

namespace engine {

// Nothing when `node` fits `rule`; else what is wrong, naming the key ("window.width takes
// a whole number, not a text").
std::optional<std::string> misfit(const SettingRule& rule, const toml::node& node);

// A number as the shortest text that reads back the same.
std::string numberText(double value);

} // namespace engine
