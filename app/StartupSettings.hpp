#pragma once
// The start of a run as both kinds of run share it: the log opened, the settings read
// against their schema, and the run's first log line naming the version and the settings.
#include <map>
#include <optional>
#include <set>
#include <string>

namespace engine {
class Log;
class Settings;
} // namespace engine

namespace app {

struct Paths;

// The layers of the settings, for the options screen: the game's defaults, what its own
// options file held, and the keys the player's hand-written file sets (which win).
struct SettingLayers {
    std::map<std::string, std::string> defaults;
    std::map<std::string, std::string> own;
    std::set<std::string> fixed;
};

// Opens the log in the state folder (after the folders are made). A log that cannot be
// opened is said on stderr; the run goes on without its file. Returns false, having said
// why on stderr, when the folders cannot be made.
bool openRunLog(const Paths& paths, engine::Log& log);

// Reads content/settings.toml, then the game's options file (when given and present), and
// then, when given and present, the player's file over both. Each value of those files
// that does not fit the schema is logged with file, line and column and keeps the value
// under it. Returns false (logged, and on stderr) when the defaults cannot be read or one
// of their values does not fit. `layers`, when given, says what came from where.
bool loadSettings(const std::string& contentDir, const std::optional<std::string>& userFile,
                  engine::Settings& settings, engine::Log& log,
                  const std::optional<std::string>& optionsFile = std::nullopt,
                  SettingLayers* layers = nullptr);

// The keys the options screen changes.
const std::set<std::string>& optionKeys();

// A fault that stops the start: on stderr as "hoverboard: ..." and in the log file.
void startupFailure(engine::Log& log, const std::string& message);
// The last fault that stopped a start in this process, for the player's message window.
const std::string& lastStartupFailure();

} // namespace app
