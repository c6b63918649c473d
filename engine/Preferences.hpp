#pragma once
// The choices a player makes inside the game (volumes, window, accessibility, language,
// keys): applied at once and kept in a file of the game's own in the config folder. The
// player's hand-written settings file is never written and keeps winning: a key it sets
// cannot be changed here, and the options screen says where it is set.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {

class Settings;
class SettingsSchema;

// Which kind of input the player used last, for the key hints.
enum class InputKind { Keyboard, Controller };

// A key or controller button pressed while a control waits for one.
struct CapturedInput {
    std::string control; // the control's settings name: "up", "back", ...
    InputKind kind;
    std::string name; // SDL's name of the key or button
};

class Preferences {
  public:
    // Changes live in `settings` only; nothing is written until `keepIn` names a file.
    explicit Preferences(Settings& settings) : settings_(settings) {}

    // The values before the game's own file (`defaults`), those that file held (`own`),
    // the keys the player's file sets (`fixed`, named `fixedBy` on screen) and the file
    // the choices go to, written in the schema's types.
    void keepIn(std::string path, const SettingsSchema& schema,
                std::map<std::string, std::string> defaults, std::map<std::string, std::string> own,
                std::set<std::string> fixed, std::string fixedBy);

    std::string value(const std::string& key) const;
    bool flag(const std::string& key, bool fallback) const;
    double number(const std::string& key, double fallback) const;
    bool fixed(const std::string& key) const { return fixed_.count(key) != 0; }
    const std::string& fixedBy() const { return fixedBy_; }

    // Sets a value, writes the file and tells the listeners. False (and nothing changes)
    // when the player's own file sets the key.
    bool change(const std::string& key, const std::string& value);
    // Several keys at once, as one change (a key moved from one control to another).
    bool change(const std::map<std::string, std::string>& values);
    // Back to the value before the game's file, and out of it (when not fixed).
    void reset(const std::vector<std::string>& keys);
    // The default a key had before any choice.
    std::string defaultValue(const std::string& key) const;

    // Called with the keys that changed, after each change.
    void listen(std::function<void(const std::vector<std::string>&)> listener);
    // The reason the last write failed, or nothing when it worked.
    const std::optional<std::string>& writeError() const { return writeError_; }

    // A control waiting for its key (or controller button): the next one of that kind
    // goes to it, not to the game.
    void waitForInput(std::string control, InputKind kind);
    void stopWaiting() { waiting_.reset(); }
    const std::optional<std::string>& waitingControl() const { return waiting_; }
    bool waitingFor(InputKind kind) const { return waiting_ && waitingKind_ == kind; }
    void offer(InputKind kind, std::string name);
    std::optional<CapturedInput> takeCaptured();

    void noteInput(InputKind kind) { lastInput_ = kind; }
    InputKind lastInput() const { return lastInput_; }

  private:
    void apply(const std::map<std::string, std::string>& values);
    void write();

    Settings& settings_;
    const SettingsSchema* schema_ = nullptr;
    std::string path_;
    std::map<std::string, std::string> defaults_;
    std::map<std::string, std::string> own_;
    std::set<std::string> fixed_;
    std::string fixedBy_ = "settings.toml";
    std::vector<std::function<void(const std::vector<std::string>&)>> listeners_;
    std::optional<std::string> writeError_;
    std::optional<std::string> waiting_;
    InputKind waitingKind_ = InputKind::Keyboard;
    std::optional<CapturedInput> captured_;
    InputKind lastInput_ = InputKind::Keyboard;
};

// The file text of `values` ("section.key" flat), in the types the schema gives them.
std::string preferencesFileText(const std::map<std::string, std::string>& values,
                                const SettingsSchema& schema);

} // namespace engine
