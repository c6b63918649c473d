#pragma once
#include <optional>
#include <string>

namespace boards {

inline constexpr std::size_t longestPlayerName = 24; // characters, not bytes

// The name as the boards show it: valid UTF-8 only; without control, format (direction
// marks and overrides, joiners, tags), private-use, unassigned or default-ignorable
// characters (fillers); every run of spaces one space; trimmed and cut to
// `longestPlayerName`. Nothing unless a visible letter, digit, punctuation or symbol is
// left: spaces and marks alone are no name. The classes are Unicode's general
// categories and properties, from ICU.
std::optional<std::string> cleanedPlayerName(const std::string& name);

} // namespace boards
