/*
 * Turns a script's text into a checked list of commands and steps through that list against an
 * engine. Lines pass one at a time through a single ScriptReading, which gathers the commands and
 * tracks open repeats until finish accepts the whole; the list then moves into the Scenario. load
 * guards what may be read before it hands the text to parse. run keeps its position and lap counts
 * in a ScriptRun of its own, so the same Scenario can be run again.
 */
#include "engine/Scenario.hpp"

#include "engine/ScenarioVerbs.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

constexpr std::size_t mostScriptBytes = 16 * 1024 * 1024;

} // namespace

Scenario Scenario::parse(const std::string& text, const std::string& fileName) {
    ScriptReading script{fileName, {}, {}};
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::string content = line;
        // A comment starts at a '#' that begins a word.
        for (std::size_t i = 0; i < content.size(); ++i) {
            // "frames 5 # wait" is cut to "frames 5 ", while "click Door#2" keeps its '#', which
            // stands inside a word.
            if (content[i] == '#' && (i == 0 || content[i - 1] == ' ' || content[i - 1] == '\t')) {
                content = content.substr(0, i);
                break;
            }
        }
        script.readLine(number, content);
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
    // Asking for one byte over the limit tells a script of exactly 16 MB, which passes, from a
    // longer one; gcount then trims the buffer to what arrived.
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > mostScriptBytes) {
        throw ScenarioError(path, 0,
                            "the script is longer than " +
                                std::to_string(mostScriptBytes / (1024 * 1024)) + " MB");
    }
    return parse(text, path);
}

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
        // Set before the step runs, because the end of a repeat overwrites it to jump back.
        running.next = index + 1;
        if (rowOf(command).run(running, command) == Outcome::expectationFailed) {
            return 1;
        }
    }
    return 0;
}

} // namespace engine
