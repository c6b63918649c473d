#pragma once
// The entry point every fuzz harness defines: libFuzzer calls it, and so does the replay
// driver that runs the kept corpus through a plain build.
#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

inline std::string_view fuzzText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}
