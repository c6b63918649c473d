// The first level teaches: the first sight of each kind of thing says in one line what to
// do, once per launch of the game.
#include "PlayCourse.hpp"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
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

// The line stands where nothing that moves ever passes: over the path of an enemy, a
// crystal, the bomb or the rival's shot it would hide what it is telling about. Every
// course is ridden shielded for a minute, its things' boxes checked against the line's
// box each frame.
TEST(FirstMeet, TheLineNeverCoversWhereAThreatPasses) {
    for (const Course& each : courses()) {
        support::World world;
        startCourse(world, each);
        const engine::Box line = world.get("Hint").worldBounds();
        std::ostringstream covered;
        for (int frame = 0; frame < 60 * 60 && world.sceneIndex() == 2; ++frame) {
            world.get("ShieldText").setText("invincible");
            std::vector<engine::Object*> moving;
            for (const Thing& thing : things(world)) {
                moving.push_back(thing.object);
            }
            for (const char* name : {"Bomb", "EnemyFire"}) {
                if (engine::Object* object = world.find(name); object != nullptr) {
                    moving.push_back(object);
                }
            }
            for (const engine::Object* object : moving) {
                const engine::Box box = object->worldBounds();
                if (object->activeInHierarchy() && inView(box) && box.overlaps(line)) {
                    covered << " " << object->name() << " at frame " << frame << " ("
                            << box.center.x << ", " << box.center.y << ")";
                }
            }
            world.frames(1);
        }
        EXPECT_TRUE(covered.str().empty()) << each.name << ": the line covers" << covered.str();
    }
}

} // namespace
