// Rendered samples become the mixer's 16-bit ones: rounded to the nearest step, and a
// sample beyond full scale clipped rather than wrapped round to the other sign.
#include "engine/sound/ClipLibrary.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ClipLibrary, RenderedSamplesBecomeSixteenBitOnes) {
    const std::vector<float> rendered{0.0f, 1.0f, -1.0f, 0.5f, -0.5f, 1.5f, -7.0f, 1e-6f};
    const std::vector<std::int16_t> expected{0, 32767, -32767, 16384, -16384, 32767, -32767, 0};
    EXPECT_EQ(engine::sound::ClipLibrary::toSixteenBit(rendered), expected);
}

} // namespace
