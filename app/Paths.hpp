#pragma once
#include <optional>
#include <string>

namespace app {

// Where the game keeps things: the store and leaderboard (data), the log and the
// window's last place (state) and
// the user's settings (config), after the XDG rules; --data-dir puts all in one folder.
struct Paths {
    std::string data;
    std::string state;
    std::string config;
    std::string storeFile() const { return data + "/progress.db"; }
    std::string logFile() const { return state + "/hoverboard.log"; }
    std::string userSettings() const { return config + "/settings.toml"; }
    std::string windowState() const { return state + "/window.toml"; }
};

Paths resolvePaths(const std::optional<std::string>& dataDir);
// Creates the folders; returns an error text when one cannot be made.
std::optional<std::string> createFolders(const Paths& paths);

} // namespace app
