// A new run starts from the statics a new process would have: every static the game's
// classes register goes back to its launch value, clips and audio sources included.
#include "game/progress/MainMenuScript.hpp"
#include "game/shop/CoinsScript.hpp"

#include "engine/Registry.hpp"
#include "support/World.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// Searches the statics of all registered classes for the full name, such as
// "CoinsScript.MusicInt". An unknown name is recorded as a failure, because the empty value
// returned then is also a genuine launch value of some cases and could pass a comparison
// unnoticed.
engine::StaticValue readStatic(const std::string& name) {
    for (const auto& [className, info] : engine::Registry::instance().classes()) {
        for (const engine::StaticInfo& field : info->statics) {
            if (field.name == name) {
                return field.read();
            }
        }
    }
    ADD_FAILURE() << "no static " << name;
    return {};
}

struct ChangedStatic {
    const char* className;
    const char* operation; // changes the static during the run
    const char* staticName;
    engine::StaticValue launch;
};

class LaunchValue : public ::testing::TestWithParam<ChangedStatic> {};

// Statics outlive the World, so the launch value is checked before the operation as well as after
// the reset. The check in between gives the last one its meaning: without a change seen first, a
// reset that did nothing would pass.
TEST_P(LaunchValue, IsBackAfterTheResetBetweenRuns) {
    const ChangedStatic& c = GetParam();
    support::World world;
    world.start(1);
    ASSERT_EQ(readStatic(c.staticName), c.launch) << "a new run starts at the launch value";
    ASSERT_TRUE(world.call(c.className, c.operation));
    // A frame is run before the read, so a change that only takes effect during the next frame is
    // seen too.
    world.frames(1);
    ASSERT_NE(readStatic(c.staticName), c.launch) << c.operation << " changes nothing";

    engine::Registry::instance().resetAllStatics();

    EXPECT_EQ(readStatic(c.staticName), c.launch);
}

// An empty pair of braces as the launch value stands for an empty StaticValue, which differs from
// 0 or an empty string.
INSTANTIATE_TEST_SUITE_P(
    GameStatics, LaunchValue,
    ::testing::Values(
        ChangedStatic{"CoinsScript", "MusicingOff", "CoinsScript.MusicInt", 1},
        ChangedStatic{"CoinsScript", "FightLevelCave", "CoinsScript.FightLevel", {}},
        ChangedStatic{"CoinsScript", "GetCrystalsReal", "CoinsScript.Crystals", 0},
        ChangedStatic{"StarCountScript", "StartInt7", "StarCountScript.StartInt", 0},
        ChangedStatic{"StarCountScript", "AddCaveHardStars", "StarCountScript.CaveHard", 0},
        ChangedStatic{"LevelAssignScript", "CaveLevel", "LevelAssignScript.LevelString",
                      std::string("lab")},
        ChangedStatic{"ControlLevelsScript", "PlayCave2", "ControlLevelsScript.LevelWhich", {}},
        ChangedStatic{"Enemy2Script", "Play2Game5", "Enemy2Script.Enemy2Score", 100},
        ChangedStatic{"BannerScript", "DestroyBanner", "BannerScript.Ban", std::string("yes")}));

TEST(LaunchValue, ClipsAndSourcesOfTheLastRunAreEmptyAfterTheReset) {
    support::World world;
    world.start(1);
    // These must be filled first, or finding them empty later would prove nothing.
    ASSERT_TRUE(game::CoinsScript::Cheers.valid());
    ASSERT_TRUE(game::MainMenuScript::SoundTrackJ.valid());
    ASSERT_NE(game::CoinsScript::audioSrc, nullptr);

    // The world is still alive here, so the null pointers below come from the reset and not from
    // the world being torn down.
    engine::Registry::instance().resetAllStatics();

    EXPECT_FALSE(game::CoinsScript::Cheers.valid());
    EXPECT_FALSE(game::MainMenuScript::SoundTrackJ.valid());
    EXPECT_EQ(game::CoinsScript::audioSrc, nullptr);
    EXPECT_EQ(game::MainMenuScript::audioSrc, nullptr);
}

} // namespace
