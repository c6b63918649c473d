#pragma once
#include <cstdint>
#include <functional>
#include <random>

namespace engine {
class ServiceQueue;
}

namespace app {

// Loads house adverts: after the load time, on the game thread, tells whether the advert
// filled or found nothing to show (as often as the fail rate says).
class AdvertLoader {
  public:
    AdvertLoader(engine::ServiceQueue& queue, double loadSeconds, double failRate,
                 std::uint64_t seed);

    void load(std::function<void(bool filled)> done);
    // Calls `callback` on the game thread at the start of the next frame.
    void answer(std::function<void()> callback);

  private:
    engine::ServiceQueue& queue_;
    int loadFrames_;
    std::bernoulli_distribution fails_;
    std::mt19937_64 random_;
};

} // namespace app
