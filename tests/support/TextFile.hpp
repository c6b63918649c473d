#pragma once
#include <filesystem>
#include <string>

namespace support {

// The whole of a file, byte for byte; empty when it cannot be read (what that means is
// for the test's own expectations to say).
std::string readTextFile(const std::filesystem::path& path);

} // namespace support
