#include "engine/desktop/SpriteCache.hpp"

#include "engine/Log.hpp"
#include "engine/desktop/SvgSizing.hpp"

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

bool everyPixelOpaque(const SDL_Surface& surface) {
    for (int y = 0; y < surface.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(surface.pixels) + y * surface.pitch);
        for (int x = 0; x < surface.w; ++x) {
            if ((row[x] & 0xff000000u) != 0xff000000u) {
                return false;
            }
        }
    }
    return true;
}

// The SVG rasterised at exactly this size, as ARGB8888; null when it cannot be.
SDL_Surface* rasterise(const std::string& svg, int width, int height) {
    std::string text = svgSizedTo(svg, width, height);
    SDL_RWops* reader = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    SDL_Surface* drawn = IMG_LoadSizedSVG_RW(reader, width, height);
    SDL_RWclose(reader);
    if (drawn == nullptr || drawn->format->format == SDL_PIXELFORMAT_ARGB8888) {
        return drawn;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(drawn);
    return converted;
}

} // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::string spriteFolder, std::string pixelFolder,
                         Log& log)
    : renderer_(renderer), folder_(std::move(spriteFolder)), pixels_(std::move(pixelFolder)),
      log_(log) {}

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

const SpriteCache::Source* SpriteCache::source(const std::string& name) {
    if (auto found = sources_.find(name); found != sources_.end()) {
        return &found->second;
    }
    std::ifstream in(folder_ + "/" + name + ".svg", std::ios::binary);
    if (!in) {
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    Source read{text.str(), 0};
    read.hash = SpritePixelStore::hashOf(read.text);
    return &sources_.emplace(name, std::move(read)).first->second;
}

SpriteImage SpriteCache::image(const std::string& name, int pixelWidth, int pixelHeight) {
    if (pixelWidth <= 0 || pixelHeight <= 0 || failed_.count(name) != 0) {
        return {};
    }
    auto key = std::make_tuple(name, sizeStep(pixelWidth), sizeStep(pixelHeight));
    if (auto found = textures_.find(key); found != textures_.end()) {
        found->second.lastUsed = frame_;
        return found->second.image;
    }
    const Source* svg = source(name);
    if (svg == nullptr) {
        failed_.insert(name);
        log_.write("Sprite " + name + " has no file " + folder_ + "/" + name + ".svg");
        return {};
    }
    const int width = std::get<1>(key);
    const int height = std::get<2>(key);
    SDL_Surface* surface = pixels_.load(svg->hash, width, height);
    if (surface == nullptr) {
        surface = rasterise(svg->text, width, height);
        ++rasterised_;
        if (surface != nullptr && surface->w == width && surface->h == height) {
            pixels_.save(svg->hash, *surface);
        }
    }
    SpriteImage made;
    if (surface != nullptr) {
        made.opaque = everyPixelOpaque(*surface);
        made.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        SDL_FreeSurface(surface);
    }
    if (made.texture == nullptr) {
        failed_.insert(name);
        log_.write("Sprite " + name + " cannot be drawn: " + SDL_GetError());
        return {};
    }
    SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(made.texture, SDL_ScaleModeLinear);
    textures_.emplace(key, Entry{made, frame_});
    return made;
}

void SpriteCache::dropIf(bool (*unused)(std::uint64_t lastUsed, std::uint64_t frame)) {
    for (auto entry = textures_.begin(); entry != textures_.end();) {
        if (unused(entry->second.lastUsed, frame_)) {
            SDL_DestroyTexture(entry->second.image.texture);
            entry = textures_.erase(entry);
        } else {
            ++entry;
        }
    }
}

void SpriteCache::endFrame() {
    ++frame_;
    if (frame_ % framesBetweenSweeps == 0) {
        dropIf([](std::uint64_t lastUsed, std::uint64_t frame) {
            return frame - lastUsed > framesKeptUnused;
        });
    }
}

void SpriteCache::dropUnusedThisFrame() {
    dropIf([](std::uint64_t lastUsed, std::uint64_t frame) { return lastUsed != frame; });
}

long long SpriteCache::textureBytes() const {
    long long bytes = 0;
    for (const auto& [key, entry] : textures_) {
        bytes += 4LL * std::get<1>(key) * std::get<2>(key);
    }
    return bytes;
}

void SpriteCache::clear() {
    for (auto& [key, entry] : textures_) {
        SDL_DestroyTexture(entry.image.texture);
    }
    textures_.clear();
}

} // namespace engine::desktop
