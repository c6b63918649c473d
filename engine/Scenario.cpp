/*
 * Reads scripts of commands and runs them against an engine, either whole or line by line in a
 * conversation. load() and parse() build the command list that run() later executes; converse()
 * reads, checks and runs each line as it comes and answers it with one line. Both execute a
 * command through its row from rowOf(), and ScriptRun::next decides which command follows. Script
 * faults travel as ScenarioError: the whole-script path throws them to the caller, while
 * converse() turns them into "error" answers and a status of 2.
 */
#include "engine/Scenario.hpp"

#include "engine/Engine.hpp"
#include "engine/ScenarioVerbs.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <istream>
#include <ostream>
#include <sstream>

namespace engine {

namespace {

constexpr std::size_t mostScriptBytes = 16 * 1024 * 1024;
// No command comes near this; a longer line is answered as an error, not kept.
constexpr std::size_t mostLineBytes = 64 * 1024;

// A line without its comment: one starts at a '#' that begins a word.
std::string withoutComment(const std::string& line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        // "a #b" becomes "a ", with its space left on, while "a#b" stays whole because the '#' is
        // inside a word.
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
            return line.substr(0, i);
        }
    }
    return line;
}

// The next line of `in`, at most mostLineBytes of it (the rest is skipped); false at the end.
bool readBoundedLine(std::istream& in, std::string& line, bool& tooLong) {
    line.clear();
    tooLong = false;
    int next = in.get();
    // Only an end before the first character counts as the end of input, so an empty line and a
    // last line without a line break are still returned.
    if (next == std::char_traits<char>::eof()) {
        return false;
    }
    while (next != std::char_traits<char>::eof() && next != '\n') {
        // The rest of a long line is read but not stored, so the next call begins at the next line
        // and not in the middle of this one.
        if (line.size() < mostLineBytes) {
            line.push_back(static_cast<char>(next));
        } else {
            tooLong = true;
        }
        next = in.get();
    }
    // Drops the carriage return of a line that ended in CR LF.
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return true;
}

// One line of an answer: what is told may hold line breaks of its own.
std::string oneLine(std::string text) {
    // Trailing breaks go first so that they do not turn into spaces: "a\nb\n" gives "a b".
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) {
        text.pop_back();
    }
    for (char& c : text) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    return text;
}

} // namespace

Scenario Scenario::parse(const std::string& text, const std::string& fileName) {
    ScriptReading script{fileName, {}, {}};
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines count too, so the numbers agree with the lines of the file.
        ++number;
        script.readLine(number, withoutComment(line));
    }
    script.finish();
    Scenario scenario;
    scenario.file_ = fileName;
    scenario.commands_ = std::move(script.commands);
    return scenario;
}

Scenario Scenario::load(const std::string& path) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        throw ScenarioError(path, 0, "the script is a folder, not a file");
    }
    const auto type = std::filesystem::status(path, error).type();
    if (type == std::filesystem::file_type::character ||
        type == std::filesystem::file_type::block) {
        throw ScenarioError(path, 0, "the script is a device, not a file");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw ScenarioError(path, 0, "cannot read the script");
    }
    // A pipe may be endless: read no more than any script needs.
    std::string text(mostScriptBytes + 1, '\0');
    // One byte more than the bound is asked for: a script of exactly 16 MB passes, and a longer
    // one is known by that extra byte without reading on. A shorter script ends the read early,
    // which is no fault; gcount() tells how much came.
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > mostScriptBytes) {
        throw ScenarioError(path, 0,
                            "the script is longer than " +
                                std::to_string(mostScriptBytes / (1024 * 1024)) + " MB");
    }
    return parse(text, path);
}

// Meant to be called before run(), so that a script naming an unknown scene is refused before any
// of its commands has acted. For both "load" and "expect scene" the scene is the first number of
// the command.
void Scenario::checkScenes(const std::function<bool(int)>& sceneExists) const {
    for (const ScenarioCommand& command : commands_) {
        const bool namesScene =
            command.verb == "load" || (command.verb == "expect" && command.words[0] == "scene");
        if (namesScene && !sceneExists(static_cast<int>(command.numbers[0]))) {
            throw ScenarioError(file_, command.line,
                                "there is no scene " + std::to_string(command.numbers[0]));
        }
    }
}

int Scenario::run(Engine& engine, ScriptedServices& services, const Hooks& hooks) const {
    ScriptRun running{engine, services, hooks, file_};
    for (std::size_t index = 0; index < commands_.size(); index = running.next) {
        const ScenarioCommand& command = commands_[index];
        // Set before the command runs, so that the command can replace it to continue elsewhere in
        // the list; otherwise the next in order follows.
        running.next = index + 1;
        // The first failed expectation ends the script with 1, and the commands after it do not
        // run. A ScenarioError is left to the caller.
        if (rowOf(command).run(running, command) == Outcome::expectationFailed) {
            return 1;
        }
    }
    return 0;
}

// `script` lives across lines because a repeat may span several: its first lines are answered
// "queued", and the line that closes it runs them all. The returned status is the worst seen: 0
// when all went well, 1 after a failed expectation, 2 after an error.
int Scenario::converse(std::istream& in, std::ostream& out, Engine& engine,
                       ScriptedServices& services, const Hooks& given,
                       const std::function<bool(int)>& sceneExists,
                       const std::function<std::string()>& dumpText) {
    const std::string file = "-";
    int status = 0;
    std::string pendingDump; // "dump -" puts the state in its line's answer
    Hooks hooks = given;
    // Only the path "-" is caught; other paths go to the caller's hook, and without one the dump
    // reports false.
    hooks.dump = [&](const std::string& path) {
        if (path == "-") {
            pendingDump = dumpText();
            return true;
        }
        return given.dump && given.dump(path);
    };
    ScriptReading script{file, {}, {}};
    std::string line;
    bool tooLong = false;
    for (int number = 1; readBoundedLine(in, line, tooLong); ++number) {
        // What the reading held before this line, so that the handler below can take a bad line
        // back without losing a repeat that is still open.
        const std::size_t before = script.commands.size();
        const auto openBefore = script.open;
        const std::int64_t runsBefore = script.runsOutside;
        pendingDump.clear();
        std::ostringstream told;
        std::string answer;
        bool ran = false;
        try {
            if (tooLong) {
                throw ScenarioError(file, number,
                                    "the line is longer than " + std::to_string(mostLineBytes) +
                                        " bytes");
            }
            script.readLine(number, withoutComment(line));
            // Only the commands this line added are checked; earlier ones passed when their own
            // line came.
            for (std::size_t index = before; index < script.commands.size(); ++index) {
                const ScenarioCommand& command = script.commands[index];
                const bool namesScene = command.verb == "load" ||
                                        (command.verb == "expect" && command.words[0] == "scene");
                if (namesScene && !sceneExists(static_cast<int>(command.numbers[0]))) {
                    throw ScenarioError(file, command.line,
                                        "there is no scene " + std::to_string(command.numbers[0]));
                }
            }
            if (!script.open.empty()) {
                answer = "queued"; // the lines of a repeat run at its end
            } else {
                // Set before the first command runs, so the handler can tell a fault in running
                // from one in reading.
                ran = true;
                ScriptRun running{engine, services, hooks, file};
                running.report = &told;
                answer = "ok";
                // Starts at 0 because the list is emptied after every run: it holds just this
                // line, or the whole repeat it closes.
                for (std::size_t index = 0; index < script.commands.size(); index = running.next) {
                    const ScenarioCommand& command = script.commands[index];
                    running.next = index + 1;
                    if (rowOf(command).run(running, command) == Outcome::expectationFailed) {
                        answer = "fail";
                        // max() keeps an earlier 2 from falling back to 1.
                        status = std::max(status, 1);
                        break;
                    }
                }
                // Cleared after a failure as well, so the commands behind a failed expectation are
                // dropped and do not run with the next line.
                script.commands.clear();
                script.runsOutside = 0;
                if (!running.done.empty()) {
                    told << running.done;
                }
            }
        } catch (const ScenarioError& error) {
            answer = "error";
            told << error.what();
            status = 2;
            if (ran) { // a fault while running ends the lines it ran
                script.commands.clear();
                script.runsOutside = 0;
            } else { // a bad line is left out, as if it had not been sent
                // min() lets resize() only shorten the list, never fill it up with empty commands.
                script.commands.resize(std::min(before, script.commands.size()));
                script.open = openBefore;
                script.runsOutside = runsBefore;
            }
        }
        // Frame and scene are read after the commands ran, so the answer tells where the line left
        // the engine.
        out << answer << " frame " << engine.frameCount() << " scene " << engine.sceneIndex();
        if (!told.str().empty()) {
            out << " " << oneLine(told.str());
        }
        // The dump is not passed through oneLine(), so dumpText() must return a single line to
        // keep to one line per answer.
        if (!pendingDump.empty()) {
            out << " " << pendingDump;
        }
        // Flushed each time, because the other side may wait for this answer before it sends its
        // next line.
        out << "\n" << std::flush;
    }
    // The input ended inside a repeat, so its queued commands never ran. The list is not cleared
    // while a repeat is open, which keeps the index of the innermost one valid for finding its
    // line.
    if (!script.open.empty()) {
        out << "error frame " << engine.frameCount() << " scene " << engine.sceneIndex() << " "
            << file << ":" << script.commands[script.open.back().index].line
            << ": repeat without an end\n"
            << std::flush;
        status = 2;
    }
    return status;
}

} // namespace engine
