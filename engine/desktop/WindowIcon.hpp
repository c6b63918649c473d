#pragma once
// The picture the desktop shows for a window (task bar, window switcher), from an SVG.
#include <optional>
#include <string>

struct SDL_Surface;
struct SDL_Window;

namespace engine::desktop {

// The SVG drawn `pixels` wide and high (the caller frees it), or null with `error` set.
SDL_Surface* drawIcon(const std::string& svgFile, int pixels, std::string& error);

// Returns what went wrong, or nothing when the window has its icon.
std::optional<std::string> setWindowIcon(SDL_Window* window, const std::string& svgFile);

} // namespace engine::desktop
