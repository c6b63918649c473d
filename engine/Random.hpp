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
    explicit Random(std::uint64_t seed = 1) : seed_(seed), generator_(seed) {}
    void seed(std::uint64_t seed) {
        seed_ = seed;
        wordsDrawn_ = 0;
        generator_.seed(seed);
    }
    // Where the draws stand: the seed and the words drawn from it since. A replay starts
    // its run's draws from the same place.
    std::uint64_t seedValue() const { return seed_; }
    std::uint64_t wordsDrawn() const { return wordsDrawn_; }
    void resume(std::uint64_t seed, std::uint64_t wordsDrawn) {
        this->seed(seed);
        generator_.discard(wordsDrawn);
        wordsDrawn_ = wordsDrawn;
    }

    // A value from `low` to `high - 1`; `low` when the range is empty. A rigged value is
    // returned as it is, even outside the range, so that tests can force any branch.
    int range(int low, int highExclusive);

    void rig(int value) {
        rigged_.push_back(value);
        ++riggedEver_;
    }
    std::size_t riggedLeft() const { return rigged_.size(); }
    std::uint64_t riggedEver() const { return riggedEver_; }

  private:
    std::uint64_t seed_;
    std::uint64_t wordsDrawn_ = 0;
    std::uint64_t riggedEver_ = 0;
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
