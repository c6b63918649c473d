// Every sound has a cause the player can see or did.
#include "PlayCourse.hpp"

#include "game/core/Labels.hpp"

#include <gtest/gtest.h>

using namespace playcourse;

namespace {

int soundsFrom(const support::World& world, const std::string& source) {
    int count = 0;
    for (const auto& record : world.engine->sounds().records()) {
        count += record.source == source ? 1 : 0;
    }
    return count;
}

void ride(support::World& world, double seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60) && world.sceneIndex() == 2;
         ++frame) {
        game::setLabel(world.find("ShieldText"), "invincible");
        world.frames(1);
    }
}

// The opponent's costume cycle runs in every level, but only a duel shows it.
TEST(SoundCauses, AHiddenOpponentMakesNoSound) {
    for (const char* name : {"Lab1", "Snow2", "Survival"}) {
        support::World world;
        startCourse(world, course(name));
        ride(world, 12);
        ASSERT_FALSE(world.get("Player2").activeInHierarchy()) << name;
        EXPECT_EQ(soundsFrom(world, "Player2"), 0) << name;
    }
    support::World duel;
    startCourse(duel, course("FightLab"));
    ride(duel, 12);
    EXPECT_GE(soundsFrom(duel, "Player2"), 2) << "a duel's opponent is heard at each change";
}

// The music plays on the control panel's own source, so pausing the game pauses it too.
TEST(SoundCauses, TheMusicPausesWithTheGame) {
    support::World world;
    startCourse(world, course("Lab1"));
    world.frames(2);
    const engine::Object& control = world.get("GameControl");
    ASSERT_TRUE(control.audio.has_value());
    EXPECT_FALSE(control.audio->isPaused());
    ASSERT_TRUE(world.click("PauseButton"));
    EXPECT_TRUE(control.audio->isPaused());
    ASSERT_TRUE(world.click("ResumeButton"));
    EXPECT_FALSE(control.audio->isPaused());
}

} // namespace
