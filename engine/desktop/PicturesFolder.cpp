/*
 * Works out the folder and file name for a new screenshot without creating either. `path` hands
 * the text of the user's user-dirs.dirs to `fromUserDirs` and falls back to Pictures under the
 * home folder when no usable folder comes back; `newScreenshot` then adds a time stamp and, if the
 * name is taken, a number.
 */
#include "engine/desktop/PicturesFolder.hpp"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine::desktop {
namespace {
std::string home() {
    const char* set = std::getenv("HOME");
    return set != nullptr && set[0] != '\0' ? set : ".";
}
} // namespace

std::string PicturesFolder::fromUserDirs(const std::string& text, const std::string& homeFolder) {
    std::istringstream lines(text);
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=";
    while (std::getline(lines, line)) {
        std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, key.size(), key) != 0) {
            continue;
        }
        std::string value = line.substr(start + key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        // With a home of /home/u, "$HOME/Bilder" becomes /home/u/Bilder: the five characters of
        // $HOME are cut off and the rest is kept.
        if (value.rfind("$HOME", 0) == 0) {
            value = homeFolder + value.substr(5);
        }
        // Only an absolute folder counts; anything else comes back empty, which sends `path` to
        // its fallback.
        return value.empty() || value[0] != '/' ? std::string() : value;
    }
    return {};
}

std::string PicturesFolder::path() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string configFolder = config != nullptr && config[0] == '/' ? config : home() + "/.config";
    std::ifstream in(configFolder + "/user-dirs.dirs");
    if (in) {
        std::ostringstream text;
        text << in.rdbuf();
        std::string found = fromUserDirs(text.str(), home());
        if (!found.empty()) {
            return found;
        }
    }
    return home() + "/Pictures";
}

std::string PicturesFolder::newScreenshot(const std::string& prefix) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string base = path() + "/" + prefix + "-" + stamp;
    std::string candidate = base + ".png";
    std::error_code error;
    // A second shot within the same second gets "-2", a third "-3". When `exists` fails it returns
    // false, so the loop ends with the name it has.
    for (int n = 2; std::filesystem::exists(candidate, error); ++n) {
        candidate = base + "-" + std::to_string(n) + ".png";
    }
    return candidate;
}

} // namespace engine::desktop
