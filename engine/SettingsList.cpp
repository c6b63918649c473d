/*
 * Splits a text at its commas, trims spaces and tabs around each item and drops items left empty,
 * so "a, ,b" gives a and b.
 */
#include "engine/SettingsList.hpp"

namespace engine {

std::vector<std::string> settingsList(const std::string& text) {
    std::vector<std::string> items;
    std::size_t start = 0;
    // After a trailing comma start equals the size, which find and substr still accept.
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        std::string item =
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        std::size_t first = item.find_first_not_of(" \t");
        std::size_t last = item.find_last_not_of(" \t");
        if (first != std::string::npos) {
            items.push_back(item.substr(first, last - first + 1));
        }
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    return items;
}

} // namespace engine
