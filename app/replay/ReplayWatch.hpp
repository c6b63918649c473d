#pragma once
// Watching a replay in the game's window: the run played again on an engine of its own,
// with a store in memory and the scripted services, so nothing of the player's changes
// (wallet, store, boards); the shared statics the run sets are put back as they were when
// it ends. Space or P pauses, 1, 2 and 4 set the speed, Escape or Backspace (a
// controller's B or Back, or closing the window) leaves at any moment.
#include "engine/Replay.hpp"

#include <string>

namespace engine {
class Log;
class Settings;
namespace desktop {
class Desktop;
}
} // namespace engine

namespace app {

enum class WatchEnd {
    watched, // to its end, or left by the player
    stopped, // input that cannot be played came up: the replay is not what it claims
    cannot,  // the replay or the content cannot be read
    quit,    // the window was closed: the program should end
};

WatchEnd watchReplay(engine::desktop::Desktop& desktop, const engine::Replay& replay,
                     const std::string& contentDir, engine::Settings& settings, engine::Log& log);

} // namespace app
