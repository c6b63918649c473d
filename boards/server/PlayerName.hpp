#pragma once
#include <optional>
#include <string>

namespace boards {

inline constexpr std::size_t longestPlayerName = 24; // characters, not bytes

// The name as the boards show it: valid UTF-8 only, without control characters or
// direction overrides, trimmed and cut to `longestPlayerName`. Nothing when nothing is
// left.
std::optional<std::string> cleanedPlayerName(const std::string& name);

} // namespace boards
