// The draws of a seed are written down here: they must come out the same on every build
// (standard library, compiler), or recorded runs would not replay.
#include "engine/Random.hpp"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

std::vector<int> draws(std::uint64_t seed, int low, int high, int count) {
    engine::Random random(seed);
    std::vector<int> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(random.range(low, high));
    }
    return values;
}

TEST(Random, ASeedGivesTheseDrawsOnEveryBuild) {
    EXPECT_EQ(draws(1, 0, 10, 12), (std::vector<int>{8, 2, 0, 6, 4, 9, 8, 5, 8, 4, 6, 3}));
    EXPECT_EQ(draws(7, 1, 3, 12), (std::vector<int>{2, 1, 1, 1, 2, 1, 2, 1, 2, 1, 1, 2}));
    EXPECT_EQ(draws(42, -5, 1000000, 4), (std::vector<int>{111391, 307044, 483125, 404002}));
}

TEST(Random, DrawsStayInTheHalfOpenRangeAndReachEveryValue) {
    engine::Random random(3);
    std::map<int, int> seen;
    for (int i = 0; i < 6000; ++i) {
        ++seen[random.range(3, 9)];
    }
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen.begin()->first, 3);
    EXPECT_EQ(seen.rbegin()->first, 8);
    for (auto [value, times] : seen) {
        EXPECT_NEAR(times, 1000, 150) << value;
    }
}

TEST(Random, AnEmptyRangeGivesItsLowEndAndRiggedValuesComeFirstAsTheyAre) {
    engine::Random random(1);
    EXPECT_EQ(random.range(5, 5), 5);
    EXPECT_EQ(random.range(5, 2), 5);
    random.rig(99);
    random.rig(-1);
    EXPECT_EQ(random.range(0, 3), 99);
    EXPECT_EQ(random.range(0, 3), -1);
    EXPECT_EQ(random.riggedLeft(), 0u);
}

TEST(Random, TheBoundedDrawRedrawsTheWordsThatWouldFavourSmallValues) {
    // For a bound of 3, 2^64 mod 3 = 1: the word 0 alone is drawn again.
    std::vector<std::uint64_t> words{0, 5, ~std::uint64_t{0}};
    std::size_t next = 0;
    auto source = [&] { return words[next++]; };
    EXPECT_EQ(engine::uniformBelow(3, source), 5u % 3);
    EXPECT_EQ(next, 2u);
    EXPECT_EQ(engine::uniformBelow(3, source), (~std::uint64_t{0}) % 3);
}

} // namespace
