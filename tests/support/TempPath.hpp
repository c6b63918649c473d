#pragma once
#include <string>

namespace support {

// A path in the test temp folder that no other test program running at the same time
// uses: the process id is part of the name.
std::string tempPath(const std::string& name);

} // namespace support
