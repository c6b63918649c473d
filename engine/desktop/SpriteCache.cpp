/*
 * Turns SVG sprites into SDL textures, keyed by name and stepped size, and hands them out frame by
 * frame. A request looks first among the finished textures, then in the preparer's results, and
 * otherwise the sprite is queued for a worker or prepared on the calling thread. Textures are
 * created in a single place, which also counts uploaded bytes and remembers names that failed. A
 * frame counter stamps each texture as it is used, and the sweeps compare that stamp with the
 * current frame, so the end-of-frame calls must come after the drawing.
 */
#include "engine/desktop/SpriteCache.hpp"

#include "engine/Log.hpp"
#include "engine/OwnFile.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine::desktop {
namespace {
constexpr std::uint64_t framesKeptUnused = 600; // ten seconds at 60 pictures a second
constexpr std::uint64_t framesBetweenSweeps = 60;
constexpr int preparingThreads = 2; // a busy scene entry is ready in half the time
// About four full sets of the game's sprites at 1080p.
constexpr std::uintmax_t pixelCacheBytes = 256ull * 1024 * 1024;
// Far above any sprite the game draws (the largest is a few tens of kilobytes).
constexpr std::size_t largestSvgBytes = 4 * 1024 * 1024;

} // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::string spriteFolder, std::string pixelFolder,
                         Log& log)
    : renderer_(renderer), folder_(std::move(spriteFolder)), pixels_(std::move(pixelFolder)),
      preparer_(pixels_, preparingThreads), log_(log) {
    // The task uses `pixels_` from another thread. `trimmed_` is the last member, so it is
    // destroyed first, and the future of std::async waits there for the task to finish while
    // `pixels_` still exists.
    trimmed_ = std::async(std::launch::async, [this] { return pixels_.trimTo(pixelCacheBytes); });
}

// The renderer must still be alive here: SDL_DestroyRenderer frees its textures itself, and
// destroying them again afterwards would touch freed memory.
SpriteCache::~SpriteCache() {
    clear();
}

// Sizes are 8 times a power of 2^(1/4), rounded up to whole pixels. For 100 pixels, 4 * log2(12.5)
// is about 14.6, so step 15 is taken, and 8 * 2^3.75 gives 108.
int SpriteCache::sizeStep(int pixels) {
    constexpr int smallest = 8;
    constexpr int largest = 4096;
    if (pixels <= smallest) {
        return smallest;
    }
    if (pixels >= largest) {
        return largest;
    }
    // The small subtractions absorb floating-point error, so that 16 pixels, exactly step 4, stays
    // at 16 and does not slip to the next step.
    double steps = std::ceil(4 * std::log2(static_cast<double>(pixels) / smallest) - 1e-9);
    int size = static_cast<int>(std::ceil(smallest * std::exp2(steps / 4) - 1e-6));
    return std::clamp(std::max(size, pixels), smallest, largest);
}

// The returned pointer stays valid as the map grows, because std::map does not move its nodes. A
// failure is not stored in `sources_`, only its reason in `problems_`, so the file is tried again
// until `image` puts the name in `failed_`.
const SpriteCache::Source* SpriteCache::source(const std::string& name) {
    if (auto found = sources_.find(name); found != sources_.end()) {
        return &found->second;
    }
    const std::string path = folder_ + "/" + name + ".svg";
    OwnFileRead file = readOwnFile(path, largestSvgBytes);
    if (file.outcome != OwnFileRead::Outcome::read) {
        problems_[name] = file.outcome == OwnFileRead::Outcome::absent
                              ? "has no file " + path
                              : "cannot be drawn: " + file.why;
        return nullptr;
    }
    // Checked before the rasteriser sees it: what it cannot parse it leaks a little of.
    if (file.text.find("<svg") == std::string::npos) {
        problems_[name] = "cannot be drawn: " + path + " is not an SVG file";
        return nullptr;
    }
    Source read{std::move(file.text), 0};
    read.hash = SpritePixelStore::hashOf(read.text);
    return &sources_.emplace(name, std::move(read)).first->second;
}

std::tuple<std::string, int, int> SpriteCache::keyOf(const std::string& name, int pixelWidth,
                                                     int pixelHeight) {
    return std::make_tuple(name, sizeStep(pixelWidth), sizeStep(pixelHeight));
}

bool SpriteCache::ready(const std::string& name, int pixelWidth, int pixelHeight, bool keepPixels) {
    // Sizes of zero or less and failed names count as ready because `image` returns an empty
    // result for them at once; otherwise a frame would wait for something that never comes.
    if (pixelWidth <= 0 || pixelHeight <= 0 || failed_.count(name) != 0) {
        return true;
    }
    auto key = keyOf(name, pixelWidth, pixelHeight);
    if (textures_.count(key) != 0 || preparer_.ready(key)) {
        return true;
    }
    const Source* svg = source(name);
    if (svg == nullptr) {
        return true; // `image` says why, once
    }
    preparer_.request(key, svg->text, svg->hash, keepPixels);
    return false;
}

// Without a finished texture or a prepared result the answer is false, the cautious one: what lies
// beneath is then not taken as hidden.
bool SpriteCache::opaque(const std::string& name, int pixelWidth, int pixelHeight) {
    auto key = keyOf(name, pixelWidth, pixelHeight);
    if (auto found = textures_.find(key); found != textures_.end()) {
        return found->second.image.opaque;
    }
    if (preparer_.ready(key)) {
        return preparer_.opaque(key);
    }
    // Stretched from another size, it covers as that one does.
    const Entry* near = nearestMade(name, pixelWidth, pixelHeight);
    return near != nullptr && near->image.opaque;
}

const SpriteCache::Entry* SpriteCache::nearestMade(const std::string& name, int pixelWidth,
                                                   int pixelHeight) const {
    const Entry* nearest = nullptr;
    long long nearestDistance = 0;
    const int width = sizeStep(pixelWidth);
    const int height = sizeStep(pixelHeight);
    // Stepped sizes are at least 8, so (name, 0, 0) sorts before every size of this name, and the
    // loop ends at the next name. With 64x64 and 128x128 made and 108x108 wanted, the distances
    // are 88 and 40, so 128x128 wins. On a tie the first in key order stays.
    for (auto entry = textures_.lower_bound(std::make_tuple(name, 0, 0));
         entry != textures_.end() && std::get<0>(entry->first) == name; ++entry) {
        const long long distance =
            std::llabs(static_cast<long long>(std::get<1>(entry->first) - width)) +
            std::llabs(static_cast<long long>(std::get<2>(entry->first) - height));
        if (nearest == nullptr || distance < nearestDistance) {
            nearest = &entry->second;
            nearestDistance = distance;
        }
    }
    return nearest;
}

bool SpriteCache::drawableNow(const std::string& name, int pixelWidth, int pixelHeight) {
    if (ready(name, pixelWidth, pixelHeight)) {
        return true;
    }
    return nearestMade(name, pixelWidth, pixelHeight) != nullptr ||
           preparer_.readyNear(keyOf(name, pixelWidth, pixelHeight));
}

SpriteImage SpriteCache::imageNow(const std::string& name, int pixelWidth, int pixelHeight) {
    if (!ready(name, pixelWidth, pixelHeight)) {
        auto* near = const_cast<Entry*>(nearestMade(name, pixelWidth, pixelHeight));
        if (near == nullptr) {
            // Prepared ahead at another size (the size of its object, say): made now.
            if (auto other = preparer_.readyNear(keyOf(name, pixelWidth, pixelHeight))) {
                image(name, std::get<1>(*other), std::get<2>(*other));
                near = const_cast<Entry*>(nearestMade(name, pixelWidth, pixelHeight));
            }
        }
        if (near != nullptr) {
            near->lastUsed = frame_;
            SpriteImage standIn = near->image;
            standIn.standIn = true;
            return standIn;
        }
    }
    return image(name, pixelWidth, pixelHeight);
}

SpriteImage SpriteCache::image(const std::string& name, int pixelWidth, int pixelHeight) {
    if (pixelWidth <= 0 || pixelHeight <= 0 || failed_.count(name) != 0) {
        return {};
    }
    auto key = keyOf(name, pixelWidth, pixelHeight);
    if (auto found = textures_.find(key); found != textures_.end()) {
        found->second.lastUsed = frame_;
        // From here on the texture counts in `textureBytes` and can be swept when it goes unused.
        found->second.drawn = true;
        return found->second.image;
    }
    const Source* svg = source(name);
    if (svg == nullptr) {
        // Later calls return early on this name, which keeps the log to one line per sprite.
        failed_.insert(name);
        log_.write("Sprite " + name + " " + problems_[name]);
        return {};
    }
    return make(name, key, *svg, false);
}

// Callers check first that `key` has no texture: `emplace` would leave an existing entry in place
// and the new texture would have no owner. A failure marks the name, and so every size of it.
SpriteImage SpriteCache::make(const std::string& name, const std::tuple<std::string, int, int>& key,
                              const Source& source, bool ahead) {
    const Source* svg = &source;
    std::optional<PreparedSprite> prepared = preparer_.take(key);
    if (!prepared) {
        prepared = prepareSprite(pixels_, svg->text, svg->hash, std::get<1>(key), std::get<2>(key));
    }
    rasterised_ += prepared->rasterised ? 1 : 0;
    if (prepared->notKept && !warnedNotKept_) {
        warnedNotKept_ = true;
        log_.write("Rasterised sprites cannot be kept in " + pixels_.folder() +
                   "; every start rasterises them again");
    }
    SpriteImage made;
    made.opaque = prepared->opaque;
    if (prepared->surface != nullptr) {
        made.texture = SDL_CreateTextureFromSurface(renderer_, prepared->surface);
        // SDL copies the pixels into the texture, so the surface is freed here whether or not the
        // texture was made.
        SDL_FreeSurface(prepared->surface);
    }
    if (made.texture == nullptr) {
        failed_.insert(name);
        log_.write("Sprite " + name + " cannot be drawn: " + SDL_GetError());
        return {};
    }
    SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(made.texture, SDL_ScaleModeLinear);
    textures_.emplace(key, Entry{made, frame_, !ahead});
    // Four bytes a pixel: a 108x108 sprite adds 46,656. `uploadPrepared` also reads a change in
    // this total as the sign that `make` succeeded.
    uploadedBytes_ += 4LL * std::get<1>(key) * std::get<2>(key);
    return made;
}

void SpriteCache::uploadPrepared(long long since, long long budgetBytes) {
    if (renderer_ == nullptr) {
        return;
    }
    while (true) {
        std::optional<SpritePreparer::Key> key = preparer_.anyReady();
        if (!key) {
            return;
        }
        const long long bytes = 4LL * std::get<1>(*key) * std::get<2>(*key);
        // The first upload passes whatever its size, so a sprite larger than the budget cannot
        // block the queue. With a budget of 1,000,000, a 512x512 sprite (1,048,576 bytes) goes
        // through when nothing was uploaded yet, and the next one waits.
        if (uploadedBytes_ != since && uploadedBytes_ - since + bytes > budgetBytes) {
            return; // the next frame makes it
        }
        const std::string& name = std::get<0>(*key);
        const Source* svg = textures_.count(*key) == 0 ? source(name) : nullptr;
        if (svg == nullptr) {
            // Made already (or unreadable): what was prepared again is let go.
            if (std::optional<PreparedSprite> twice = preparer_.take(*key)) {
                SDL_FreeSurface(twice->surface);
            }
            continue;
        }
        const long long before = uploadedBytes_;
        make(name, *key, *svg, true);
        if (uploadedBytes_ == before) {
            return; // it could not be made: the frame that draws it says why
        }
    }
}

// `unused` is a plain function pointer, so the lambdas passed in cannot capture; the current frame
// is handed to them instead.
void SpriteCache::dropIf(bool (*unused)(const Entry& entry, std::uint64_t frame)) {
    for (auto entry = textures_.begin(); entry != textures_.end();) {
        if (unused(entry->second, frame_)) {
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
        dropIf([](const Entry& entry, std::uint64_t frame) {
            // Textures made ahead and not yet drawn are spared. One last drawn in frame 5 survives
            // the sweep at 600 (595 frames unused) and goes at 660.
            return entry.drawn && frame - entry.lastUsed > framesKeptUnused;
        });
    }
}

// Call it before `endFrame`: once the counter has moved on, no stamp matches and every texture
// would go. Textures made ahead in earlier frames are dropped as well.
void SpriteCache::dropUnusedThisFrame() {
    dropIf([](const Entry& entry, std::uint64_t frame) { return entry.lastUsed != frame; });
}

long long SpriteCache::textureBytes() const {
    long long bytes = 0;
    for (const auto& [key, entry] : textures_) {
        bytes += entry.drawn ? 4LL * std::get<1>(key) * std::get<2>(key) : 0;
    }
    return bytes;
}

// Only the textures go; sources, failed names and the upload total remain, so a sprite drawn
// afterwards is made again from the text already read.
void SpriteCache::clear() {
    for (auto& [key, entry] : textures_) {
        SDL_DestroyTexture(entry.image.texture);
    }
    textures_.clear();
}

} // namespace engine::desktop
