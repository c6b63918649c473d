#pragma once
// The one source of random draws: half-open integer ranges, seedable and riggable.
// The engine is a fixed algorithm and the bounded draw is our own, so one seed gives
// the same draws with every standard library and compiler (the library's distribution
// objects are free to differ).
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

// A uniform draw below `bound` (more than 0) from 64-bit words of `next`: words in the
// short stretch that would favour small values are drawn again.
template <class Words> std::uint64_t uniformBelow(std::uint64_t bound, Words& next) {
    const std::uint64_t unfair = (0 - bound) % bound; // 2^64 mod bound
    for (;;) {
        std::uint64_t word = next();
        if (word >= unfair) {
            return word % bound;
        }
    }
}

} // namespace engine
