/*
 * Walks UTF-8 text one sequence at a time. utf8SequenceLength judges the bytes at one position,
 * and the other two functions step forward by its answer; on a 0, isValidUtf8 stops while
 * cleanUtf8 replaces one byte and goes on.
 */
#include "engine/Utf8.hpp"

namespace engine {

namespace {
bool continuation(unsigned char c, unsigned char lowest = 0x80, unsigned char highest = 0xBF) {
    return c >= lowest && c <= highest;
}
} // namespace

std::size_t utf8SequenceLength(std::string_view text, std::size_t at) {
    if (at >= text.size()) {
        return 0;
    }
    const auto byte = [&](std::size_t offset) -> unsigned char {
        // Bytes past the end read as 0, which is no continuation, so a sequence cut short is
        // refused without reading outside the text.
        return at + offset < text.size() ? static_cast<unsigned char>(text[at + offset]) : 0;
    };
    const unsigned char first = byte(0);
    if (first < 0x80) {
        return 1;
    }
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII; they reach
    // the final 0.
    if (first >= 0xC2 && first <= 0xDF) {
        return continuation(byte(1)) ? 2 : 0;
    }
    if (first >= 0xE0 && first <= 0xEF) {
        // No overlong forms below U+0800 and no surrogates (U+D800 to U+DFFF).
        const unsigned char lowest = first == 0xE0 ? 0xA0 : 0x80;
        const unsigned char highest = first == 0xED ? 0x9F : 0xBF;
        return continuation(byte(1), lowest, highest) && continuation(byte(2)) ? 3 : 0;
    }
    if (first >= 0xF0 && first <= 0xF4) {
        // No overlong forms below U+10000 and nothing beyond U+10FFFF.
        const unsigned char lowest = first == 0xF0 ? 0x90 : 0x80;
        const unsigned char highest = first == 0xF4 ? 0x8F : 0xBF;
        return continuation(byte(1), lowest, highest) && continuation(byte(2)) &&
                       continuation(byte(3))
                   ? 4
                   : 0;
    }
    return 0;
}

bool isValidUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = utf8SequenceLength(text, at);
        if (length == 0) {
            return false;
        }
        at += length;
    }
    return true;
}

std::string cleanUtf8(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = utf8SequenceLength(text, at);
        if (length == 0) {
            clean += "\xEF\xBF\xBD";
            // Only one byte is skipped, so a good character behind it survives: E2 41 becomes
            // U+FFFD and "A".
            ++at;
        } else {
            clean.append(text.substr(at, length));
            at += length;
        }
    }
    return clean;
}

} // namespace engine
