#pragma once
// The picture the desktop shows for a window (task bar, window switcher), from an SVG.
#include <optional>
#include <string>

struct SDL_Window;

namespace engine::desktop {

// Returns what went wrong, or nothing when the window has its icon.
std::optional<std::string> setWindowIcon(SDL_Window* window, const std::string& svgFile);

} // namespace engine::desktop
