/*
 * Filters a name in one pass: decode validates one UTF-8 character at a time, shown refuses
 * unwanted code points, and cleanedPlayerName copies the bytes of what passes while counting
 * characters against the limit.
 */
#include "boards/server/PlayerName.hpp"

#include <cstdint>

namespace boards {

namespace {

// Reads one UTF-8 character at `at`; returns its length, or 0 when the bytes there are
// not a valid, shortest encoding.
std::size_t decode(const std::string& text, std::size_t at, char32_t& code) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = lead < 0x80         ? 1
                         : lead >> 5 == 0x6  ? 2
                         : lead >> 4 == 0xe  ? 3
                         : lead >> 3 == 0x1e ? 4
                                             : 0;
    if (length == 0 || at + length > text.size()) {
        return 0;
    }
    // The shift leaves the lead byte's payload bits. For 0xC3 0xA9 the length is 2, 0xC3 & 0x1f is
    // 3, and the loop makes 3 << 6 | 0x29 = 0xE9.
    code = length == 1 ? lead : lead & (0x7f >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xc0) != 0x80) {
            return 0;
        }
        code = (code << 6) | (next & 0x3f);
    }
    // Indexed by length: 0xC0 0x80 decodes to 0, below the 0x80 that two bytes must reach, so it
    // is refused.
    static constexpr char32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < shortest[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) {
        return 0;
    }
    return length;
}

bool shown(char32_t code) {
    const bool control = code < 0x20 || (code >= 0x7f && code <= 0x9f);
    const bool direction = (code >= 0x202a && code <= 0x202e) || (code >= 0x2066 && code <= 0x2069);
    const bool invisible = code == 0x200b || code == 0xfeff;
    return !control && !direction && !invisible;
}

} // namespace

std::optional<std::string> cleanedPlayerName(const std::string& name) {
    std::string clean;
    std::size_t characters = 0;
    for (std::size_t at = 0; at < name.size();) {
        char32_t code = 0;
        const std::size_t length = decode(name, at, code);
        if (length == 0) {
            ++at; // a stray byte: dropped
            continue;
        }
        // A space at the start or after a kept space is skipped, so runs shrink to one and the
        // skipped ones do not count towards the limit.
        if (shown(code) && !(code == ' ' && (clean.empty() || clean.back() == ' '))) {
            if (characters == longestPlayerName) {
                break;
            }
            clean.append(name, at, length);
            ++characters;
        }
        at += length;
    }
    // The cut can fall right after a space, so the end is trimmed last.
    while (!clean.empty() && clean.back() == ' ') {
        clean.pop_back();
    }
    if (clean.empty()) {
        return std::nullopt;
    }
    return clean;
}

} // namespace boards
