#pragma once
// Files the program writes for the player (dumps, screenshots): opened for writing never
// through a symbolic link planted at their name, and created with the given permissions.
#include <cstdio>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace engine {

// A stdio stream on `path`, truncated, or null with errno set (ELOOP for a link).
std::FILE* openWrittenFile(const std::string& path, mode_t permissions = 0644);

// Writes `bytes` as the whole of `path`; false when it cannot.
bool writeWholeFile(const std::string& path, std::string_view bytes, mode_t permissions = 0644);

} // namespace engine
