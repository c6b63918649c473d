#pragma once
// Keeps a choice the player made in the game (fullscreen) in the user's settings file.
#include <optional>
#include <string>

namespace engine::desktop {

class UserSettingsFile {
  public:
    // Sets `section.key` in the TOML file at `path`, creating file and folder as needed,
    // and keeps the file's other values. A file that does not parse is left untouched:
    // the error says why, with its line. The file is replaced whole, so a crash midway
    // leaves the old one.
    static std::optional<std::string> setBool(const std::string& path, const std::string& section,
                                              const std::string& key, bool value);
};

} // namespace engine::desktop
