/*
 * Rasterises an SVG file into a square surface and gives it to an SDL window as its icon, passing
 * failures back as text.
 */
#include "engine/desktop/WindowIcon.hpp"

#include <SDL.h>
#include <SDL_image.h>

namespace engine::desktop {

namespace {
// Window managers scale the icon down as they need; this size is sharp in a switcher.
constexpr int iconPixels = 128;
} // namespace

SDL_Surface* drawIcon(const std::string& svgFile, int pixels, std::string& error) {
    SDL_RWops* source = SDL_RWFromFile(svgFile.c_str(), "rb");
    if (source == nullptr) {
        error = "cannot read " + svgFile + ": " + SDL_GetError();
        return nullptr;
    }
    SDL_Surface* picture = IMG_LoadSizedSVG_RW(source, pixels, pixels);
    // The SVG loader does not close its source, so it is closed here whether or not drawing
    // worked.
    SDL_RWclose(source);
    if (picture == nullptr) {
        error = "cannot draw " + svgFile + ": " + IMG_GetError();
    }
    return picture;
}

std::optional<std::string> setWindowIcon(SDL_Window* window, const std::string& svgFile) {
    std::string error;
    SDL_Surface* picture = drawIcon(svgFile, iconPixels, error);
    if (picture == nullptr) {
        return error;
    }
    SDL_SetWindowIcon(window, picture);
    // SDL keeps its own copy of the icon, so the surface can be freed at once.
    SDL_FreeSurface(picture);
    return std::nullopt;
}

} // namespace engine::desktop
