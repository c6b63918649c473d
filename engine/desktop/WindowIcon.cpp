#include "engine/desktop/WindowIcon.hpp"

#include <SDL.h>
#include <SDL_image.h>

namespace engine::desktop {

namespace {
// Window managers scale the icon down as they need; this size is sharp in a switcher.
constexpr int iconPixels = 128;
} // namespace

std::optional<std::string> setWindowIcon(SDL_Window* window, const std::string& svgFile) {
    SDL_RWops* source = SDL_RWFromFile(svgFile.c_str(), "rb");
    if (source == nullptr) {
        return "cannot read " + svgFile + ": " + SDL_GetError();
    }
    SDL_Surface* picture = IMG_LoadSizedSVG_RW(source, iconPixels, iconPixels);
    SDL_RWclose(source);
    if (picture == nullptr) {
        return "cannot draw " + svgFile + ": " + IMG_GetError();
    }
    SDL_SetWindowIcon(window, picture);
    SDL_FreeSurface(picture);
    return std::nullopt;
}

} // namespace engine::desktop
