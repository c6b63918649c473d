/*
 * Turns each load into a delayed answer on the service queue: chance settles the result at once,
 * and the queue delivers it some frames later.
 */
#include "app/services/adverts/AdvertLoader.hpp"

#include "engine/Engine.hpp"
#include "engine/Services.hpp"

#include <algorithm>
#include <cmath>

namespace app {

// The load time becomes whole frames, at least one: at 60 frames a second 1.0 s gives 60, and 0 s
// gives 1. The fail rate is held to 0 to 1, the range the distribution requires.
AdvertLoader::AdvertLoader(engine::ServiceQueue& queue, double loadSeconds, double failRate,
                           std::uint64_t seed)
    : queue_(queue),
      loadFrames_(std::max(1, static_cast<int>(std::lround(loadSeconds / engine::frameSeconds)))),
      fails_(std::clamp(failRate, 0.0, 1.0)), random_(seed) {}

void AdvertLoader::load(std::function<void(bool filled)> done) {
    // Drawn here, not in the callback, so results follow the order of the load calls.
    const bool filled = !fails_(random_);
    queue_.post([done = std::move(done), filled] { done(filled); }, loadFrames_);
}

void AdvertLoader::answer(std::function<void()> callback) {
    queue_.post(std::move(callback), 1);
}

} // namespace app
