#pragma once
// The desktop a drawn test opens: SDL's offscreen video and dummy audio, a 640×360
// window without vsync on the game's content, and a pixel cache of the test's own.
#include "support/World.hpp"

#include "engine/desktop/Desktop.hpp"

#include <cstdlib>
#include <string>

namespace support {

inline engine::desktop::DesktopOptions offscreenDesktopOptions(const std::string& pixelCache) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::desktop::DesktopOptions options;
    options.contentDir = contentDir();
    options.window.width = 640;
    options.window.height = 360;
    options.window.vsync = false;
    options.pixelCacheFolder = pixelCache;
    return options;
}

} // namespace support
