#pragma once
// UTF-8 as the files and answers the program reads must hold it, and the cleaning of text
// from outside before it is shown or written again.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The length of the well-formed UTF-8 sequence that starts at `at` (1 to 4), or 0 when the
// bytes there are not one (a stray continuation, an overlong form, a surrogate, a cut end).
std::size_t utf8SequenceLength(std::string_view text, std::size_t at);

bool isValidUtf8(std::string_view text);

// `text` with each byte that is not part of a well-formed sequence replaced by U+FFFD.
std::string cleanUtf8(std::string_view text);

} // namespace engine
