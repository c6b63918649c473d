/*
 * Rewrites only the root start tag, by scanning text rather than parsing XML. svgSizedTo cuts out
 * the tag's attributes, withoutAttributes copies those to keep, and the new size is appended
 * before the rest of the document follows unchanged. Whenever the scan meets something it cannot
 * read, the input comes back as it was.
 */
#include "engine/SvgSizing.hpp"

#include <array>
#include <cctype>

namespace engine {
namespace {

bool isNameCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_' || c == ':' ||
           c == '.';
}

// The start tag without the attributes named in `dropped`; false when it cannot be read.
bool withoutAttributes(std::string_view tag, const std::array<std::string_view, 3>& dropped,
                       bool& hasViewBox, std::string& kept) {
    std::size_t at = 0;
    while (at < tag.size()) {
        if (std::isspace(static_cast<unsigned char>(tag[at])) != 0) {
            ++at;
            continue;
        }
        std::size_t nameEnd = at;
        while (nameEnd < tag.size() && isNameCharacter(tag[nameEnd])) {
            ++nameEnd;
        }
        std::size_t equals = nameEnd;
        while (equals < tag.size() && std::isspace(static_cast<unsigned char>(tag[equals])) != 0) {
            ++equals;
        }
        // An empty name means a stray character, and a name without '=' is not well-formed XML;
        // both give up the whole tag.
        if (nameEnd == at || equals >= tag.size() || tag[equals] != '=') {
            return false;
        }
        std::size_t open = equals + 1;
        while (open < tag.size() && std::isspace(static_cast<unsigned char>(tag[open])) != 0) {
            ++open;
        }
        if (open >= tag.size() || (tag[open] != '"' && tag[open] != '\'')) {
            return false;
        }
        // Only the quote that opened the value closes it, so the other kind may appear inside.
        std::size_t close = tag.find(tag[open], open + 1);
        if (close == std::string_view::npos) {
            return false;
        }
        std::string_view name = tag.substr(at, nameEnd - at);
        hasViewBox = hasViewBox || name == "viewBox";
        bool drop = false;
        for (std::string_view unwanted : dropped) {
            drop = drop || name == unwanted;
        }
        // The leading space lets the result follow "<svg" directly.
        if (!drop) {
            kept += ' ';
            kept += tag.substr(at, close + 1 - at);
        }
        at = close + 1;
    }
    return true;
}

} // namespace

std::string svgSizedTo(std::string_view svg, int width, int height) {
    std::size_t start = svg.find("<svg");
    // A bare "<svg>" stops here too; it has no view box to stretch.
    if (start == std::string_view::npos || start + 4 >= svg.size() ||
        std::isspace(static_cast<unsigned char>(svg[start + 4])) == 0) {
        return std::string(svg);
    }
    std::size_t end = svg.find('>', start);
    if (end == std::string_view::npos) {
        return std::string(svg);
    }
    // The whitespace required after "<svg" keeps end - 1 inside the tag.
    bool selfClosing = svg[end - 1] == '/';
    std::string_view attributes = svg.substr(start + 4, end - (start + 4) - (selfClosing ? 1 : 0));
    bool hasViewBox = false;
    std::string kept;
    // For 64 by 32, `<svg width="9" viewBox="0 0 9 9"/>` leaves ` viewBox="0 0 9 9"` in kept, and
    // width, height and preserveAspectRatio are written anew after it.
    if (!withoutAttributes(attributes, {"width", "height", "preserveAspectRatio"}, hasViewBox,
                           kept) ||
        !hasViewBox) {
        return std::string(svg);
    }
    std::string sized(svg.substr(0, start));
    sized += "<svg" + kept + " width=\"" + std::to_string(width) + "\" height=\"" +
             std::to_string(height) + "\" preserveAspectRatio=\"none\"";
    sized += selfClosing ? "/>" : ">";
    sized += svg.substr(end + 1);
    return sized;
}

} // namespace engine
