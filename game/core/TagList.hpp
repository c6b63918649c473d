#pragma once
#include <sstream>
#include <string>

namespace game {

// Whether `tag` is one of the space-separated tags of a scene-data list ("Respawn Finish").
inline bool tagListed(const std::string& tags, const std::string& tag) {
    std::istringstream words(tags);
    std::string word;
    while (words >> word) {
        if (word == tag) {
            return true;
        }
    }
    return false;
}

} // namespace game
