/*
 * Draws integers by passing uniformBelow a source that counts each word taken, which resume relies
 * on; rigged values and empty ranges take none.
 */
#include "engine/Random.hpp"

namespace engine {

int Random::range(int low, int highExclusive) {
    if (!rigged_.empty()) {
        int value = rigged_.front();
        rigged_.pop_front();
        return value;
    }
    if (highExclusive <= low) {
        return low;
    }
    // Widened before subtracting, since INT_MAX - INT_MIN overflows int.
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(highExclusive) - low);
    auto next = [this] {
        ++wordsDrawn_;
        return generator_();
    };
    return static_cast<int>(static_cast<std::int64_t>(low) +
                            static_cast<std::int64_t>(uniformBelow(span, next)));
}

} // namespace engine
