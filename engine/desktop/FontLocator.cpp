/*
 * Asks fontconfig for the font nearest to a pattern and returns the path of its file, or nothing
 * if a step fails.
 */
#include "engine/desktop/FontLocator.hpp"

#include <fontconfig/fontconfig.h>

namespace engine::desktop {

std::optional<std::string> FontLocator::find(const std::string& pattern) {
    if (!FcInit()) {
        return std::nullopt;
    }
    FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (wanted == nullptr) {
        return std::nullopt;
    }
    // Both substitutions must come before the match: they apply the configuration's rules and fill
    // in what the pattern leaves open.
    FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
    FcDefaultSubstitute(wanted);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, wanted, &result);
    FcPatternDestroy(wanted);
    if (match == nullptr) {
        return std::nullopt;
    }
    std::optional<std::string> path;
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr) {
        // Copied now, because `file` points into `match`, which is destroyed next.
        path = reinterpret_cast<const char*>(file);
    }
    FcPatternDestroy(match);
    return path;
}

} // namespace engine::desktop
