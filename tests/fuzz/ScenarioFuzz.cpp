// The scenario parser: any script is parsed or refused with a ScenarioError, and every
// command it keeps carries the numbers its verb needs.
#include "FuzzInput.hpp"
#include "engine/Scenario.hpp"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const engine::Scenario scenario =
            engine::Scenario::parse(std::string(fuzzText(data, size)), "fuzz.scn");
        for (const engine::ScenarioCommand& command : scenario.commands()) {
            const bool counted = command.verb == "frames" || command.verb == "seconds" ||
                                 command.verb == "load";
            if (counted && (command.numbers.size() != 1 || command.numbers[0] < 0 ||
                            command.numbers[0] > engine::mostScriptFrames + 1)) {
                std::abort();
            }
        }
    } catch (const engine::ScenarioError&) {
    }
    return 0;
}
