/*
 * Changes settings while the game runs and keeps the changed ones in a TOML file. Both change and
 * reset update the maps of defaults and own values first, then hand over to apply, which stores
 * the values in the settings, writes the file and calls the listeners, in that order. The file is
 * made from own_ alone, so a key erased there disappears from it at the next write. Capturing a
 * key is separate: waitForInput names a control, offer fills it and takeCaptured collects the
 * result once.
 */
#include "engine/Preferences.hpp"

#include "engine/Settings.hpp"
#include "engine/SettingsList.hpp"
#include "engine/SettingsSchema.hpp"
#include "engine/WrittenFile.hpp"

#include <cstdio>
#include <filesystem>

namespace engine {
namespace {

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string tomlValue(const std::string& value, SettingType type) {
    switch (type) {
    case SettingType::Flag:
    case SettingType::WholeNumber:
    case SettingType::Number:
        return value;
    case SettingType::Text:
        return quoted(value);
    case SettingType::TextList:
    case SettingType::WholeNumberList: {
        std::string out = "[";
        for (const std::string& item : settingsList(value)) {
            // The opening bracket is already in `out`, so a size above 1 means an item came
            // before: W and Up become ["W", "Up"].
            out += out.size() > 1 ? ", " : "";
            out += type == SettingType::TextList ? quoted(item) : item;
        }
        return out + "]";
    }
    }
    return quoted(value);
}

} // namespace

std::string preferencesFileText(const std::map<std::string, std::string>& values,
                                const SettingsSchema& schema) {
    std::string text =
        "# Written by the game from its options screen; your own settings.toml wins\n"
        "# over anything here.\n";
    std::string section;
    for (const auto& [key, value] : values) {
        const SettingRule* rule = schema.find(key);
        std::size_t dot = key.find('.');
        if (rule == nullptr || dot == std::string::npos) {
            continue; // not a setting the game knows: never written back
        }
        std::string keySection = key.substr(0, dot);
        // The map is sorted, so keys of one section stand together and its header is written once;
        // TOML does not allow a table to be defined twice.
        if (keySection != section) {
            section = keySection;
            text += "\n[" + section + "]\n";
        }
        text += key.substr(dot + 1) + " = " + tomlValue(value, rule->type) + "\n";
    }
    return text;
}

// Replaces all that was kept before, but neither applies `own` to the settings nor writes the
// file. The schema is held by address, so it must outlive this object's writes.
void Preferences::keepIn(std::string path, const SettingsSchema& schema,
                         std::map<std::string, std::string> defaults,
                         std::map<std::string, std::string> own, std::set<std::string> fixed,
                         std::string fixedBy) {
    path_ = std::move(path);
    schema_ = &schema;
    defaults_ = std::move(defaults);
    own_ = std::move(own);
    fixed_ = std::move(fixed);
    fixedBy_ = std::move(fixedBy);
}

std::string Preferences::value(const std::string& key) const {
    return settings_.get(key);
}

bool Preferences::flag(const std::string& key, bool fallback) const {
    return settings_.getBool(key, fallback);
}

double Preferences::number(const std::string& key, double fallback) const {
    return settings_.getNumber(key, fallback);
}

std::string Preferences::defaultValue(const std::string& key) const {
    auto found = defaults_.find(key);
    // A key with no recorded default has not been changed here, so its current value stands in.
    return found != defaults_.end() ? found->second : settings_.get(key);
}

bool Preferences::change(const std::string& key, const std::string& value) {
    return change(std::map<std::string, std::string>{{key, value}});
}

bool Preferences::change(const std::map<std::string, std::string>& values) {
    // All keys are checked before any is touched, so one fixed key refuses the whole change and no
    // half of it is applied.
    for (const auto& [key, value] : values) {
        if (fixed(key)) {
            return false;
        }
    }
    for (const auto& [key, value] : values) {
        // Recorded at the first change only, before apply overwrites the setting: going from 0.8
        // to 0.5 and then 0.3 keeps 0.8 as the default.
        if (defaults_.count(key) == 0) {
            defaults_[key] = settings_.get(key);
        }
        own_[key] = value;
    }
    apply(values);
    return true;
}

// Fixed keys are skipped, not refused as in change. The file is written and the listeners called
// even when no key is left.
void Preferences::reset(const std::vector<std::string>& keys) {
    std::map<std::string, std::string> values;
    for (const std::string& key : keys) {
        if (!fixed(key)) {
            values[key] = defaultValue(key);
            own_.erase(key);
        }
    }
    apply(values);
}

void Preferences::apply(const std::map<std::string, std::string>& values) {
    std::vector<std::string> changed;
    for (const auto& [key, value] : values) {
        // A key without an entry is stored even if get already returns the same value, so that it
        // is present afterwards.
        if (settings_.get(key) != value || settings_.values().count(key) == 0) {
            settings_.set(key, value);
        }
        changed.push_back(key);
    }
    write();
    // Called after the write, so a listener that reads writeError sees how this change went. The
    // list is walked in place, so a listener must not call listen.
    for (auto& listener : listeners_) {
        listener(changed);
    }
}

void Preferences::write() {
    if (path_.empty() || schema_ == nullptr) {
        return;
    }
    std::error_code error;
    // The error is not looked at here: if the folder is missing, the write below fails and reports
    // it.
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), error);
    // Written beside and renamed over, so a crash mid-write never leaves half a file.
    std::string partial = path_ + ".partial";
    if (!writeWholeFile(partial, preferencesFileText(own_, *schema_))) {
        writeError_ = "cannot write " + partial;
        return;
    }
    std::filesystem::rename(partial, path_, error);
    if (error) {
        writeError_ = "cannot replace " + path_ + ": " + error.message();
        return;
    }
    writeError_.reset();
}

void Preferences::listen(std::function<void(const std::vector<std::string>&)> listener) {
    listeners_.push_back(std::move(listener));
}

void Preferences::waitForInput(std::string control, InputKind kind) {
    waiting_ = std::move(control);
    waitingKind_ = kind;
}

void Preferences::offer(InputKind kind, std::string name) {
    if (!waitingFor(kind)) {
        return;
    }
    // The control's name is copied before waiting_ is cleared, so one wait takes one input and
    // later ones are ignored.
    captured_ = CapturedInput{*waiting_, kind, std::move(name)};
    waiting_.reset();
}

std::optional<CapturedInput> Preferences::takeCaptured() {
    std::optional<CapturedInput> taken = std::move(captured_);
    // Moving from an optional leaves it holding a moved-from value; without the reset the next
    // call would return that as a capture.
    captured_.reset();
    return taken;
}

} // namespace engine
