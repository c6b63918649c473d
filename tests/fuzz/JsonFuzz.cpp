// The JSON reader: any bytes give a value or a JsonError, and a value read writes out as
// text that reads back the same.
#include "FuzzInput.hpp"
#include "engine/Json.hpp"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const engine::Json value = engine::Json::parse(fuzzText(data, size));
        const std::string written = value.dump();
        if (engine::Json::parse(written).dump() != written) {
            std::abort(); // the writer and the reader disagree
        }
    } catch (const engine::JsonError&) {
    }
    return 0;
}
