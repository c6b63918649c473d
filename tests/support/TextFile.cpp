/*
 * Reads a file through its stream buffer in binary mode, so line endings stay unchanged.
 */
#include "support/TextFile.hpp"

#include <fstream>
#include <sstream>

namespace support {

std::string readTextFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace support
