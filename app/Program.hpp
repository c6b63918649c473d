#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace app {

struct ProgramOptions {
    std::optional<std::string> script;
    bool headless = false;
    std::uint64_t seed = 1;
    std::optional<std::string> dataDir;
    std::optional<std::string> dump;
    std::string contentDir;
    // A windowed run only: over the window as it was left (and the settings).
    std::optional<bool> fullscreen;
    std::optional<std::pair<int, int>> windowSize;
    std::optional<std::string> replay; // --replay FILE: watch it, or with --verify check it
    bool verify = false;
    std::optional<long> mostFrames; // --most-frames N: the longest replay --verify plays
};

// Exit statuses: 0 ran to the end with every expect held, 1 an expect failed, 2 bad
// flags, a bad script or bad content.
int runProgram(int argc, char** argv);
int runScripted(const ProgramOptions& options);
int runWindowed(const ProgramOptions& options);
// --replay: 0 watched or matched, 1 its outcome is not what it claims, 2 unreadable.
int runReplay(const ProgramOptions& options);

} // namespace app
