#pragma once
// The verbs of scenario scripts, one row each: the words a verb takes and of what kind,
// the check made once when the script is read, and the step it runs. A new verb is a row
// in ScenarioVerbs.cpp.
#include "engine/Scenario.hpp"

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What a word after the verb must be. The kinds that are numbers leave their value in the
// command's numbers, in the order of the words.
enum class WordKind {
    any,        // a name, a file, a word of text
    frameCount, // 0 to mostScriptFrames
    seconds,    // 0 to a day, kept as the frame count it rounds to
    scene,      // a scene number, 0 or more
    whole,      // any 32-bit whole number
    key,        // a game key: Up, Down, Left, Right or P
    times,      // how often a repeat runs its lines: 1 to mostScriptCommands
    choice,     // one of the words the argument lists
};

struct Argument {
    WordKind kind;
    std::string_view choices = {}; // for a choice: the words it takes, as "on|off"
};

// A script while it is read: its commands so far, and the repeats not yet ended with
// what their lines run once through, so that the whole run can be bounded before it starts.
struct ScriptReading {
    struct OpenRepeat {
        std::size_t index; // of the repeat command
        std::int64_t runsOnce;
    };
    std::string file;
    std::vector<ScenarioCommand> commands;
    std::vector<OpenRepeat> open;
    std::int64_t runsOutside = 0; // the commands run outside every repeat

    // Reads one line, its comment taken off, into a command; throws ScenarioError, with
    // the file and line, for an unknown verb or a word that is not what the verb takes.
    void readLine(int line, const std::string& text);
    // Throws for a repeat left without its end.
    void finish() const;
    // Counts `count` more commands run where the script is now; throws, naming `line`,
    // when the whole script would run more than mostScriptCommands.
    void countRun(std::int64_t count, int line);
};

// One line while it is read: the command made of it, which a verb's check completes.
struct LineReading {
    ScriptReading& script;
    ScenarioCommand& command;
    const std::string& text; // the line without its comment
    [[noreturn]] void fail(const std::string& message) const;
};

enum class Outcome { carryOn, expectationFailed };

// A script while it runs.
struct ScriptRun {
    Engine& engine;
    ScriptedServices& services;
    const Scenario::Hooks& hooks;
    const std::string& file;
    std::size_t next = 0;                 // the command to run after this one
    std::vector<std::int64_t> lapsLeft{}; // of each repeat running, the innermost last
    std::ostream* report = nullptr;       // where a failed expect is told; stderr when null
    std::string done = {}; // what the commands did that the frame and scene do not say

    [[noreturn]] void fail(const ScenarioCommand& command, const std::string& message) const;
    // Prints what an expect wanted and what it found.
    Outcome mismatch(const ScenarioCommand& command, const std::string& what,
                     const std::string& expected, const std::string& found) const;
};

struct Verb {
    std::string_view name = {};
    // The words after the verb; when it takes more (up to mostWords), they are of the
    // last argument's kind.
    std::vector<Argument> arguments = {};
    int mostWords = 0; // 0: exactly as many as the arguments
    // The error for a word that is not of its kind, or for a verb with forms a first word
    // that names none of them; "{}" stands for the word.
    std::string fault = {};
    void (*check)(LineReading& line) = nullptr; // what the kinds cannot say
    Outcome (*run)(ScriptRun& run, const ScenarioCommand& command) = nullptr;
    // A verb whose first word chooses among forms (expect label, ads rewarded): each form
    // is a row of its own, for the words after that first one.
    const std::vector<Verb>* forms = nullptr;
};

const Verb* findVerb(std::string_view name);

// The row that reads and runs a command: its verb's, or the form its first word names.
const Verb& rowOf(const ScenarioCommand& command);

} // namespace engine
