#pragma once
// Settings as flat "section.key" texts: the defaults from content/settings.toml with the
// user's file over them. Read against a schema, a value that is not known or does not fit
// is left out (so the key keeps its default) and described in `problems` as
// "file:line:column: ...".
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class SettingsSchema;

class Settings {
  public:
    // Reads a TOML file over the current values. Returns an error text naming the file
    // and line when it cannot be read or parsed (the values are then left as they were).
    std::optional<std::string> mergeFile(const std::string& path,
                                         const SettingsSchema* schema = nullptr,
                                         std::vector<std::string>* problems = nullptr);
    // Reads the game's own settings file: part of the game, it must fit the schema whole.
    // Returns the first value that does not ("file:line:column: ...") as an error, and
    // then, as for a file that cannot be parsed, leaves the values as they were.
    std::optional<std::string> mergeDefaults(const std::string& path, const SettingsSchema& schema);
    std::optional<std::string> mergeText(const std::string& text, const std::string& sourceName,
                                         const SettingsSchema* schema = nullptr,
                                         std::vector<std::string>* problems = nullptr);

    std::string get(const std::string& key, const std::string& fallback = "") const;
    double getNumber(const std::string& key, double fallback) const;
    bool getBool(const std::string& key, bool fallback) const;
    void set(const std::string& key, std::string value) { values_[key] = std::move(value); }
    const std::map<std::string, std::string>& values() const { return values_; }

  private:
    std::map<std::string, std::string> values_;
};

} // namespace engine
