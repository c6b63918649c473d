// The scenario parser: any script is parsed or refused with a ScenarioError, and every
// command it keeps carries the numbers its verb needs.
#include "FuzzInput.hpp"
#include "engine/Scenario.hpp"

#include <cstdlib>
#include <limits>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const engine::Scenario scenario =
            engine::Scenario::parse(std::string(fuzzText(data, size)), "fuzz.scn");
        for (const engine::ScenarioCommand& command : scenario.commands()) {
            const bool counted = command.verb == "frames" || command.verb == "seconds";
            const std::int64_t most =
                counted ? engine::mostScriptFrames : std::numeric_limits<std::int32_t>::max();
            if ((counted || command.verb == "load") &&
                (command.numbers.size() != 1 || command.numbers[0] < 0 ||
                 command.numbers[0] > most)) {
                std::abort();
            }
        }
    } catch (const engine::ScenarioError&) {
    }
    return 0;
}
