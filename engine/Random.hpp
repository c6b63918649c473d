#pragma once
// The one source of random draws: half-open integer ranges, seedable and riggable.
#include <cstdint>
#include <deque>
#include <random>

namespace engine {

class Random {
  public:
    explicit Random(std::uint64_t seed = 1) : generator_(seed) {}
    void seed(std::uint64_t seed) { generator_.seed(seed); }

    // A value from `low` to `high - 1`; `low` when the range is empty. A rigged value is
    // returned as it is, even outside the range, so that tests can force any branch.
    int range(int low, int highExclusive);

    void rig(int value) { rigged_.push_back(value); }
    std::size_t riggedLeft() const { return rigged_.size(); }

  private:
    std::mt19937_64 generator_;
    std::deque<int> rigged_;
};

} // namespace engine
