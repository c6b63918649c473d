#include "engine/Settings.hpp"

#include <toml++/toml.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

std::string numberText(double value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string valueText(const toml::node& node);

// A list becomes its items joined by commas: key lists and clip lists read naturally
// that way, and the flat map stays one text per key.
std::string arrayText(const toml::array& array) {
    std::string text;
    for (const toml::node& item : array) {
        if (!text.empty()) {
            text += ',';
        }
        text += valueText(item);
    }
    return text;
}

std::string valueText(const toml::node& node) {
    if (auto text = node.value_exact<std::string>()) {
        return *text;
    }
    if (auto integer = node.value_exact<std::int64_t>()) {
        return std::to_string(*integer);
    }
    if (auto number = node.value_exact<double>()) {
        return numberText(*number);
    }
    if (auto flag = node.value_exact<bool>()) {
        return *flag ? "true" : "false";
    }
    if (const toml::array* array = node.as_array()) {
        return arrayText(*array);
    }
    std::ostringstream out; // dates and times, in their TOML form
    if (const auto* date = node.as_date()) {
        out << *date;
    } else if (const auto* time = node.as_time()) {
        out << *time;
    } else if (const auto* dateTime = node.as_date_time()) {
        out << *dateTime;
    }
    return out.str();
}

void flatten(const toml::table& table, const std::string& prefix,
             std::map<std::string, std::string>& into) {
    for (const auto& [key, node] : table) {
        std::string name =
            prefix.empty() ? std::string(key.str()) : prefix + "." + std::string(key.str());
        if (const toml::table* inner = node.as_table()) {
            flatten(*inner, name, into);
        } else {
            into[name] = valueText(node);
        }
    }
}

} // namespace

std::optional<std::string> Settings::mergeFile(const std::string& path) {
    // A folder, a device or an endless pipe in the settings' place is not read at all.
    constexpr std::uintmax_t mostBytes = 1024 * 1024;
    std::error_code error;
    if (std::filesystem::exists(path, error) && !std::filesystem::is_regular_file(path, error)) {
        return path + ": not a regular file";
    }
    if (const auto size = std::filesystem::file_size(path, error); !error && size > mostBytes) {
        return path + ": larger than 1 MB, not a settings file";
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return path + ": cannot be read";
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        return path + ": cannot be read";
    }
    return mergeText(text.str(), path);
}

std::optional<std::string> Settings::mergeText(const std::string& text,
                                               const std::string& sourceName) {
    std::map<std::string, std::string> parsed;
    try {
        toml::table table = toml::parse(text, sourceName);
        flatten(table, "", parsed);
    } catch (const toml::parse_error& error) {
        const toml::source_position where = error.source().begin;
        return sourceName + ":" + std::to_string(where.line) + ":" + std::to_string(where.column) +
               ": " + std::string(error.description());
    }
    for (auto& [key, value] : parsed) {
        values_[key] = std::move(value);
    }
    return std::nullopt;
}

std::string Settings::get(const std::string& key, const std::string& fallback) const {
    auto found = values_.find(key);
    return found == values_.end() ? fallback : found->second;
}

double Settings::getNumber(const std::string& key, double fallback) const {
    auto found = values_.find(key);
    if (found == values_.end()) {
        return fallback;
    }
    const std::string& text = found->second;
    double value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        return fallback;
    }
    return value;
}

bool Settings::getBool(const std::string& key, bool fallback) const {
    auto found = values_.find(key);
    if (found == values_.end()) {
        return fallback;
    }
    if (found->second == "true") {
        return true;
    }
    if (found->second == "false") {
        return false;
    }
    return fallback;
}

} // namespace engine
