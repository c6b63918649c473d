/*
 * Opens the log, then layers the settings: defaults first, the options file over them, the
 * player's file last, so that a later layer wins. Faults in the defaults end the start, while
 * faults in the other two files are collected and logged after the line that sums up the run. The
 * last fatal message stays in a string that outlives the call, for whoever reports the failed
 * start.
 */
#include "app/StartupSettings.hpp"

#include "app/Paths.hpp"
#include "app/SettingsSchema.hpp"

#include "engine/Log.hpp"
#include "engine/Settings.hpp"

#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <vector>

namespace app {
namespace {

// A value of this kind is named in the log but never written out.
bool looksSecret(const std::string& key) {
    for (const char* word : {"token", "secret", "password", "passwd", "credential"}) {
        if (key.find(word) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Walks the later map only, so a key found just in the earlier one is not mentioned. With
// window.vsync going from true to false and the rest equal, the result is window.vsync="false".
std::string changedValues(const std::map<std::string, std::string>& before,
                          const std::map<std::string, std::string>& after) {
    std::string text;
    for (const auto& [key, value] : after) {
        auto old = before.find(key);
        if (old != before.end() && old->second == value) {
            continue;
        }
        text += text.empty() ? "" : ", ";
        text += key + "=" + (looksSecret(key) ? std::string("(set)") : "\"" + value + "\"");
    }
    return text.empty() ? "none" : text;
}

} // namespace

namespace {
std::string lastFailure;
} // namespace

// Only reports the fault; the caller still has to end the start itself.
void startupFailure(engine::Log& log, const std::string& message) {
    std::cerr << "hoverboard: " << message << "\n";
    log.note(message);
    lastFailure = message;
}

// The reference is to the live string: empty until something fails, and changed by a later
// failure.
const std::string& lastStartupFailure() {
    return lastFailure;
}

bool openRunLog(const Paths& paths, engine::Log& log) {
    if (auto error = createFolders(paths)) {
        std::cerr << "hoverboard: " << *error << "\n";
        // Stored directly, since the log has no file yet for startupFailure to write to.
        lastFailure = *error;
        return false;
    }
    std::string error;
    if (!log.openFile(paths.logFile(), &error)) {
        std::cerr << "hoverboard: " << error << "; the run goes on without a log file\n";
    }
    return true;
}

const std::set<std::string>& optionKeys() {
    static const std::set<std::string> keys = [] {
        std::set<std::string> made = {
            "audio.music_volume",          "audio.effects_volume",
            "window.fullscreen",           "window.vsync",
            "accessibility.screen_shake",  "accessibility.reduced_flashing",
            "accessibility.high_contrast", "interface.language"};
        // Each control adds two keys, so "up" gives keys.up and controller.up; with the eight
        // above, the set holds 20.
        for (const char* control : {"up", "down", "left", "right", "p", "back"}) {
            made.insert(std::string("keys.") + control);
            made.insert(std::string("controller.") + control);
        }
        return made;
    }();
    return keys;
}

bool loadSettings(const std::string& contentDir, const std::optional<std::string>& userFile,
                  engine::Settings& settings, engine::Log& log,
                  const std::optional<std::string>& optionsFile, SettingLayers* layers) {
    std::string start = std::string("hoverboard ") + HOVERBOARD_VERSION + " started";
    std::vector<std::string> problems;
    std::string defaults = contentDir + "/settings.toml";
    // A fault in the game's own file (an operation the back control cannot find, say)
    // stops the start, as a fault in a scene file does.
    if (auto error = settings.mergeDefaults(defaults, settingsSchema())) {
        // The closing summary is not reached on this path, so the version is logged here.
        log.note(start + "; the default settings cannot be used");
        startupFailure(log, *error);
        return false;
    }
    std::string used = defaults;
    std::string changed = "none";
    // With an error code, exists() does not throw; a path that cannot be examined counts as absent
    // and is skipped.
    std::error_code missing;
    if (layers != nullptr) {
        // Taken before the other files are merged, or their values would pass for defaults.
        layers->defaults = settings.values();
    }
    if (optionsFile && std::filesystem::exists(*optionsFile, missing)) {
        // Only what the options screen changes is taken from the game's own file.
        engine::Settings own;
        if (auto error = own.mergeFile(*optionsFile, &settingsSchema(), &problems)) {
            problems.push_back(*error + " (the whole file is left out)");
        } else {
            for (const auto& [key, value] : own.values()) {
                // A key can fit the schema and still be dropped here: audio.channels is no options
                // key.
                if (optionKeys().count(key) != 0) {
                    settings.set(key, value);
                    if (layers != nullptr) {
                        layers->own[key] = value;
                    }
                }
            }
            used += ", " + *optionsFile;
        }
    }
    if (userFile && std::filesystem::exists(*userFile, missing)) {
        // A copy, taken after the options file, so that the summary lists only what the player's
        // file changed.
        auto before = settings.values();
        // The player's own settings: a broken file is reported and left out, never fatal.
        engine::Settings user;
        if (auto error = user.mergeFile(*userFile, &settingsSchema(), &problems)) {
            problems.push_back(*error + " (the whole file is left out)");
        } else {
            for (const auto& [key, value] : user.values()) {
                settings.set(key, value);
                if (layers != nullptr) {
                    // Marked even when the value equals the one beneath, so a key can be fixed
                    // without showing among the changes.
                    layers->fixed.insert(key);
                }
            }
            used += " and " + *userFile;
            changed = changedValues(before, settings.values());
        }
    }
    log.note(start + "; settings from " + used + "; changed by the player: " + changed);
    for (const std::string& problem : problems) {
        log.write("Settings: " + problem);
    }
    return true;
}

} // namespace app
