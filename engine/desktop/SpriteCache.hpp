#pragma once
// Sprites rasterised from content/sprites/<name>.svg at the size they are drawn, kept as
// textures. Sizes are rounded up to steps of about a fifth, so a sprite that grows or
// shrinks in an animation is rasterised a few times, not every frame; textures not drawn
// for a while are let go, which also drops the sizes of a window size no longer used.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {
class Log;
}

namespace engine::desktop {

class SpriteCache {
  public:
    SpriteCache(SDL_Renderer* renderer, std::string spriteFolder, Log& log);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // The sprite near this pixel size; null when it cannot be drawn (logged once).
    SDL_Texture* texture(const std::string& name, int pixelWidth, int pixelHeight);
    void endFrame();
    void clear();
    std::size_t textureCount() const { return textures_.size(); }

    // The rasterising size for a drawn size: at least 8, at most 4096, in steps of 2^(1/4).
    static int sizeStep(int pixels);

  private:
    struct Entry {
        SDL_Texture* texture;
        std::uint64_t lastUsed;
    };
    const std::string* svgText(const std::string& name);

    SDL_Renderer* renderer_;
    std::string folder_;
    Log& log_;
    std::map<std::string, std::string, std::less<>> svgTexts_;
    std::map<std::tuple<std::string, int, int>, Entry> textures_;
    std::set<std::string, std::less<>> failed_;
    std::uint64_t frame_ = 0;
};

} // namespace engine::desktop
