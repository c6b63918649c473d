#include "engine/desktop/SpriteCache.hpp"

#include "engine/Log.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace engine::desktop {
namespace {
constexpr std::uint64_t framesKeptUnused = 600; // ten seconds at 60 pictures a second
constexpr std::uint64_t framesBetweenSweeps = 60;
} // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::string spriteFolder, Log& log)
    : renderer_(renderer), folder_(std::move(spriteFolder)), log_(log) {}

SpriteCache::~SpriteCache() {
    clear();
}

int SpriteCache::sizeStep(int pixels) {
    constexpr int smallest = 8;
    constexpr int largest = 4096;
    if (pixels <= smallest) {
        return smallest;
    }
    if (pixels >= largest) {
        return largest;
    }
    double steps = std::ceil(4 * std::log2(static_cast<double>(pixels) / smallest) - 1e-9);
    int size = static_cast<int>(std::ceil(smallest * std::exp2(steps / 4) - 1e-6));
    return std::clamp(std::max(size, pixels), smallest, largest);
}

const std::string* SpriteCache::svgText(const std::string& name) {
    if (auto found = svgTexts_.find(name); found != svgTexts_.end()) {
        return &found->second;
    }
    std::ifstream in(folder_ + "/" + name + ".svg", std::ios::binary);
    if (!in) {
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return &svgTexts_.emplace(name, text.str()).first->second;
}

SDL_Texture* SpriteCache::texture(const std::string& name, int pixelWidth, int pixelHeight) {
    if (pixelWidth <= 0 || pixelHeight <= 0 || failed_.count(name) != 0) {
        return nullptr;
    }
    auto key = std::make_tuple(name, sizeStep(pixelWidth), sizeStep(pixelHeight));
    if (auto found = textures_.find(key); found != textures_.end()) {
        found->second.lastUsed = frame_;
        return found->second.texture;
    }
    const std::string* text = svgText(name);
    if (text == nullptr) {
        failed_.insert(name);
        log_.write("Sprite " + name + " has no file " + folder_ + "/" + name + ".svg");
        return nullptr;
    }
    SDL_RWops* source = SDL_RWFromConstMem(text->data(), static_cast<int>(text->size()));
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(source, std::get<1>(key), std::get<2>(key));
    SDL_RWclose(source);
    SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
    if (surface != nullptr) {
        SDL_FreeSurface(surface);
    }
    if (texture == nullptr) {
        failed_.insert(name);
        log_.write("Sprite " + name + " cannot be drawn: " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    textures_.emplace(key, Entry{texture, frame_});
    return texture;
}

void SpriteCache::endFrame() {
    ++frame_;
    if (frame_ % framesBetweenSweeps != 0) {
        return;
    }
    for (auto entry = textures_.begin(); entry != textures_.end();) {
        if (frame_ - entry->second.lastUsed > framesKeptUnused) {
            SDL_DestroyTexture(entry->second.texture);
            entry = textures_.erase(entry);
        } else {
            ++entry;
        }
    }
}

void SpriteCache::clear() {
    for (auto& [key, entry] : textures_) {
        SDL_DestroyTexture(entry.texture);
    }
    textures_.clear();
}

} // namespace engine::desktop
