// A replay from the command line: watched in a window (never touching the player's store,
// wallet or boards: its engine has a store in memory and the scripted services), or with
// --headless --verify checked as fast as it plays.
#include "app/DesktopSetup.hpp"
#include "app/GameScenes.hpp"
#include "app/Paths.hpp"
#include "app/Program.hpp"
#include "app/StartupSettings.hpp"
#include "app/replay/ReplayCheck.hpp"
#include "app/replay/ReplayWatch.hpp"
#include "app/replay/RunOutcome.hpp"

#include "engine/EngineAssembly.hpp"
#include "engine/FixedStepClock.hpp"
#include "engine/ReplayPlayer.hpp"
#include "engine/desktop/Desktop.hpp"
#include "engine/desktop/SdlRenderer.hpp"

#include <SDL.h>

#include <chrono>
#include <iostream>
#include <thread>

namespace app {

namespace {

// Needs options.replay to be set. Without --most-frames the limit is mostReplayFrames. The verdict
// goes to stdout as JSON and also supplies the exit status; no window is opened here.
int verify(const ProgramOptions& options) {
    ReplayVerdict verdict = checkReplayFile(*options.replay, options.contentDir,
                                            options.mostFrames.value_or(mostReplayFrames));
    std::cout << verdict.json().dump() << "\n";
    return verdict.exitStatus();
}

// Opens the log, the settings, the replay and then the window, so an unreadable replay is reported
// before any window appears. Each failure on that way returns 2.
int watch(const ProgramOptions& options) {
    engine::Log log;
    engine::Settings settings;
    Paths paths = resolvePaths(options.dataDir);
    // The order matters: settings are loaded only once the log is open, since loadSettings is
    // given it.
    if (!openRunLog(paths, log) ||
        !loadSettings(options.contentDir, paths.userSettings(), settings, log)) {
        return 2;
    }
    engine::Replay replay;
    try {
        replay = engine::Replay::readFile(*options.replay);
    } catch (const std::exception& error) {
        startupFailure(log, std::string("the replay cannot be watched: ") + error.what());
        return 2;
    }
    // Another version is only warned about; the replay still plays.
    if (replay.gameVersion != HOVERBOARD_VERSION) {
        std::cerr << "hoverboard: the replay was made by version " << replay.gameVersion
                  << "; it may not play the same run on this one\n";
    }
    std::vector<std::string> problems;
    auto desktopOptions = desktopOptionsFor(settings, options, paths, problems);
    // Set after desktopOptionsFor, so it overrides what the settings or --fullscreen asked for,
    // and before the options are moved into open.
    desktopOptions.window.fullscreen = false;
    std::string error;
    std::unique_ptr<engine::desktop::Desktop> desktop =
        engine::desktop::Desktop::open(std::move(desktopOptions), log, error);
    if (!desktop) {
        startupFailure(log, "no window to watch the replay in (" + error + ")");
        return 2;
    }
    // Closing the window early counts as success, like watching to the end; only a replay that
    // stopped gives 1.
    switch (watchReplay(*desktop, replay, options.contentDir, settings, log)) {
    case WatchEnd::watched:
    case WatchEnd::quit:
        return 0;
    case WatchEnd::stopped:
        std::cerr << "hoverboard: the replay stopped: its input is not what a player did\n";
        return 1;
    case WatchEnd::cannot:
        std::cerr << "hoverboard: the replay cannot be watched (see the log)\n";
        return 2;
    }
    // Reached only for a value that no case names, which counts as a failure.
    return 2;
}

} // namespace

// runProgram has already made sure that --verify comes with --headless, so verify alone decides.
int runReplay(const ProgramOptions& options) {
    return options.verify ? verify(options) : watch(options);
}

} // namespace app
