// The advert decision that both result screens make 0.1 s after they appear, and the
// panel and image operations it uses.
#include "game/progress/ProgressWorld.hpp"

using progress_test::fixture;
using progress_test::FixtureWorld;

namespace {

// Starts straight on a result screen, as scene 3, and sets network and placement before the
// decision falls due at 0.1 s. The tests then rig the random draws in the order they are used: the
// first picks the branch, and the second, in the panel branch, settles "PlayAds2". What the screen
// asked of the advert services is read from the recorded requests, and what it shows from the
// active state of its objects. The last test calls the panel and image operations directly on both
// screens.
struct ScreenWorld : FixtureWorld {
    ScreenWorld(const char* scene, bool network) {
        useScene(3, fixture(scene));
        start(3);
        services->network = network;
        services->placementReady["video"] = true;
    }
    bool interstitialRequested() const {
        for (const auto& request : services->requests) {
            // Compares the start of the line only, because the unit name follows it.
            if (request.rfind("interstitial created", 0) == 0) {
                return true;
            }
        }
        return false;
    }
};

struct DecisionCase {
    int draw;
    bool network;
    bool interstitial;
    bool placementShown;
    bool imageHidden; // right after the decision
    bool panelShownLater;
};

// Pairs a row of the table with a screen, so that both screens are held to the same decisions.
struct ScreenAndDecision {
    const char* scene;
    DecisionCase decision;
};

class AdvertDecision : public testing::TestWithParam<ScreenAndDecision> {};

TEST_P(AdvertDecision, FollowsTheDraw) {
    const DecisionCase& decision = GetParam().decision;
    ScreenWorld world(GetParam().scene, decision.network);
    // The first value is the draw under test. The 1 behind it is what the panel branch draws next,
    // and it leaves "PlayAds2" shown.
    world.rig({decision.draw, 1});
    // Past the decision at 0.1 s, but well before anything it delays by 2 s.
    world.seconds(0.2);
    EXPECT_EQ(world.interstitialRequested(), decision.interstitial);
    EXPECT_EQ(world.countRequests("placement shown video"), decision.placementShown ? 1 : 0);
    EXPECT_EQ(world.active("Image2"), !decision.imageHidden);
    EXPECT_FALSE(world.active("AdPanel"));
    // Brings the time to 2.2 s, just past the 2.1 s at which the image and the panel are due.
    world.seconds(2.0);
    EXPECT_TRUE(world.active("Image2")) << "back 2 s after it was hidden";
    EXPECT_EQ(world.active("AdPanel"), decision.panelShownLater);
    EXPECT_TRUE(world.active("PlayAds2")) << "the second draw was 1";
}

// Draws 1 and 6 to 10 lead to the panel, and the offline rows for 1 and 10 show that it needs the
// network. Draw 2 shows the placement and draw 3 asks for an interstitial with or without a
// network; draw 4 asks for one too. Draw 5 shows nothing. The image is hidden for an interstitial
// or the panel, not for the placement.
const DecisionCase decisions[] = {
    {1, true, false, false, true, true},  {1, false, false, false, false, false},
    {2, true, false, true, false, false}, {2, false, false, true, false, false},
    {3, true, true, false, true, false},  {3, false, true, false, true, false},
    {4, true, true, false, true, false},  {5, true, false, false, false, false},
    {6, true, false, false, true, true},  {7, true, false, false, true, true},
    {8, true, false, false, true, true},  {9, true, false, false, true, true},
    {10, true, false, false, true, true}, {10, false, false, false, false, false},
};

// Crosses the 14 rows with the two screens, which gives 28 cases.
std::vector<ScreenAndDecision> bothScreens() {
    std::vector<ScreenAndDecision> cases;
    for (const char* scene : {"win.json", "gameover.json"}) {
        for (const DecisionCase& decision : decisions) {
            cases.push_back({scene, decision});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryDraw, AdvertDecision, testing::ValuesIn(bothScreens()),
                         [](const auto& info) {
                             // The first letter tells "win.json" from "gameover.json". Names such
                             // as "WinDraw1Online" stay unique as long as no row repeats a pair of
                             // draw and network.
                             std::string name = info.param.scene[0] == 'w' ? "Win" : "GameOver";
                             return name + "Draw" + std::to_string(info.param.decision.draw) +
                                    (info.param.decision.network ? "Online" : "Offline");
                         });

TEST(AdvertDecision, ThePanelBranchHidesPlayAds2OnASecondDrawOfTwo) {
    for (const char* scene : {"win.json", "gameover.json"}) {
        ScreenWorld world(scene, true);
        world.rig({6, 2});
        world.seconds(0.2);
        EXPECT_FALSE(world.active("PlayAds2")) << scene;
        // Both rigged values are used up, so the second draw did take place.
        EXPECT_EQ(world.engine->random().riggedLeft(), 0u);
    }
}

TEST(AdvertDecision, APlacementThatIsNotReadyShowsNothing) {
    ScreenWorld world("gameover.json", true);
    // Undoes the readiness set by the constructor, in time for the decision.
    world.services->placementReady["video"] = false;
    world.rig({2});
    world.seconds(0.2);
    EXPECT_EQ(world.countRequests("placement shown video"), 0);
}

TEST(Interstitial, IsShownWhenLoadedAndDestroyedWhenClosed) {
    ScreenWorld world("win.json", true);
    world.rig({3});
    world.seconds(0.3);
    const std::string unit = "house-interstitial-results";
    // The order matters as well as the lines: the interstitial may be destroyed only after it has
    // been shown and closed.
    std::vector<std::string> expected{"interstitial created " + unit, "interstitial load " + unit,
                                      "interstitial shown " + unit,
                                      "interstitial destroyed " + unit};
    std::vector<std::string> interstitial;
    for (const auto& request : world.services->requests) {
        if (request.rfind("interstitial", 0) == 0) {
            interstitial.push_back(request);
        }
    }
    EXPECT_EQ(interstitial, expected);
}

TEST(Interstitial, AFailedLoadShowsNothingAndDestroysNothing) {
    ScreenWorld world("gameover.json", true);
    world.services->interstitialFills = false;
    world.rig({4});
    world.seconds(0.5);
    EXPECT_EQ(world.countRequests("interstitial shown house-interstitial-results"), 0);
    EXPECT_EQ(world.countRequests("interstitial destroyed house-interstitial-results"), 0);
    // After a failed load the interstitial still exists; it is this call that destroys it, so the
    // count goes from 0 to 1.
    world.call("GameOverScript", "DestroyAds");
    EXPECT_EQ(world.countRequests("interstitial destroyed house-interstitial-results"), 1);
}

TEST(Interstitial, AnAnswerAfterTheScreenIsGoneDoesNothing) {
    ScreenWorld world("win.json", true);
    world.useScene(1, fixture("empty.json"));
    world.rig({3});
    // Five frames end just before the decision, which falls in the sixth, 0.1 s at 60 frames a
    // second.
    world.frames(5);
    world.engine->requestLoad(1); // the screen ends with the frame of the decision
    world.frames(1);
    // Without a request there would be no late answer to ignore, and the last check would pass for
    // the wrong reason.
    ASSERT_TRUE(world.interstitialRequested());
    world.frames(3);
    EXPECT_EQ(world.countRequests("interstitial shown house-interstitial-results"), 0);
}

TEST(ServicesAtCreation, TheWinScreenStartsBothAdvertServicesTheGameOverScreenOne) {
    // No frame is run, so the counts cover creation alone.
    ScreenWorld win("win.json", true);
    EXPECT_EQ(win.countRequests("adverts initialised"), 1);
    EXPECT_EQ(win.countRequests("placements initialised house-game-hoverrider"), 1);
    ScreenWorld over("gameover.json", true);
    EXPECT_EQ(over.countRequests("adverts initialised"), 0);
    EXPECT_EQ(over.countRequests("placements initialised house-game-hoverrider"), 1);
}

// ---- Panel and image operations ----

TEST(PanelOperations, EachHideSchedulesItsOwnShow) {
    for (const char* screen : {"GameWinScript", "GameOverScript"}) {
        // The fifth letter is 'W' in "GameWinScript" and 'O' in "GameOverScript".
        ScreenWorld world(screen[4] == 'W' ? "win.json" : "gameover.json", true);
        world.rig({5}); // no advert
        world.seconds(0.2);
        world.call(screen, "HidePanel");
        world.seconds(1);
        // The hides fall at 0.2 s and 1.2 s, so their shows are due at 2.2 s and 3.2 s. The checks
        // at 2.3 s and 3.3 s each come just after one of them, with a ClosePanel in between so
        // that the second show is visible as a change.
        world.call(screen, "HidePanel");
        world.call(screen, "ClosePanel"); // does not cancel the pending shows
        world.seconds(1.1);
        EXPECT_TRUE(world.active("AdPanel")) << screen << ": the first show";
        world.call(screen, "ClosePanel");
        world.seconds(1);
        EXPECT_TRUE(world.active("AdPanel")) << screen << ": the second show";
        world.call(screen, "HideImage2");
        EXPECT_FALSE(world.active("Image2"));
        world.seconds(2.05);
        EXPECT_TRUE(world.active("Image2"));
    }
}

} // namespace
