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
    std::uniform_int_distribution<int> draw(low, highExclusive - 1);
    return draw(generator_);
}

} // namespace engine
