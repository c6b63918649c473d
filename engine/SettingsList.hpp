#pragma once
#include <string>
#include <vector>

namespace engine {

// A list setting: the flat settings keep a TOML list as its items joined by commas.
std::vector<std::string> settingsList(const std::string& text);

} // namespace engine
