// Temporary: values only; reading TOML files comes with the desktop program.
#include "engine/Settings.hpp"

#include <cstdlib>

namespace engine {

std::optional<std::string> Settings::mergeFile(const std::string&) {
    return std::nullopt;
}

std::optional<std::string> Settings::mergeText(const std::string&, const std::string&) {
    return std::nullopt;
}

std::string Settings::get(const std::string& key, const std::string& fallback) const {
    auto found = values_.find(key);
    return found == values_.end() ? fallback : found->second;
}

double Settings::getNumber(const std::string& key, double fallback) const {
    auto found = values_.find(key);
    return found == values_.end() ? fallback : std::atof(found->second.c_str());
}

bool Settings::getBool(const std::string& key, bool fallback) const {
    auto found = values_.find(key);
    return found == values_.end() ? fallback : found->second == "true";
}

} // namespace engine
