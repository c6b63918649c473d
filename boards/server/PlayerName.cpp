/*
 * Cleans a player name in one pass: decode() takes the next UTF-8 character, kindOf() sorts it by
 * ICU's tables, and cleanedPlayerName() keeps, merges or drops it. Bad bytes are no error in
 * themselves; they are left out, and only a result with nothing visible gives no name.
 */
#include "boards/server/PlayerName.hpp"

#include <cstdint>
#include <unicode/uchar.h>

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
    // The mask keeps the lead byte's own bits. For the bytes c3 a9 the length is 2, c3 & 1f is 3,
    // and 3 << 6 | 29 gives e9, the letter é.
    code = length == 1 ? lead : lead & (0x7f >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xc0) != 0x80) {
            return 0;
        }
        code = (code << 6) | (next & 0x3f);
    }
    // Indexed by length: a code below its entry was written with more bytes than it needs, as c0
    // 80 would be for 0.
    static constexpr char32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < shortest[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) {
        return 0;
    }
    return length;
}

enum class Kept { dropped, space, mark, visible };

Kept kindOf(char32_t code) {
    const auto point = static_cast<UChar32>(code);
    // Fillers (U+3164, U+FFA0) are letters by category yet draw nothing: the
    // default-ignorable property is what says so.
    if (u_hasBinaryProperty(point, UCHAR_DEFAULT_IGNORABLE_CODE_POINT)) {
        return Kept::dropped;
    }
    switch (u_charType(point)) {
    // Tab and newline are controls, not space separators, so a tab between two letters vanishes
    // and leaves no space.
    case U_SPACE_SEPARATOR:
        return Kept::space;
    case U_NON_SPACING_MARK:
    case U_ENCLOSING_MARK:
    case U_COMBINING_SPACING_MARK:
        return Kept::mark;
    case U_UPPERCASE_LETTER:
    case U_LOWERCASE_LETTER:
    case U_TITLECASE_LETTER:
    case U_MODIFIER_LETTER:
    case U_OTHER_LETTER:
    case U_DECIMAL_DIGIT_NUMBER:
    case U_LETTER_NUMBER:
    case U_OTHER_NUMBER:
    case U_CONNECTOR_PUNCTUATION:
    case U_DASH_PUNCTUATION:
    case U_START_PUNCTUATION:
    case U_END_PUNCTUATION:
    case U_INITIAL_PUNCTUATION:
    case U_FINAL_PUNCTUATION:
    case U_OTHER_PUNCTUATION:
    case U_MATH_SYMBOL:
    case U_CURRENCY_SYMBOL:
    case U_MODIFIER_SYMBOL:
    case U_OTHER_SYMBOL:
        return Kept::visible;
    default: // controls, format, surrogates, private use, unassigned, line and paragraph
        return Kept::dropped;
    }
}

} // namespace

std::optional<std::string> cleanedPlayerName(const std::string& name) {
    std::string clean;
    std::size_t characters = 0;
    bool visible = false;
    for (std::size_t at = 0; at < name.size();) {
        char32_t code = 0;
        const std::size_t length = decode(name, at, code);
        if (length == 0) {
            ++at; // a stray byte: dropped
            continue;
        }
        const Kept kind = kindOf(code);
        at += length;
        if (kind == Kept::dropped ||
            (kind == Kept::space && (clean.empty() || clean.back() == ' '))) {
            continue;
        }
        // Checked after the skips, so dropped characters and extra spaces do not use up the 24. A
        // combining mark counts by itself: e plus a separate accent takes two.
        if (characters == longestPlayerName) {
            break;
        }
        if (kind == Kept::space) {
            clean += ' '; // every space the same plain one
        } else {
            // The position has already moved past the character, hence at - length.
            clean.append(name, at - length, length);
        }
        visible = visible || kind == Kept::visible;
        ++characters;
    }
    // Runs are merged above, so at most one space is left here, from the end of the name or from
    // the cut.
    while (!clean.empty() && clean.back() == ' ') {
        clean.pop_back();
    }
    if (!visible) {
        return std::nullopt;
    }
    return clean;
}

} // namespace boards
