// The routing of the result screens: which restart control shows, and where each leads.
#include "game/progress/ProgressWorld.hpp"

using progress_test::fixture;
using progress_test::FixtureWorld;

namespace {

// Chooses a level in scene 1, loads the routing scene as scene 4, and then sets the arena label,
// so that the next frame decides which restart control shows. Level and arena together stand for
// the run that ended. The route tests call the operations of "GameStateScript" in the same world
// and look at the scene that follows. The banner test uses a plain world and counts banner
// requests across scene changes.
struct RoutingWorld : FixtureWorld {
    explicit RoutingWorld(const char* levelSetter, const char* arena = "") {
        useScene(1, fixture("empty.json"));
        useScene(2, fixture("empty.json"));
        useScene(4, fixture("routing.json"));
        start(1);
        if (levelSetter != nullptr) {
            call("ControlLevelsScript", levelSetter);
        }
        // Must come before the arena label is set, since the label is looked up in the scene now
        // loaded.
        load(4);
        get("FightLevelText").setText(arena); // as the wallet writes it
    }
    // One letter per restart control: 1 shown, 0 hidden.
    std::string restartControls() const {
        std::string shown;
        for (int i = 1; i <= 11; ++i) {
            // Names count from 1 and the string from 0, so "RestartButton1" is the first character
            // and "RestartButton11" the last.
            shown += active("RestartButton" + std::to_string(i)) ? '1' : '0';
        }
        return shown;
    }
};

struct RestartCase {
    const char* levelSetter;
    const char* arena;
    const char* before; // the controls' state before the frame, as set below
    const char* after;
};

// Each row gives the state before and after one frame. PlayLab1 turns "11111111111" into
// "10000000011": it hides controls 2 to 9 and leaves 10 and 11 alone. PlayCave2 from all hidden
// gives "00000001000", so it shows its own control too. In a fight the arena picks the control:
// Lab shows 3 and Snow 6. Outside a fight it has no say, as PlayLab1 with Cave still shows 1
// alone.
class RestartControls : public testing::TestWithParam<RestartCase> {};

TEST_P(RestartControls, ShowTheControlOfTheRunThatEnded) {
    const RestartCase& restart = GetParam();
    RoutingWorld world(restart.levelSetter, restart.arena);
    for (int i = 0; i < 11; ++i) {
        // Sets each control explicitly, so the result does not depend on the state in the fixture.
        world.get("RestartButton" + std::to_string(i + 1)).setActive(restart.before[i] == '1');
    }
    world.frames(1);
    EXPECT_EQ(world.restartControls(), restart.after);
}

// Every control starts shown, so that the table also shows which ones a row leaves alone.
INSTANTIATE_TEST_SUITE_P(
    LevelsAndArenas, RestartControls,
    testing::Values(RestartCase{"PlayLab1", "", "11111111111", "10000000011"},
                    RestartCase{"PlayLab2", "", "11111111111", "01000000011"},
                    RestartCase{"PlayLab3", "", "11111111111", "00100000011"},
                    RestartCase{"PlaySnow1", "", "11111111111", "00010000011"},
                    RestartCase{"PlaySnow2", "", "11111111111", "00001000011"},
                    RestartCase{"PlaySnow3", "", "11111111111", "00000100011"},
                    RestartCase{"PlayCave1", "", "11111111111", "00000010011"},
                    RestartCase{"PlayCave2", "", "11111111111", "00000001011"},
                    RestartCase{"PlayCave2", "", "00000000000", "00000001000"},
                    RestartCase{"PlayCave3", "", "11111111111", "00000000111"},
                    RestartCase{"PlaySurvival", "", "11111111111", "00000000011"},
                    RestartCase{"PlaySurvival", "", "00000000000", "00000000010"},
                    RestartCase{"PlayFight", "Train", "11111111111", "00000000001"},
                    RestartCase{"PlayFight", "", "11111111111", "00000000001"},
                    RestartCase{"PlayFight", "Lab", "00000000000", "00100000000"},
                    RestartCase{"PlayFight", "Snow", "00000000000", "00000100000"},
                    RestartCase{"PlayFight", "Cave", "11111111111", "00000000111"},
                    RestartCase{nullptr, "", "10101010101", "10101010101"},
                    RestartCase{"PlayLab1", "Cave", "00000000000", "10000000000"}));

struct RouteCase {
    const char* operation;
    int scene;
};

class Routes : public testing::TestWithParam<RouteCase> {};

TEST_P(Routes, LeadToTheirSceneAfterTheFrame) {
    RoutingWorld world("PlayCave1");
    ASSERT_TRUE(world.call("GameStateScript", GetParam().operation));
    // The call only asks for the scene; the change waits for the end of the frame, so the index is
    // still 4 here.
    EXPECT_EQ(world.sceneIndex(), 4);
    world.frames(1);
    EXPECT_EQ(world.sceneIndex(), GetParam().scene);
}

INSTANTIATE_TEST_SUITE_P(Operations, Routes,
                         testing::Values(RouteCase{"ToMenu", 1}, RouteCase{"AdsToMenu", 1},
                                         RouteCase{"ToRestart", 2}));

} // namespace

namespace {

TEST(Routing, EveryResultScreenLetsTheNextSceneAskForABannerAgain) {
    FixtureWorld world;
    world.start(1);
    world.seconds(0.1);
    // The baseline includes the banner that the menu has just asked for.
    const long before = world.countRequests("banner created house-banner-top");
    world.call("BannerScript", "DestroyBanner");
    world.load(2);
    // Two scene changes later the count is unchanged, so the effect of DestroyBanner outlasts the
    // scene it was called in.
    world.load(1);
    world.seconds(0.1);
    EXPECT_EQ(world.countRequests("banner created house-banner-top"), before)
        << "switched off by DestroyBanner";
    for (int resultScene : {3, 4}) {
        // Switches the banner off again in each round, so that only a visit to this result scene
        // can have switched it on.
        world.call("BannerScript", "DestroyBanner");
        world.load(resultScene);
        world.seconds(0.1);
        // Counted on the result screen itself, so a request made there is already included and the
        // one extra must come from the menu.
        const long onTheResultScreen = world.countRequests("banner created house-banner-top");
        world.load(1);
        world.seconds(0.1);
        EXPECT_EQ(world.countRequests("banner created house-banner-top"), onTheResultScreen + 1)
            << "the menu after scene " << resultScene;
    }
}

} // namespace
