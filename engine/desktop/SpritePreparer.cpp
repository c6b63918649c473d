/*
 * Worker threads take jobs from a queue, load or rasterise each sprite without holding the lock,
 * and file the result for the drawing side to collect. A key sits in inWork_ from its request
 * until its job is done, then moves to ready_ with its surface, or to inCache_ when only the
 * stored entry is kept. One mutex guards the queue, these maps and the stop flag; jobsWaiting_
 * wakes workers and jobDone_ wakes callers of take. The pixel store is held by reference and must
 * outlive the preparer.
 */
#include "engine/desktop/SpritePreparer.hpp"

#include <cstdlib>

#include "engine/SvgSizing.hpp"

#include <SDL.h>
#include <SDL_image.h>

namespace engine::desktop {
namespace {

// Expects ARGB8888, with alpha in the top byte: 0xff102030 passes, 0xfe102030 ends the search. The
// pitch counts bytes, so rows are stepped as bytes before the cast.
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
    // Must live until the reader is closed, because SDL_RWFromConstMem reads this memory in place.
    std::string text = svgSizedTo(svg, width, height);
    SDL_RWops* reader = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    if (reader == nullptr) {
        return nullptr; // nothing to read (an empty text): no handle to close
    }
    SDL_Surface* drawn = IMG_LoadSizedSVG_RW(reader, width, height);
    SDL_RWclose(reader);
    if (drawn == nullptr || drawn->format->format == SDL_PIXELFORMAT_ARGB8888) {
        return drawn;
    }
    // The conversion makes a second surface, so the drawn one is freed whether or not it succeeds;
    // a failure comes back as null.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(drawn);
    return converted;
}

} // namespace

PreparedSprite prepareSprite(const SpritePixelStore& pixels, const std::string& svg,
                             std::uint64_t hash, int width, int height) {
    PreparedSprite prepared;
    prepared.surface = pixels.load(hash, width, height);
    if (prepared.surface == nullptr) {
        prepared.rasterised = true;
        prepared.surface = rasterise(svg, width, height);
        // save names the entry by the surface's own size. If 100 by 50 was asked for and 50 by 50
        // came back, it would be filed under a size nobody asked for here.
        if (prepared.surface != nullptr && prepared.surface->w == width &&
            prepared.surface->h == height) {
            // With no folder there is nothing to keep, so that does not count as a failure.
            prepared.notKept = !pixels.folder().empty() && !pixels.save(hash, *prepared.surface);
        }
    }
    prepared.opaque = prepared.surface != nullptr && everyPixelOpaque(*prepared.surface);
    return prepared;
}

SpritePreparer::SpritePreparer(const SpritePixelStore& pixels, int threads)
    : pixels_(pixels), threads_(threads) {}

SpritePreparer::~SpritePreparer() {
    {
        // Set under the lock, so a worker that has just found no job cannot miss it before it
        // starts to wait.
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    jobsWaiting_.notify_all();
    // A job already begun runs to its end and may still add to ready_, so the surfaces are freed
    // only after every worker has joined.
    for (std::thread& worker : workers_) {
        worker.join();
    }
    for (auto& [key, prepared] : ready_) {
        SDL_FreeSurface(prepared.surface);
    }
}

void SpritePreparer::request(const Key& key, const std::string& svg, std::uint64_t hash,
                             bool keepPixels) {
    {
        std::lock_guard lock(mutex_);
        // A repeated request returns here, so a key has at most one job and one result at a time.
        if (inWork_.count(key) != 0 || ready_.count(key) != 0 || inCache_.count(key) != 0) {
            return;
        }
        inWork_.emplace(key, 0);
        jobs_.push_back(Job{key, svg, hash, keepPixels});
        // The workers start with the first request: a run that never asks needs none.
        if (static_cast<int>(workers_.size()) < threads_) {
            workers_.emplace_back([this] { work(); });
        }
    }
    jobsWaiting_.notify_one();
}

// Ready means finished, not drawable: a sprite that failed to rasterise is filed with a null
// surface and counts too.
bool SpritePreparer::ready(const Key& key) const {
    std::lock_guard lock(mutex_);
    return ready_.count(key) != 0 || inCache_.count(key) != 0;
}

bool SpritePreparer::requested(const Key& key) const {
    std::lock_guard lock(mutex_);
    return ready_.count(key) != 0 || inCache_.count(key) != 0 || inWork_.count(key) != 0;
}

std::size_t SpritePreparer::inWork() const {
    std::lock_guard lock(mutex_);
    return inWork_.size();
}

std::optional<SpritePreparer::Key> SpritePreparer::readyNear(const Key& key) const {
    std::lock_guard lock(mutex_);
    std::optional<Key> nearest;
    long long nearestDistance = 0;
    const auto& [name, width, height] = key;
    // Keys sort by name, then width, then height, so all sizes of one sprite lie together and the
    // walk ends at the next name. inCache_ is left out, as it holds no pixels.
    for (auto found = ready_.lower_bound(Key{name, 0, 0});
         found != ready_.end() && std::get<0>(found->first) == name; ++found) {
        // The distance is the sum of both differences: for 100 by 50, a ready 90 by 50 scores 10
        // and beats 120 by 60, which scores 30. On a tie the earlier key stays.
        const long long distance =
            std::llabs(static_cast<long long>(std::get<1>(found->first) - width)) +
            std::llabs(static_cast<long long>(std::get<2>(found->first) - height));
        if (!nearest || distance < nearestDistance) {
            nearest = found->first;
            nearestDistance = distance;
        }
    }
    return nearest;
}

std::optional<SpritePreparer::Key> SpritePreparer::anyReady() const {
    std::lock_guard lock(mutex_);
    if (ready_.empty()) {
        return std::nullopt;
    }
    return ready_.begin()->first;
}

// A key still in work, or never requested, reads as not opaque.
bool SpritePreparer::opaque(const Key& key) const {
    std::lock_guard lock(mutex_);
    if (auto cached = inCache_.find(key); cached != inCache_.end()) {
        return cached->second;
    }
    auto found = ready_.find(key);
    return found != ready_.end() && found->second.opaque;
}

std::optional<PreparedSprite> SpritePreparer::take(const Key& key) {
    std::unique_lock lock(mutex_);
    // The wait releases the mutex, so the worker can file its result. A key that was never
    // requested passes at once.
    jobDone_.wait(lock, [&] { return inWork_.count(key) == 0; });
    inCache_.erase(key); // read from the cache by the caller, as if never requested
    auto found = ready_.find(key);
    if (found == ready_.end()) {
        return std::nullopt;
    }
    // Only the pointer is copied; erasing the map entry does not free the surface, which now
    // belongs to the caller.
    PreparedSprite prepared = found->second;
    ready_.erase(found);
    return prepared;
}

// Jobs queued or running are not touched, and their results still arrive afterwards. A forgotten
// key can be requested again.
void SpritePreparer::dropReady() {
    std::lock_guard lock(mutex_);
    for (auto& [key, prepared] : ready_) {
        SDL_FreeSurface(prepared.surface);
    }
    ready_.clear();
    inCache_.clear();
}

void SpritePreparer::work() {
    while (true) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            jobsWaiting_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
            if (stopping_) {
                return;
            }
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Done outside the lock, so that requests, queries and other workers go on during slow
        // reading and drawing.
        PreparedSprite prepared =
            prepareSprite(pixels_, job.svg, job.hash, std::get<1>(job.key), std::get<2>(job.key));
        // Without keepPixels, a null surface or a failed save still goes to ready_, so take can
        // report it or hand over pixels that exist nowhere else.
        const bool inCacheAlone = !job.keepPixels && prepared.surface != nullptr &&
                                  !prepared.notKept && !pixels_.folder().empty();
        if (inCacheAlone) {
            SDL_FreeSurface(prepared.surface);
        }
        {
            // The key leaves inWork_ and enters its new map under one lock; otherwise a request in
            // between could queue it twice.
            std::lock_guard lock(mutex_);
            inWork_.erase(job.key);
            if (inCacheAlone) {
                inCache_.emplace(job.key, prepared.opaque);
            } else {
                ready_.emplace(job.key, prepared);
            }
        }
        // Callers may be waiting for different keys, and waking just one could pick one whose key
        // is not done.
        jobDone_.notify_all();
    }
}

} // namespace engine::desktop
