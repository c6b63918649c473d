/*
 * Builds file paths in GoogleTest's temp folder without creating anything on disk.
 */
#include "support/TempPath.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

namespace support {

std::string tempPath(const std::string& name) {
    return testing::TempDir() + "hoverboard-" + std::to_string(::getpid()) + "-" + name;
}

} // namespace support
