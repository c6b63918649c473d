#pragma once
// The start of a run as both kinds of run share it: the log opened, the settings read
// against their schema, and the run's first log line naming the version and the settings.
#include <optional>
#include <string>

namespace engine {
class Log;
class Settings;
} // namespace engine

namespace app {

struct Paths;

// Opens the log in the state folder (after the folders are made). A log that cannot be
// opened is said on stderr; the run goes on without its file. Returns false, having said
// why on stderr, when the folders cannot be made.
bool openRunLog(const Paths& paths, engine::Log& log);

// Reads content/settings.toml and then, when given and present, the player's file over it.
// Each value of the player's file that does not fit the schema is logged with file, line
// and column and keeps its default. Returns false (logged, and on stderr) when the
// defaults cannot be read or one of their values does not fit.
bool loadSettings(const std::string& contentDir, const std::optional<std::string>& userFile,
                  engine::Settings& settings, engine::Log& log);

// A fault that stops the start: on stderr as "hoverboard: ..." and in the log file.
void startupFailure(engine::Log& log, const std::string& message);
// The last fault that stopped a start in this process, for the player's message window.
const std::string& lastStartupFailure();

} // namespace app
