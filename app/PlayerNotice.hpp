#pragma once
// What a player who started the game from the desktop, with no terminal to read, is told
// in a window of its own: why the start failed, or that the last run crashed. Beside the
// log and stderr, never in place of them.
#include <string>

namespace engine {
class Log;
}

namespace app {

struct Paths;

// The cause, and where the log of this start is (none when it could not be written).
void tellStartFailure(const std::string& cause, const std::string& logFile);

// When the last run crashed: says so in the log (and on stderr) and, for a windowed run,
// in a window, with where its report is. Then makes a crash of this run leave one too.
void tellLastCrashAndWatch(const Paths& paths, engine::Log& log, bool windowed);

} // namespace app
