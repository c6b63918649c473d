// A jump in progress runs to its landing whatever the player does meanwhile: a shot, the
// ultimate, the stand that follows them, or a jump asked for in mid-air.
#include "PlayCourse.hpp"

#include "game/core/Labels.hpp"

#include <gtest/gtest.h>

#include <functional>

using namespace playcourse;

namespace {

constexpr int jumpFrames = 100; // longer than the longest arc

using During = std::function<void(support::World&, int frame)>;

void keepShielded(support::World& world) {
    game::setLabel(world.find("ShieldText"), "invincible");
}

// The rider's height through a jump started with the Jump button once the ultimate is
// ready, with `during` acting on each frame of it; the rider is kept shielded so that no
// enemy ends the run.
std::vector<double> jumpHeights(const During& during) {
    support::World world;
    startCourse(world, course("Lab1"));
    for (int frame = 0; frame < 16 * 60; ++frame) {
        keepShielded(world);
        world.frames(1);
    }
    EXPECT_TRUE(world.get("UltimateButton").activeInHierarchy()) << "the ultimate is ready";
    EXPECT_TRUE(world.click("Jump"));
    std::vector<double> heights;
    for (int frame = 0; frame < jumpFrames; ++frame) {
        keepShielded(world);
        during(world, frame);
        world.frames(1);
        heights.push_back(world.get("Player").worldPosition().y);
    }
    return heights;
}

struct MidAirCase {
    const char* name;
    During during;
};

class MidAir : public testing::TestWithParam<MidAirCase> {};

TEST_P(MidAir, TheJumpRunsToItsLandingAsAnUndisturbedOne) {
    const std::vector<double> undisturbed = jumpHeights([](support::World&, int) {});
    const std::vector<double> disturbed = jumpHeights(GetParam().during);
    double highest = undisturbed.front();
    for (double height : undisturbed) {
        highest = std::max(highest, height);
    }
    ASSERT_GT(highest - undisturbed.back(), 1.5) << "the jump lifts the rider";
    for (int frame = 0; frame < jumpFrames; ++frame) {
        ASSERT_NEAR(disturbed[frame], undisturbed[frame], 0.15)
            << GetParam().name << ": frame " << frame << " of the jump";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MidAir,
    testing::Values(
        // the Fire button is live again 1 s into a jump; its stand comes at 1.5 s
        MidAirCase{"FireButton",
                   [](support::World& world, int frame) {
                       if (frame == 61) {
                           EXPECT_TRUE(world.click("Fire"));
                       }
                   }},
        // the ultimate fires at once, and its stand comes half a second later
        MidAirCase{"UltimateKey",
                   [](support::World& world, int frame) {
                       if (frame == 20) {
                           world.hold(engine::Key::P);
                       } else {
                           world.release(engine::Key::P);
                       }
                   }},
        MidAirCase{"UltimateButton",
                   [](support::World& world, int frame) {
                       if (frame == 20) {
                           EXPECT_TRUE(world.click("UltimateButton"));
                       }
                   }},
        MidAirCase{"Stand",
                   [](support::World& world, int frame) {
                       if (frame == 30) {
                           EXPECT_TRUE(world.call("PlayerScript", "PlayerStand"));
                       }
                   }},
        // the stand of a shot frees the jump key while the rider is still up
        MidAirCase{"JumpAfterTheShotsStand",
                   [](support::World& world, int frame) {
                       if (frame == 10) {
                           world.hold(engine::Key::P);
                       } else {
                           world.release(engine::Key::P);
                       }
                       if (frame >= 45) {
                           world.hold(engine::Key::Up);
                       }
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
