#pragma once
#include <optional>
#include <string>

namespace app {

// Where the game keeps things, after the XDG rules: the store and leaderboard (data),
// the log and the window's last place (state), the user's settings (config) and
// rasterised sprites (cache); --data-dir puts them all in one folder.
struct Paths {
    std::string data;
    std::string state;
    std::string config;
    std::string cache; // what can be made again: rasterised sprites
    std::string storeFile() const { return data + "/progress.db"; }
    std::string logFile() const { return state + "/hoverboard.log"; }
    std::string userSettings() const { return config + "/settings.toml"; }
    // What the options screen chose; written by the game, never by hand.
    std::string optionsFile() const { return config + "/options.toml"; }
    std::string spritePixels() const { return cache + "/sprites"; }
    std::string windowState() const { return state + "/window.toml"; }
    std::string crashReport() const { return state + "/crash-report.txt"; } // beside the log
};

Paths resolvePaths(const std::optional<std::string>& dataDir);
// Creates the folders; returns an error text when one cannot be made.
std::optional<std::string> createFolders(const Paths& paths);

} // namespace app
