#pragma once
// Finds a font file on this system through fontconfig.
#include <optional>
#include <string>

namespace engine::desktop {

class FontLocator {
  public:
    // The file of the best match for a fontconfig pattern such as "DejaVu Sans:bold";
    // none when fontconfig knows no font at all.
    static std::optional<std::string> find(const std::string& pattern);
};

} // namespace engine::desktop
