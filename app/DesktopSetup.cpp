/*
 * Builds the desktop's options from the settings and the content folder, then fills in the two
 * that depend on this run's folders and environment.
 */
#include "app/DesktopSetup.hpp"

#include <cstdlib>
#include <cstring>

namespace app {

engine::desktop::DesktopOptions desktopOptionsFor(const engine::Settings& settings,
                                                  const ProgramOptions& options, const Paths& paths,
                                                  std::vector<std::string>& problems) {
    auto desktop = engine::desktop::DesktopOptions::fromSettings(settings, options.contentDir,
                                                                 paths.config, problems);
    desktop.pixelCacheFolder = paths.spritePixels();
    const char* drawHidden = std::getenv("HOVERBOARD_DRAW_HIDDEN");
    // Just the exact text "1" draws hidden things; unset, "0" or "true" leaves them out.
    desktop.leaveOutHidden = drawHidden == nullptr || std::strcmp(drawHidden, "1") != 0;
    return desktop;
}

} // namespace app
