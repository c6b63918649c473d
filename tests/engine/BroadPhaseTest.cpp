// The broad phase must find exactly the pairs that testing every pair finds, in the
// same order, whatever the layout.
#include "engine/BroadPhase.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <utility>
#include <vector>

namespace {

// The plain answer to compare with: it tests each pair once, lower index first, and lists them in
// rising order.
std::vector<std::pair<int, int>> everyPair(const std::vector<engine::Box>& boxes) {
    std::vector<std::pair<int, int>> pairs;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        // Starts after i, so no box meets itself and no pair appears twice.
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            if (boxes[i].overlaps(boxes[j])) {
                pairs.emplace_back(static_cast<int>(i), static_cast<int>(j));
            }
        }
    }
    return pairs;
}

struct Layout {
    const char* name;
    double spreadX;
    double spreadY;
    double largest;
};

class BroadPhaseLayouts : public testing::TestWithParam<Layout> {};

TEST_P(BroadPhaseLayouts, FindTheSamePairsAsTestingEveryPair) {
    const Layout& layout = GetParam();
    // A fixed seed makes a failure repeat with the same boxes.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> x(0, layout.spreadX);
    std::uniform_real_distribution<double> y(0, layout.spreadY);
    std::uniform_real_distribution<double> size(0, layout.largest);
    // One object serves all twenty rounds, so anything it wrongly kept from the round before would
    // show.
    engine::BroadPhase broadPhase;
    for (int round = 0; round < 20; ++round) {
        std::vector<engine::Box> boxes;
        for (int i = 0; i < 150; ++i) {
            boxes.push_back({{x(random), y(random)}, {size(random), size(random)}});
        }
        // Comparing the vectors checks order as well as content, against 150 x 149 / 2 = 11175
        // tested pairs a round.
        EXPECT_EQ(broadPhase.overlapping(boxes), everyPair(boxes)) << layout.name;
    }
}

// The row and the column favour opposite axes, so sorting along one fixed axis is tried at its
// best and its worst.
INSTANTIATE_TEST_SUITE_P(Layouts, BroadPhaseLayouts,
                         testing::Values(Layout{"a row", 100, 2, 2}, Layout{"a column", 2, 100, 2},
                                         Layout{"a crowd", 3, 3, 2},
                                         Layout{"scattered", 50, 50, 1}));

TEST(BroadPhase, BoxesThatOnlyTouchAtAnEdgeDoNotOverlap) {
    engine::BroadPhase broadPhase;
    // The second and third boxes each share an edge with the first, and meet each other at a
    // corner.
    std::vector<engine::Box> boxes{{{0, 0}, {1, 1}}, {{1, 0}, {1, 1}}, {{0, 1}, {1, 1}}};
    EXPECT_TRUE(broadPhase.overlapping(boxes).empty());
}

TEST(BroadPhase, ABoxWithNoPlaceOverlapsNothingAndBreaksNothing) {
    engine::BroadPhase broadPhase;
    // NAN compares false with everything, which can upset a sort. The first and fourth boxes do
    // overlap, so losing ordinary pairs beside the odd ones would be noticed.
    std::vector<engine::Box> boxes{{{0, 0}, {1, 1}},
                                   {{NAN, 0}, {1, 1}},
                                   {{0.5, 0}, {1, NAN}},
                                   {{0.2, 0.2}, {1, 1}},
                                   {{0, 0}, {INFINITY, INFINITY}}};
    EXPECT_EQ(broadPhase.overlapping(boxes), everyPair(boxes));
}

} // namespace
