#pragma once
// Scenario scripts: one command a line, run frame by frame against a running engine.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

class Engine;
class ScriptedServices;
class Renderer;

class ScenarioError : public std::runtime_error {
  public:
    ScenarioError(const std::string& file, int line, const std::string& message)
        : std::runtime_error(file + ":" + std::to_string(line) + ": " + message), file(file),
          line(line) {}
    std::string file;
    int line;
};

struct ScenarioCommand {
    int line;
    std::string verb;
    std::vector<std::string> words; // the words after the verb
    std::string rest; // everything after the verb (and the label name for expect label)
    // The command's numbers, checked once at parse time against what it takes: the
    // frame count of frames and seconds, the scene of load and expect scene, rig's values,
    // the laps of repeat.
    std::vector<std::int64_t> numbers;
    // For a repeat, the index of its end; for an end, the index of its repeat.
    std::size_t partner = 0;
};

// The longest run one frames or seconds command may ask for: a day of updates.
inline constexpr std::int64_t mostScriptFrames = 24 * 60 * 60 * 60;
// The most commands a script may run, its repeats unrolled: ten million, far more than
// any test needs, and bounded so that nested repeats cannot run for ever.
inline constexpr std::int64_t mostScriptCommands = 10'000'000;

class Scenario {
  public:
    // Parses a script; throws ScenarioError for an unknown command, bad arguments, or a
    // repeat without its end.
    static Scenario parse(const std::string& text, const std::string& fileName);
    static Scenario load(const std::string& path);
    // Throws ScenarioError at the first load or expect scene naming a scene that is not there.
    void checkScenes(const std::function<bool(int)>& sceneExists) const;

    struct Hooks {
        std::function<void()> frame; // advance one frame (and draw, if drawing)
        std::function<bool(const std::string&)> screenshot; // false when there are no pixels
        std::function<bool(const std::string&)> dump;       // false when the file cannot be written
        // A press and release of the keyboard key of that name, through the program's
        // own key handling; false when no key has that name.
        std::function<bool(const std::string&)> key;
        // Only the press (true) or only the release of that key: a game key held through
        // the bindings the player chose, for as many frames as the script runs.
        std::function<bool(const std::string&, bool)> keyChange;
        // The same for a game controller's button (SDL's names: a, b, dpup, start, ...).
        std::function<bool(const std::string&)> button;
        // The window's focus going away (false) or coming back (true).
        std::function<void(bool)> focus;
    };

    // Runs every command. Returns 0 when each expect held, 1 at the first that did not
    // (after printing expected and found). Throws ScenarioError for a fault found while
    // running (a click on an object that does not exist, a screenshot headless).
    int run(Engine& engine, ScriptedServices& services, const Hooks& hooks) const;

    // A conversation with a program that plays: reads commands from `in` as they come and
    // answers each line on `out` at once, one line each (docs/scenarios.md, "Playing from
    // standard input"). A bad line or a failed expect is answered and the session goes on.
    // Returns at the end of `in`: 2 when a line was bad, else 1 when an expect failed,
    // else 0. `dumpText` gives the state for "dump -".
    static int converse(std::istream& in, std::ostream& out, Engine& engine,
                        ScriptedServices& services, const Hooks& hooks,
                        const std::function<bool(int)>& sceneExists,
                        const std::function<std::string()>& dumpText);

    // The commands as written, one a line: the lines of a repeat are here once.
    const std::vector<ScenarioCommand>& commands() const { return commands_; }

  private:
    std::string file_;
    std::vector<ScenarioCommand> commands_;
};

} // namespace engine
