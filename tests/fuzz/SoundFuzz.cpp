// Sound definitions: any text is read or refused with a SoundError, and what is read can
// be rendered (here at a low rate, to keep each run short).
#include "FuzzInput.hpp"
#include "engine/sound/SoundError.hpp"
#include "engine/sound/SoundParser.hpp"
#include "engine/sound/Synthesiser.hpp"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const engine::sound::SoundDefinition definition =
            engine::sound::SoundParser::parse(fuzzText(data, size), "fuzz", "fuzz.sound");
        engine::sound::Synthesiser::render(definition, 400);
    } catch (const engine::sound::SoundError&) {
    }
    return 0;
}
