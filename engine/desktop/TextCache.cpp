/*
 * Turns text into white textures and keeps them by text, point size and alignment. The constructor
 * measures the font once to learn how line height relates to point size; until that succeeds the
 * ratio stays 0 and every image comes back empty. Each use stamps an image with the current frame
 * number, and endFrame, meant to run once per frame, advances that number and destroys images left
 * unused too long. The cache owns its textures, so callers must not destroy them or hold them
 * across frames.
 */
#include "engine/desktop/TextCache.hpp"

#include "engine/Log.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine::desktop {
namespace {
// An image last used in frame 10 survives until the counter reaches 131, the first difference
// above 120.
constexpr std::uint64_t framesKeptUnused = 120;
constexpr std::size_t mostImages = 512;
// Line heights come in whole pixels, so measuring at a large size keeps the rounding small: a line
// of 117 pixels gives a ratio of 1.17.
constexpr int measuringSize = 100;
} // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::string fontPath, Log& log)
    : renderer_(renderer), fontPath_(std::move(fontPath)), log_(log) {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        log_.write(std::string("Text cannot be drawn: ") + TTF_GetError());
        return;
    }
    // Larger than any font a desktop has (a whole CJK collection is about 20 MB): opened
    // from its file instead.
    constexpr std::uintmax_t largestHeld = 64u * 1024 * 1024;
    std::error_code unknown;
    // If the size cannot be read, or the file is larger, fontBytes_ stays empty, which makes
    // font() open the path instead.
    if (std::filesystem::file_size(fontPath_, unknown) <= largestHeld && !unknown) {
        if (std::ifstream file{fontPath_, std::ios::binary}) {
            fontBytes_.assign(std::istreambuf_iterator<char>(file),
                              std::istreambuf_iterator<char>());
        }
    }
    TTF_Font* measuring = font(measuringSize);
    if (measuring == nullptr) {
        log_.write("Text cannot be drawn: the font " + fontPath_ + " does not open (" +
                   TTF_GetError() + ")");
        return;
    }
    lineRatio_ = static_cast<double>(TTF_FontLineSkip(measuring)) / measuringSize;
}

TextCache::~TextCache() {
    clear();
    for (auto& [size, font] : fonts_) {
        TTF_CloseFont(font);
    }
}

// Opens each size once and keeps it until the destructor. A failure is not stored, so the next
// call tries again.
TTF_Font* TextCache::font(int pointSize) {
    if (auto found = fonts_.find(pointSize); found != fonts_.end()) {
        return found->second;
    }
    TTF_Font* opened = fontBytes_.empty()
                           ? TTF_OpenFont(fontPath_.c_str(), pointSize) // says why it does not open
                           : TTF_OpenFontRW(SDL_RWFromConstMem(fontBytes_.data(),
                                                               static_cast<int>(fontBytes_.size())),
                                            1, pointSize);
    if (opened != nullptr) {
        TTF_SetFontHinting(opened, TTF_HINTING_LIGHT);
        fonts_.emplace(pointSize, opened);
    }
    return opened;
}

TextImage TextCache::image(const std::string& text, double linePixels, TextAlign align) {
    if (!usable() || text.empty() || linePixels < 1) {
        return {};
    }
    // With a ratio of 1.17, a line of 35 pixels gives 29.9, so size 30. A line of 35.2 also rounds
    // to 30 and shares the same image.
    int pointSize = std::clamp(static_cast<int>(std::lround(linePixels / lineRatio_)), 1, 1000);
    auto key = std::make_tuple(text, pointSize, static_cast<int>(align));
    if (auto found = images_.find(key); found != images_.end()) {
        found->second.lastUsed = frame_;
        return found->second.image;
    }
    TTF_Font* sized = font(pointSize);
    if (sized == nullptr) {
        return {};
    }
    // Alignment is a setting of the font, which is shared by all texts of this size, so it is set
    // before each rendering.
    TTF_SetFontWrappedAlign(sized, align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                   : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                               : TTF_WRAPPED_ALIGN_CENTER);
    // A wrap width of 0 breaks lines only at newlines.
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(sized, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    if (surface == nullptr) {
        return {};
    }
    TextImage made{SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h};
    SDL_FreeSurface(surface);
    // Nothing is stored on failure, so the same text is tried again when next asked for.
    if (made.texture == nullptr) {
        return {};
    }
    SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
    // Making room comes after the new texture exists, so a failed rendering costs no cached image.
    if (images_.size() >= mostImages) {
        auto oldest =
            std::min_element(images_.begin(), images_.end(), [](const auto& a, const auto& b) {
                return a.second.lastUsed < b.second.lastUsed;
            });
        SDL_DestroyTexture(oldest->second.image.texture);
        images_.erase(oldest);
    }
    images_.emplace(key, Entry{made, frame_});
    return made;
}

void TextCache::endFrame() {
    ++frame_;
    for (auto entry = images_.begin(); entry != images_.end();) {
        if (frame_ - entry->second.lastUsed > framesKeptUnused) {
            SDL_DestroyTexture(entry->second.image.texture);
            entry = images_.erase(entry);
        } else {
            ++entry;
        }
    }
}

// Must run before endFrame: once the counter has moved on, no image matches it and all would be
// destroyed.
void TextCache::dropUnusedThisFrame() {
    std::erase_if(images_, [this](const auto& entry) {
        if (entry.second.lastUsed == frame_) {
            return false;
        }
        SDL_DestroyTexture(entry.second.image.texture);
        return true;
    });
}

long long TextCache::textureBytes() const {
    long long bytes = 0;
    for (const auto& [key, entry] : images_) {
        // Counts four bytes a pixel, so 200 by 50 is 40000. The long long factor comes first to
        // keep the product from overflowing an int.
        bytes += 4LL * entry.image.width * entry.image.height;
    }
    return bytes;
}

// Fonts stay open, so images can be made again afterwards without reopening them.
void TextCache::clear() {
    for (auto& [key, entry] : images_) {
        SDL_DestroyTexture(entry.image.texture);
    }
    images_.clear();
}

} // namespace engine::desktop
