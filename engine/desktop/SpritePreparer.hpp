#pragma once
// Sprites made ready for the renderer away from the frame: read from the pixel cache,
// or rasterised and saved to it, on worker threads. Only the upload into a texture is
// left for the drawing thread, which SDL requires.
#include "engine/desktop/SpritePixelStore.hpp"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

struct SDL_Surface;

namespace engine::desktop {

// A sprite's pixels at one size, ARGB8888; null when the SVG cannot be rasterised.
struct PreparedSprite {
    SDL_Surface* surface = nullptr;
    bool opaque = false;     // every pixel fully covers what is under it
    bool rasterised = false; // not found in the pixel cache
    bool notKept = false;    // rasterised, but the pixel cache could not keep it
};

// Reads the pixel cache, or rasterises (saving what it made); safe on any thread.
PreparedSprite prepareSprite(const SpritePixelStore& pixels, const std::string& svg,
                             std::uint64_t hash, int width, int height);

class SpritePreparer {
  public:
    using Key = std::tuple<std::string, int, int>; // name, width, height

    SpritePreparer(const SpritePixelStore& pixels, int threads);
    ~SpritePreparer(); // work not begun is dropped; what is ready is freed
    SpritePreparer(const SpritePreparer&) = delete;
    SpritePreparer& operator=(const SpritePreparer&) = delete;

    // Starts preparing the sprite, unless it is on its way or ready already. Without
    // `keepPixels` the sprite is only made sure of in the pixel cache, and its pixels let
    // go: `take` then gives nothing, and the caller reads them from the cache at once.
    void request(const Key& key, const std::string& svg, std::uint64_t hash,
                 bool keepPixels = true);
    bool ready(const Key& key) const;
    bool requested(const Key& key) const;
    std::size_t inWork() const; // queued or being prepared
    // The ready size of the same sprite nearest this one, if any is ready.
    std::optional<Key> readyNear(const Key& key) const;
    // Hands the prepared sprite over (the caller frees its surface); none when it was
    // never requested. Waits for it when it is still on its way.
    std::optional<PreparedSprite> take(const Key& key);
    // One sprite that is ready and not taken yet, if any.
    std::optional<Key> anyReady() const;
    // The opacity of a ready sprite, without taking it.
    bool opaque(const Key& key) const;
    // Frees what was prepared and never taken (a sprite that went out of view).
    void dropReady();

  private:
    struct Job {
        Key key;
        std::string svg;
        std::uint64_t hash;
        bool keepPixels;
    };
    void work();

    const SpritePixelStore& pixels_;
    int threads_;
    std::vector<std::thread> workers_;
    mutable std::mutex mutex_;
    std::condition_variable jobsWaiting_;
    std::condition_variable jobDone_;
    std::deque<Job> jobs_;
    std::map<Key, int> inWork_; // queued or being prepared
    std::map<Key, PreparedSprite> ready_;
    std::map<Key, bool> inCache_; // ready in the pixel cache alone: whether it is opaque
    bool stopping_ = false;
};

} // namespace engine::desktop
