#pragma once
// Sprites rasterised from content/sprites/<name>.svg at the size they are drawn, kept as
// textures. Sizes are rounded up to steps of about a fifth, so a sprite that grows or
// shrinks in an animation is rasterised a few times, not every frame; textures not drawn
// for a while are let go, which also drops the sizes of a window size no longer used.
// What was rasterised once is kept on disk too (see SpritePixelStore).
#include "engine/desktop/SpritePixelStore.hpp"
#include "engine/desktop/SpritePreparer.hpp"

#include <cstdint>
#include <future>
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

struct SpriteImage {
    SDL_Texture* texture = nullptr;
    bool opaque = false;  // every pixel fully covers what is under it
    bool standIn = false; // another size of the sprite, stretched until its own is made
};

class SpriteCache {
  public:
    // `pixelFolder` keeps rasterised sprites between runs; empty keeps none. Sprites can
    // be prepared before there is a renderer; `image` needs one.
    SpriteCache(SDL_Renderer* renderer, std::string spriteFolder, std::string pixelFolder,
                Log& log);
    void attach(SDL_Renderer* renderer) { renderer_ = renderer; }
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // The sprite near this pixel size; no texture when it cannot be drawn (logged once).
    // Waits for it when it is being prepared, and prepares it at once when it is not.
    SpriteImage image(const std::string& name, int pixelWidth, int pixelHeight);
    // Whether `image` would give the sprite without waiting; when not, it is prepared on
    // a worker thread from now on. A sprite that cannot be drawn counts as ready.
    // Without `keepPixels` a sprite prepared from now on is only made sure of in the pixel
    // cache, and read from it when first drawn (see SpritePreparer::request).
    bool ready(const std::string& name, int pixelWidth, int pixelHeight, bool keepPixels = true);
    // Whether `imageNow` would give the sprite without waiting: ready at this size, or
    // drawn already at another (a sprite growing in an animation, a counter at a new
    // size); what is not ready at this size is prepared on a worker from now on.
    bool drawableNow(const std::string& name, int pixelWidth, int pixelHeight);
    // The sprite at this size when it is ready, else the nearest size made already,
    // stretched for the frames until this one is prepared: a window never stands still
    // for a sprite it has drawn before.
    SpriteImage imageNow(const std::string& name, int pixelWidth, int pixelHeight);
    // How many sprites the workers have queued or in hand.
    std::size_t preparing() const { return preparer_.inWork(); }
    // Whether a ready sprite is opaque through and through.
    bool opaque(const std::string& name, int pixelWidth, int pixelHeight);
    void endFrame();
    // Lets go of every texture not drawn in the frame now ending: a scene's textures
    // do not outlive it.
    void dropUnusedThisFrame();
    // Lets go of what was prepared and never drawn.
    void dropPrepared() { preparer_.dropReady(); }
    // Makes textures of sprites prepared ahead, oldest request first, until `budgetBytes`
    // of pixels were uploaded since `uploadedBytes` said `since` (one at least when none
    // was): a frame that first shows them then finds them made, instead of making several
    // at once. What is made ahead stays until it is drawn or the scene ends.
    void uploadPrepared(long long since, long long budgetBytes);
    // Bytes of pixels uploaded into textures since the start.
    long long uploadedBytes() const { return uploadedBytes_; }
    void clear();
    long long textureBytes() const; // of the textures drawn, not of those made ahead
    std::size_t rasterised() const { return rasterised_; } // SVG renders since the start

    // The rasterising size for a drawn size: at least 8, at most 4096, in steps of 2^(1/4).
    static int sizeStep(int pixels);

  private:
    struct Entry {
        SpriteImage image;
        std::uint64_t lastUsed;
        bool drawn = true; // false for a texture made ahead and not drawn yet
    };
    struct Source {
        std::string text;
        std::uint64_t hash;
    };
    const Source* source(const std::string& name);
    // Makes the texture of a prepared (or, when it is not, rasterised now) sprite.
    SpriteImage make(const std::string& name, const std::tuple<std::string, int, int>& key,
                     const Source& svg, bool ahead);
    // The texture of `name` made at the size nearest this one, if any.
    const Entry* nearestMade(const std::string& name, int pixelWidth, int pixelHeight) const;
    void dropIf(bool (*unused)(const Entry& entry, std::uint64_t frame));
    static std::tuple<std::string, int, int> keyOf(const std::string& name, int pixelWidth,
                                                   int pixelHeight);

    SDL_Renderer* renderer_;
    std::string folder_;
    SpritePixelStore pixels_;
    SpritePreparer preparer_;
    Log& log_;
    std::map<std::string, Source, std::less<>> sources_;
    std::map<std::tuple<std::string, int, int>, Entry> textures_;
    std::set<std::string, std::less<>> failed_;
    std::map<std::string, std::string, std::less<>> problems_; // why a source is missing
    std::uint64_t frame_ = 0;
    std::size_t rasterised_ = 0;
    long long uploadedBytes_ = 0;
    bool warnedNotKept_ = false;
    std::future<int> trimmed_; // the pixel cache kept to its size, away from start-up
};

} // namespace engine::desktop
