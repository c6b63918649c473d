// The first level teaches: the first sight of each kind of thing says in one line what to
// do, once per launch of the game.
#include "PlayCourse.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace playcourse;

namespace {

// Rides Lab1 shielded until the hint shows; the frame it showed at, or -1.
int rideUntilAHint(support::World& world, int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        world.get("ShieldText").setText("invincible");
        world.frames(1);
        if (world.get("Hint").activeInHierarchy()) {
            return frame;
        }
    }
    return -1;
}

TEST(FirstMeet, TheFirstWalkerInViewSaysWhatToDoOnceALaunch) {
    support::World world;
    startCourse(world, course("Lab1"));
    EXPECT_FALSE(world.get("Hint").activeInHierarchy()) << "nothing to tell yet";
    const int shown = rideUntilAHint(world, 10 * 60);
    ASSERT_GE(shown, 0);
    EXPECT_EQ(world.label("HintText"), "A walker: fire at it, or jump it");
    EXPECT_LT(world.get("Walker").worldPosition().x, 8.9) << "the walker is in view";
    world.seconds(3.6);
    EXPECT_FALSE(world.get("Hint").activeInHierarchy()) << "a few seconds only";

    // the others come later in the level, each with its own line
    std::set<std::string> told;
    while (rideUntilAHint(world, 20 * 60) >= 0) {
        told.insert(world.label("HintText"));
        world.seconds(3.6);
    }
    EXPECT_EQ(told, (std::set<std::string>{"A flyer, at head height: fire early or shield",
                                           "Spiked ball! Shots pass through it: jump it"}));

    // the same level again in the same launch: already told
    world.engine->requestLoad(2);
    world.frames(2);
    EXPECT_EQ(rideUntilAHint(world, 10 * 60), -1);
}

} // namespace
