/*
 * Turns --data-dir or the XDG environment variables into the program's folders, and makes those
 * for data and state.
 */
#include "app/Paths.hpp"

#include <cstdlib>
#include <filesystem>

namespace app {

namespace {
std::string xdgFolder(const char* variable, const char* fallbackUnderHome) {
    const char* set = std::getenv(variable);
    // A relative value is passed over like an unset one: XDG_DATA_HOME=data gives
    // .local/share/hoverboard under HOME.
    if (set != nullptr && set[0] == '/') {
        return std::string(set) + "/hoverboard";
    }
    const char* home = std::getenv("HOME");
    std::string base = home != nullptr && home[0] != '\0' ? home : ".";
    return base + "/" + fallbackUnderHome + "/hoverboard";
}
} // namespace

Paths resolvePaths(const std::optional<std::string>& dataDir) {
    if (dataDir) {
        return {*dataDir, *dataDir, *dataDir, *dataDir + "/cache"};
    }
    return {xdgFolder("XDG_DATA_HOME", ".local/share"), xdgFolder("XDG_STATE_HOME", ".local/state"),
            xdgFolder("XDG_CONFIG_HOME", ".config"), xdgFolder("XDG_CACHE_HOME", ".cache")};
}

std::optional<std::string> createFolders(const Paths& paths) {
    // With --data-dir both are the same folder; making one that already exists is no error.
    for (const std::string& folder : {paths.data, paths.state}) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error) {
            return "cannot create " + folder + ": " + error.message();
        }
    }
    return std::nullopt;
}

} // namespace app
