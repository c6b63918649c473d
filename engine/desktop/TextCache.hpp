#pragma once
// Text objects rendered with SDL2_ttf into white textures (tinted when drawn), kept while
// they are in use: most labels read the same from frame to frame.
#include "engine/Object.hpp"

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {
class Log;
}

namespace engine::desktop {

struct TextImage {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
};

class TextCache {
  public:
    // An unusable font file leaves the cache drawing nothing, with one log line.
    TextCache(SDL_Renderer* renderer, std::string fontPath, Log& log);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    bool usable() const { return lineRatio_ > 0; }
    // `text` at a line height of `linePixels`; lines split at '\n' and aligned.
    TextImage image(const std::string& text, double linePixels, TextAlign align);
    void endFrame();
    // Lets go of every image not drawn in the frame now ending (a scene has ended).
    void dropUnusedThisFrame();
    long long textureBytes() const;
    void clear();

  private:
    struct Entry {
        TextImage image;
        std::uint64_t lastUsed;
    };
    TTF_Font* font(int pointSize);

    SDL_Renderer* renderer_;
    std::string fontPath_;
    // The font file, read once: every size opens it from memory, so that drawing a
    // letter reads no file (through a file, each glyph cost a seek and a read).
    std::string fontBytes_;
    Log& log_;
    double lineRatio_ = 0; // line height in pixels per point of font size
    std::map<int, TTF_Font*> fonts_;
    std::map<std::tuple<std::string, int, int>, Entry> images_;
    std::uint64_t frame_ = 0;
};

} // namespace engine::desktop
