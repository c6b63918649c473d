#pragma once
// An SVG's root element rewritten to be exactly `width` by `height` pixels, its view box
// stretched to fill them. The rasteriser keeps a file's own shape and would leave a strip
// of the requested size empty (and a sprite that fills its box less than opaque); a
// sprite is drawn stretched to its box anyway, so it is rasterised stretched. A file with
// no view box is handed back as it is.
#include <string>
#include <string_view>

namespace engine {

std::string svgSizedTo(std::string_view svg, int width, int height);

} // namespace engine
