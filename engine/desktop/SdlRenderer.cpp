#include "engine/desktop/SdlRenderer.hpp"

#include "engine/Log.hpp"
#include "engine/WrittenFile.hpp"
#include "engine/desktop/DesktopWindow.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>

namespace engine::desktop {
namespace {

Uint8 channel(double value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0, 1.0) * 255));
}

// The colour around the view and behind a scene that leaves parts of it uncovered.
constexpr SDL_Color barColour{0, 0, 0, 255};
constexpr SDL_Color viewColour{18, 20, 34, 255};

SDL_Rect sdlRect(const PixelRect& rect) {
    return SDL_Rect{rect.x, rect.y, rect.width, rect.height};
}

} // namespace

SdlRenderer::SdlRenderer(DesktopWindow& window, const std::string& contentDir,
                         const std::string& fontPath, Log& log)
    : window_(window), log_(log), sprites_(window.renderer(), contentDir + "/sprites", log),
      texts_(window.renderer(), fontPath, log) {}

SdlRenderer::~SdlRenderer() {
    sprites_.clear();
    texts_.clear();
    if (frame_ != nullptr) {
        SDL_DestroyTexture(frame_);
    }
}

bool SdlRenderer::prepareFrame() {
    PixelSize size = window_.pixelSize();
    if (size.width <= 0 || size.height <= 0) {
        return false;
    }
    if (frame_ == nullptr || size != frameSize_) {
        if (frame_ != nullptr) {
            SDL_DestroyTexture(frame_);
        }
        frame_ = SDL_CreateTexture(window_.renderer(), SDL_PIXELFORMAT_ARGB8888,
                                   SDL_TEXTUREACCESS_TARGET, size.width, size.height);
        if (frame_ == nullptr) {
            log_.write(std::string("The frame cannot be drawn: ") + SDL_GetError());
            return false;
        }
        frameSize_ = size;
        letterbox_ = Letterbox(size.width, size.height);
        drawn_ = false;
    }
    return true;
}

void SdlRenderer::draw(const Scene& scene, const std::vector<Overlay*>& overlays) {
    if (!prepareFrame()) {
        return;
    }
    SDL_Renderer* renderer = window_.renderer();
    SDL_SetRenderTarget(renderer, frame_);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, barColour.r, barColour.g, barColour.b, barColour.a);
    SDL_RenderClear(renderer);
    SDL_Rect view = sdlRect(letterbox_.viewport());
    SDL_RenderSetClipRect(renderer, &view);
    SDL_SetRenderDrawColor(renderer, viewColour.r, viewColour.g, viewColour.b, viewColour.a);
    SDL_RenderFillRect(renderer, &view);

    drawScene(scene, *this);
    for (Overlay* overlay : overlays) {
        if (overlay != nullptr && overlay->visible()) {
            overlay->draw(*this, realTime_);
        }
    }

    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderTarget(renderer, nullptr);
    sprites_.endFrame();
    texts_.endFrame();
    drawn_ = true;
}

void SdlRenderer::present() {
    SDL_Renderer* renderer = window_.renderer();
    SDL_SetRenderDrawColor(renderer, barColour.r, barColour.g, barColour.b, barColour.a);
    SDL_RenderClear(renderer);
    if (drawn_) {
        SDL_RenderCopy(renderer, frame_, nullptr, nullptr);
    }
    SDL_RenderPresent(renderer);
}

bool SdlRenderer::screenshot(const std::string& path) {
    if (!drawn_) {
        return false;
    }
    const PixelRect& view = letterbox_.viewport();
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, view.width, view.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        return false;
    }
    SDL_Renderer* renderer = window_.renderer();
    SDL_SetRenderTarget(renderer, frame_);
    SDL_Rect area = sdlRect(view);
    bool read = SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_ARGB8888, surface->pixels,
                                     surface->pitch) == 0;
    SDL_SetRenderTarget(renderer, nullptr);
    bool saved = false;
    if (read) {
        std::error_code ignored;
        std::filesystem::path parent = std::filesystem::path(path).parent_path();
        if (!parent.empty()) {
            std::filesystem::create_directories(parent, ignored);
        }
        if (std::FILE* file = openWrittenFile(path)) {
            saved = IMG_SavePNG_RW(surface, SDL_RWFromFP(file, SDL_TRUE), 1) == 0;
        } else {
            SDL_SetError("%s", std::strerror(errno));
        }
    }
    if (!saved) {
        log_.write("Screenshot " + path + " cannot be written: " + SDL_GetError());
    }
    SDL_FreeSurface(surface);
    return saved;
}

void SdlRenderer::fillRect(const Box& box, Color color) {
    if (color.a <= 0) {
        return;
    }
    SDL_Rect rect = sdlRect(letterbox_.rectOf(box));
    SDL_Renderer* renderer = window_.renderer();
    SDL_SetRenderDrawColor(renderer, channel(color.r), channel(color.g), channel(color.b),
                           channel(color.a));
    SDL_RenderFillRect(renderer, &rect);
}

void SdlRenderer::drawSprite(const std::string& sprite, const Box& box, Color tint) {
    if (sprite.empty() || tint.a <= 0) {
        return;
    }
    SDL_Rect rect = sdlRect(letterbox_.rectOf(box));
    if (rect.w <= 0 || rect.h <= 0) {
        return;
    }
    SDL_Texture* texture = sprites_.texture(sprite, rect.w, rect.h);
    if (texture == nullptr) {
        return;
    }
    // A negative size is a mirrored sprite: a character facing the other way.
    int flip = SDL_FLIP_NONE;
    if (box.size.x < 0) {
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if (box.size.y < 0) {
        flip |= SDL_FLIP_VERTICAL;
    }
    SDL_SetTextureColorMod(texture, channel(tint.r), channel(tint.g), channel(tint.b));
    SDL_SetTextureAlphaMod(texture, channel(tint.a));
    SDL_RenderCopyEx(window_.renderer(), texture, nullptr, &rect, 0, nullptr,
                     static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::drawText(const std::string& text, Vec2 at, double size, TextAlign align,
                           Color color) {
    if (text.empty() || color.a <= 0) {
        return;
    }
    TextImage image = texts_.image(text, size * letterbox_.pixelsPerUnit(), align);
    if (image.texture == nullptr) {
        return;
    }
    Vec2 anchor = letterbox_.pixelOf(at);
    double left = align == TextAlign::Left    ? anchor.x
                  : align == TextAlign::Right ? anchor.x - image.width
                                              : anchor.x - image.width / 2.0;
    SDL_Rect rect{static_cast<int>(std::lround(left)),
                  static_cast<int>(std::lround(anchor.y - image.height / 2.0)), image.width,
                  image.height};
    SDL_SetTextureColorMod(image.texture, channel(color.r), channel(color.g), channel(color.b));
    SDL_SetTextureAlphaMod(image.texture, channel(color.a));
    SDL_RenderCopy(window_.renderer(), image.texture, nullptr, &rect);
}

} // namespace engine::desktop
