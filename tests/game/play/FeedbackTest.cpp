// What a player sees and hears when something lands.
#include "PlayCourse.hpp"

#include "game/enemies/Enemy3Script.hpp"
#include "game/shop/CoinsScript.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using namespace playcourse;

namespace {

// Each test drives the real game in Lab1 to one event, a counted hit, a bonus contact or a shot
// glancing off the spiked ball, and then looks for its sound and its visual effect. Sounds are
// looked up by clip name among those the world reports as played, and effects by whether their
// scene object is active. Conditions are polled frame by frame, so a test stops close to the
// moment it checks.
bool played(const support::World& world, const std::string& clip) {
    const auto sounds = world.soundsPlayed();
    return std::find(sounds.begin(), sounds.end(), clip) != sounds.end();
}

// Gives the first active object of HitBurst1 to HitBurst7. A number with no object is passed over,
// so nullptr means that no burst is showing.
const engine::Object* poppedBurst(const support::World& world) {
    for (int i = 1; i <= 7; ++i) {
        const engine::Object* burst = world.find("HitBurst" + std::to_string(i));
        if (burst != nullptr && burst->activeInHierarchy()) {
            return burst;
        }
    }
    return nullptr;
}

TEST(HitCue, ACountedHitSoundsAndBurstsWhereTheEnemyWas) {
    support::World world;
    startCourse(world, course("Lab1"));
    engine::Object& walker = world.get("Walker");
    const int target = game::Enemy3Script::Enemy3Score;
    // The score counts down, so the loop ends on the frame it first changes, or after 600 frames
    // without a hit.
    for (int frame = 0; frame < 600 && game::Enemy3Script::Enemy3Score == target; ++frame) {
        if (walker.activeInHierarchy() && walker.worldPosition().x < 3) {
            world.click("Fire");
        }
        EXPECT_EQ(poppedBurst(world), nullptr) << "a burst before any hit, frame " << frame;
        world.frames(1);
    }
    ASSERT_EQ(game::Enemy3Script::Enemy3Score, target - 1);
    // The loop leaves before looking for a burst on the frame of the hit; one more frame runs
    // before the search.
    world.frames(1);
    const engine::Object* burst = poppedBurst(world);
    ASSERT_NE(burst, nullptr);
    EXPECT_NEAR(burst->worldPosition().x, walker.worldPosition().x, 0.5);
    EXPECT_TRUE(played(world, "Hit"));
    world.seconds(0.5);
    EXPECT_EQ(poppedBurst(world), nullptr) << "the burst is short";
}

TEST(HitCue, TheWalletsBonusSoundsWhenItPays) {
    support::World world;
    startCourse(world, course("Lab1"));
    engine::Object& bonus = world.get("WalletBonus");
    const int before = game::CoinsScript::Crystals;
    // The contact is handed straight to the components, so the rider needn't reach the bonus.
    for (engine::Component* component : bonus.components()) {
        component->OnTriggerEnter(world.get("Player"));
    }
    EXPECT_EQ(game::CoinsScript::Crystals, before + 5);
    world.frames(1);
    EXPECT_TRUE(played(world, "Bonus"));
    EXPECT_TRUE(world.get("WalletBurst").activeInHierarchy());
}

} // namespace

namespace {

// Shots pass through the spiked ball, and the player sees and hears it: a spark where it
// glanced off and a clink, while the ball rolls on.
TEST(HitCue, AShotThroughTheSpikedBallSparksAndClinks) {
    support::World world;
    startCourse(world, course("Lab1"));
    const engine::Object& ball = world.get("SpikedBall");
    const engine::Object& spark = world.get("Spark");
    const double riderX = world.get("Player").worldPosition().x;
    bool fired = false;
    bool sparked = false;
    for (int frame = 0; frame < 20 * 60 && !sparked; ++frame) {
        world.get("ShieldText").setText("invincible");
        const double ahead = ball.worldPosition().x - riderX;
        if (!fired && ball.activeInHierarchy() && ahead > 2 && ahead < 4) {
            // A refused click leaves fired false, so it is tried again next frame while the ball
            // is 2 to 4 units ahead.
            fired = world.click("Fire");
        }
        world.frames(1);
        sparked = spark.activeInHierarchy();
    }
    ASSERT_TRUE(fired) << "the ball came by";
    EXPECT_TRUE(sparked);
    EXPECT_TRUE(played(world, "Clink"));
    EXPECT_TRUE(ball.activeInHierarchy()) << "the shot does nothing to the ball";
    EXPECT_NEAR(spark.worldPosition().x, ball.worldPosition().x, 0.5) << "where it glanced";
}

} // namespace
