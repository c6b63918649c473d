#include "engine/desktop/DesktopWindow.hpp"

#include <SDL.h>

#include <algorithm>

namespace engine::desktop {

std::unique_ptr<DesktopWindow> DesktopWindow::open(const WindowOptions& options,
                                                   std::string& error) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::max(options.width, 320), std::max(options.height, 180), flags);
    if (window == nullptr) {
        error = std::string("the window cannot be opened: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, 320, 180);

    const Uint32 target = SDL_RENDERER_TARGETTEXTURE;
    SDL_Renderer* renderer = nullptr;
    if (options.vsync) {
        renderer = SDL_CreateRenderer(
            window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | target);
    }
    if (renderer == nullptr) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | target);
    }
    if (renderer == nullptr) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | target);
    }
    if (renderer == nullptr) {
        error = std::string("no renderer can draw into the window: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        return nullptr;
    }
    std::unique_ptr<DesktopWindow> made(new DesktopWindow(window, renderer));
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        made->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        made->rendererName_ = info.name;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    return made;
}

DesktopWindow::DesktopWindow(SDL_Window* window, SDL_Renderer* renderer)
    : window_(window), renderer_(renderer) {}

DesktopWindow::~DesktopWindow() {
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
}

PixelSize DesktopWindow::pixelSize() const {
    PixelSize size;
    if (SDL_GetRendererOutputSize(renderer_, &size.width, &size.height) != 0) {
        SDL_GetWindowSize(window_, &size.width, &size.height);
    }
    return size;
}

PixelSize DesktopWindow::windowSize() const {
    PixelSize size;
    SDL_GetWindowSize(window_, &size.width, &size.height);
    return size;
}

bool DesktopWindow::fullscreen() const {
    return (SDL_GetWindowFlags(window_) &
            (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void DesktopWindow::setFullscreen(bool fullscreen) {
    SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool DesktopWindow::minimised() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0;
}

} // namespace engine::desktop
