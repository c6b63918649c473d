// The scenario parser: any script is parsed or refused with a ScenarioError, every command
// it keeps carries the numbers its verb needs, each repeat is paired with its own end,
// and no script it keeps runs more than mostScriptCommands with its repeats unrolled.
#include "FuzzInput.hpp"
#include "engine/Input.hpp"
#include "engine/Scenario.hpp"

#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace {

bool numbersFit(const engine::ScenarioCommand& command) {
    const std::string& verb = command.verb;
    const bool counted = verb == "frames" || verb == "seconds";
    if (counted || verb == "load" || verb == "repeat") {
        const std::int64_t least = verb == "repeat" ? 1 : 0;
        const std::int64_t most = counted            ? engine::mostScriptFrames
                                  : verb == "repeat" ? engine::mostScriptCommands
                                                     : std::numeric_limits<std::int32_t>::max();
        return command.numbers.size() == 1 && command.numbers[0] >= least &&
               command.numbers[0] <= most;
    }
    if (verb == "hold" || verb == "release" || verb == "tap") {
        return engine::keyFromName(command.words[0]).has_value();
    }
    return true;
}

// Walks the script as it would run, each command weighed by the laps of the repeats around
// it; false when a repeat and an end are not each other's or the run goes past the bound.
bool repeatsFit(const std::vector<engine::ScenarioCommand>& commands) {
    std::vector<std::size_t> open;
    std::vector<long double> laps{1}; // the runs of each enclosing level, outermost first
    long double runs = 0;
    for (std::size_t index = 0; index < commands.size(); ++index) {
        const engine::ScenarioCommand& command = commands[index];
        if (command.verb == "repeat") {
            runs += laps.back();
            open.push_back(index);
            laps.push_back(laps.back() * static_cast<long double>(command.numbers[0]));
            continue;
        }
        if (command.verb == "end") {
            if (open.empty() || command.partner != open.back() ||
                commands[open.back()].partner != index) {
                return false;
            }
            open.pop_back();
        }
        runs += laps.back();
        if (command.verb == "end") {
            laps.pop_back();
        }
    }
    return open.empty() && runs <= static_cast<long double>(engine::mostScriptCommands);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const engine::Scenario scenario =
            engine::Scenario::parse(std::string(fuzzText(data, size)), "fuzz.scn");
        for (const engine::ScenarioCommand& command : scenario.commands()) {
            if (!numbersFit(command)) {
                std::abort();
            }
        }
        if (!repeatsFit(scenario.commands())) {
            std::abort();
        }
    } catch (const engine::ScenarioError&) {
    }
    return 0;
}
