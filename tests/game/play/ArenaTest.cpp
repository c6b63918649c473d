// Each arena of a duel is its own place, and the controls shown are the ones that work.
#include "PlayCourse.hpp"
#include "game/player/SnowFallScript.hpp"

#include <gtest/gtest.h>

using namespace playcourse;

namespace {

struct ArenaCase {
    const char* course;
    const char* backdrop; // empty: no backdrop over the world's background
    bool shieldShown;
};

class Arena : public testing::TestWithParam<ArenaCase> {};

TEST_P(Arena, StartsOnItsOwnBackgroundWithOnlyTheControlsThatWork) {
    support::World world;
    startCourse(world, course(GetParam().course));
    world.frames(30);
    const engine::Object& backdrop = world.get("ArenaBackdrop");
    if (*GetParam().backdrop == '\0') {
        EXPECT_FALSE(backdrop.activeInHierarchy());
    } else {
        EXPECT_TRUE(backdrop.activeInHierarchy());
        EXPECT_EQ(backdrop.sprite, GetParam().backdrop);
    }
    // the shield's recharge disc goes with the shield control
    EXPECT_EQ(world.get("ShieldBack").activeInHierarchy(), GetParam().shieldShown);
    EXPECT_EQ(world.get("Shield").activeInHierarchy(), GetParam().shieldShown);
    // where the control is hidden, the Down key still shields, and the place says so
    EXPECT_EQ(world.get("ShieldKeyOnly").activeInHierarchy(), !GetParam().shieldShown);
}

// The Down key raises the shield in every arena, the control's or not.
TEST_P(Arena, TheDownKeyRaisesTheShieldEverywhere) {
    support::World world;
    startCourse(world, course(GetParam().course));
    world.frames(30);
    world.hold(engine::Key::Down);
    world.frames(1);
    world.release(engine::Key::Down);
    EXPECT_EQ(world.label("ShieldText"), "invincible");
    world.frames(1);
    EXPECT_FALSE(world.get("Shield").activeInHierarchy()) << "used";
    EXPECT_EQ(world.get("ShieldKeyOnly").activeInHierarchy(), !GetParam().shieldShown);
}

INSTANTIATE_TEST_SUITE_P(EveryArena, Arena,
                         testing::Values(ArenaCase{"FightLab", "bg_lab", true},
                                         ArenaCase{"FightSnow", "bg_icecave", false},
                                         ArenaCase{"FightCave", "bg_cave", false},
                                         ArenaCase{"FightTrain", "bg_train", true},
                                         ArenaCase{"Lab1", "", true},
                                         ArenaCase{"Survival", "", true}),
                         [](const auto& info) { return std::string(info.param.course); });

} // namespace

namespace {

// The ice cave's snow falls: its layers move down frame by frame, shown as the overlay is.
TEST(Snow, FallsWhereItShows) {
    support::World world;
    playcourse::startCourse(world, playcourse::course("Snow2"));
    world.frames(2);
    const engine::Object& lower = world.get("SnowLower");
    const engine::Object& upper = world.get("SnowUpper");
    ASSERT_EQ(world.get("Snowy").color.a, 1.0f) << "it snows in Snow2";
    EXPECT_EQ(lower.color.a, 1.0f);
    EXPECT_EQ(upper.color.a, 1.0f);
    const double before = lower.worldPosition().y;
    world.seconds(1);
    EXPECT_LT(lower.worldPosition().y, before - 0.5) << "falling";
    EXPECT_NEAR(upper.worldPosition().y - lower.worldPosition().y, 10, 1e-9)
        << "no gap between the layers";
    // Unplayed, the rider crashes before a layer has fallen its height at the scene's
    // pace: a faster fall shows the wrap while the play scene (and its objects) lasts.
    auto* fall = world.get("Snowy").getComponent<game::SnowFallScript>();
    ASSERT_NE(fall, nullptr);
    fall->Speed = 8;
    const int playScene = world.sceneIndex();
    bool wrapped = false;
    double last = lower.worldPosition().y;
    for (int frame = 0; frame < 3 * 60 && !wrapped; ++frame) {
        world.frames(1);
        if (world.sceneIndex() != playScene) {
            break;
        }
        const double now = world.get("SnowLower").worldPosition().y;
        wrapped = now > last + 5;
        last = now;
    }
    ASSERT_EQ(world.sceneIndex(), playScene) << "the rider lasted until the wrap";
    EXPECT_TRUE(wrapped) << "a layer wraps to the top";
    EXPECT_NEAR(world.get("SnowUpper").worldPosition().y - world.get("SnowLower").worldPosition().y,
                10, 1e-9)
        << "no gap between the layers after the wrap";
}

TEST(Snow, NoneInTheLab) {
    support::World world;
    playcourse::startCourse(world, playcourse::course("Lab1"));
    world.frames(2);
    EXPECT_EQ(world.get("SnowLower").color.a, 0.0f);
    EXPECT_EQ(world.get("SnowUpper").color.a, 0.0f);
}

} // namespace
