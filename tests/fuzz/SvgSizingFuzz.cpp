// The sizing of a sprite's SVG before it is rasterised: any bytes and any size give a
// text, never a crash; a text with no root to size comes back as it was.
#include "FuzzInput.hpp"
#include "engine/SvgSizing.hpp"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) {
        return 0;
    }
    // The first four bytes are the size asked for, as the sprite cache asks (8 to 4096).
    const int width = 8 + ((data[0] << 8 | data[1]) % 4089);
    const int height = 8 + ((data[2] << 8 | data[3]) % 4089);
    const std::string_view svg = fuzzText(data + 4, size - 4);
    const std::string sized = engine::svgSizedTo(svg, width, height);
    if (svg.find("<svg") == std::string_view::npos && sized != svg) {
        std::abort();
    }
    // What is added is the root's size and view box, a few dozen bytes.
    if (sized.size() > svg.size() + 256) {
        std::abort();
    }
    return 0;
}
