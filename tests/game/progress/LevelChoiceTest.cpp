// Choosing a level or mode in the menu and seeing it in the next scenes.
#include "ProgressWorld.hpp"

#include "game/progress/ControlLevelsScript.hpp"
#include "game/progress/LevelAssignScript.hpp"

using progress_test::fixture;
using progress_test::FixtureWorld;

namespace {

// Scene 1 is empty, so these tests make the choice by calling the setters directly instead of
// clicking buttons. Scene 2 holds the labels that show the result.
struct ChoiceWorld : FixtureWorld {
    ChoiceWorld() {
        useScene(1, fixture("empty.json"));
        useScene(2, fixture("play-level.json"));
        start(1);
    }
};

// A choice consists of two independent codes: ControlLevelsScript sets the level shown in
// WhichLevel, and LevelAssignScript the world shown in LevelText.
struct ChoiceCase {
    const char* levelSetter;
    const char* worldSetter;
    const char* whichLevel;
    const char* levelText;
};

class LevelChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(LevelChoice, ReachesThePlaySceneAsItsTwoLabels) {
    const ChoiceCase& choice = GetParam();
    ChoiceWorld world;
    // Both setters must run before the load, since the labels take the codes when the play scene
    // starts.
    ASSERT_TRUE(world.call("ControlLevelsScript", choice.levelSetter));
    ASSERT_TRUE(world.call("LevelAssignScript", choice.worldSetter));
    world.load(2);
    EXPECT_EQ(world.label("WhichLevel"), choice.whichLevel);
    EXPECT_EQ(world.label("LevelText"), choice.levelText);
}

// The level code doubles as the test's name, so it must stay unique and purely alphanumeric, as
// GoogleTest requires. Note that the Snow levels go with the world code icecave.
INSTANTIATE_TEST_SUITE_P(
    EveryChoice, LevelChoice,
    testing::Values(ChoiceCase{"PlayLab1", "LabLevel", "Lab1", "lab"},
                    ChoiceCase{"PlayLab2", "LabLevel", "Lab2", "lab"},
                    ChoiceCase{"PlayLab3", "LabLevel", "Lab3", "lab"},
                    ChoiceCase{"PlaySnow1", "IceCaveLevel", "Snow1", "icecave"},
                    ChoiceCase{"PlaySnow2", "IceCaveLevel", "Snow2", "icecave"},
                    ChoiceCase{"PlaySnow3", "IceCaveLevel", "Snow3", "icecave"},
                    ChoiceCase{"PlayCave1", "CaveLevel", "Cave1", "cave"},
                    ChoiceCase{"PlayCave2", "CaveLevel", "Cave2", "cave"},
                    ChoiceCase{"PlayCave3", "CaveLevel", "Cave3", "cave"},
                    ChoiceCase{"PlaySurvival", "SurvivalLevel", "Survival", "survive"},
                    ChoiceCase{"PlayFight", "FightLevel", "Fight", "fight"}),
    [](const auto& info) { return std::string(info.param.whichLevel); });

// The two codes have different defaults: the level is empty while the world is already lab.
TEST(LevelChoice, WithoutAChoiceTheLevelIsEmptyAndTheWorldIsTheLab) {
    ChoiceWorld world;
    world.load(2);
    EXPECT_EQ(world.label("WhichLevel"), "");
    EXPECT_EQ(world.label("LevelText"), "lab");
}

// The two kinds are stored apart. Lab1 replaces Cave2 and survive replaces cave, but neither later
// world setter touches the level, so the scene shows Lab1 with survive.
TEST(LevelChoice, TheLaterSetterOfAKindWins) {
    ChoiceWorld world;
    world.call("ControlLevelsScript", "PlayCave2");
    world.call("ControlLevelsScript", "PlayLab1");
    world.call("LevelAssignScript", "CaveLevel");
    world.call("LevelAssignScript", "SurvivalLevel");
    world.load(2);
    EXPECT_EQ(world.label("WhichLevel"), "Lab1");
    EXPECT_EQ(world.label("LevelText"), "survive");
}

// The labels are not refreshed while the scene runs. A choice made after the load leaves them at
// their defaults even after two more frames.
TEST(LevelChoice, SettersDoNotRewriteTheLabelsOfTheCurrentScene) {
    ChoiceWorld world;
    world.load(2);
    world.call("ControlLevelsScript", "PlaySnow3");
    world.call("LevelAssignScript", "IceCaveLevel");
    world.frames(2);
    EXPECT_EQ(world.label("WhichLevel"), "");
    EXPECT_EQ(world.label("LevelText"), "lab");
}

// The second load goes from the play scene straight to itself. The codes must therefore outlive
// the scene and must not be cleared once they have been read.
TEST(LevelChoice, ARestartWithoutTheMenuKeepsBothCodes) {
    ChoiceWorld world;
    world.call("ControlLevelsScript", "PlaySnow2");
    world.call("LevelAssignScript", "IceCaveLevel");
    world.load(2);
    world.seconds(1);
    world.load(2);
    EXPECT_EQ(world.label("WhichLevel"), "Snow2");
    EXPECT_EQ(world.label("LevelText"), "icecave");
}

// Nothing checks one code against the other, so a caller that sets just one of them gets a mixture
// like this one.
TEST(LevelChoice, MismatchedCodesAreAcceptedAsTheyAre) {
    ChoiceWorld world;
    world.call("ControlLevelsScript", "PlayCave1");
    world.call("LevelAssignScript", "FightLevel");
    world.load(2);
    EXPECT_EQ(world.label("WhichLevel"), "Cave1");
    EXPECT_EQ(world.label("LevelText"), "fight");
}

// ---- The world panels ----

struct PanelWorld : FixtureWorld {
    PanelWorld() {
        useScene(1, fixture("menu-levels.json"));
        start(1);
    }
    // Joins the names of the active panels with spaces, in the fixed order of the list. It gives
    // an empty string when none is active, so one comparison checks what is shown and what is
    // hidden.
    std::string shown() const {
        std::string panels;
        for (const char* name : {"LabPanel", "IceCavePanel", "CavePanel"}) {
            if (active(name)) {
                panels += panels.empty() ? name : std::string(" ") + name;
            }
        }
        return panels;
    }
};

TEST(WorldPanels, AllStartHidden) {
    PanelWorld world;
    EXPECT_EQ(world.shown(), "");
}

// The sound counts cover the whole sequence of operations, not just the last one.
struct PanelCase {
    std::vector<const char*> operations;
    const char* shown;
    long jumps;
    long shoots;
};

class WorldPanelSteps : public testing::TestWithParam<PanelCase> {};

TEST_P(WorldPanelSteps, ShowAtMostOnePanelWithTheirSounds) {
    PanelWorld world;
    for (const char* operation : GetParam().operations) {
        ASSERT_TRUE(world.call("LevelsScript", operation)) << operation;
    }
    EXPECT_EQ(world.shown(), GetParam().shown);
    EXPECT_EQ(world.countSounds("Jump"), GetParam().jumps);
    EXPECT_EQ(world.countSounds("Shoot"), GetParam().shoots);
}

// Opening a panel plays Jump and going back plays Shoot, whether or not anything changes: opening
// the ice cave twice gives two Jumps with the same panel shown, and going back with no panel open
// still gives one Shoot.
INSTANTIATE_TEST_SUITE_P(
    Sequences, WorldPanelSteps,
    testing::Values(PanelCase{{"OpenLabLevel"}, "LabPanel", 1, 0},
                    PanelCase{{"OpenLabLevel", "OpenIceCaveLevel"}, "IceCavePanel", 2, 0},
                    PanelCase{{"OpenIceCaveLevel", "OpenIceCaveLevel"}, "IceCavePanel", 2, 0},
                    PanelCase{{"OpenCaveLevel", "BackLevel"}, "", 1, 1},
                    PanelCase{{"BackLevel"}, "", 0, 1}));

TEST(WorldPanels, SwitchSilentlyWhileTheSoundGateIsClosed) {
    PanelWorld world;
    // The gate is the text of the SoundText label, so writing 0 there silences the three calls
    // that follow. The panels still switch, and the last call leaves the lab open.
    world.get("SoundText").setText("0");
    world.call("LevelsScript", "OpenCaveLevel");
    world.call("LevelsScript", "BackLevel");
    world.call("LevelsScript", "OpenLabLevel");
    EXPECT_EQ(world.shown(), "LabPanel");
    EXPECT_TRUE(world.soundsPlayed().empty());
}

TEST(WorldPanels, PlayLabLevel1OpensThePlaySceneAfterTheFrame) {
    PanelWorld world;
    // The panel world registers just scene 1, so the target of the load has to be added before the
    // call.
    world.useScene(2, fixture("empty.json"));
    world.call("LevelsScript", "PlayLabLevel1");
    // The load is deferred: the index is still 1 straight after the call and changes when the
    // frame has run.
    EXPECT_EQ(world.sceneIndex(), 1);
    world.frames(1);
    EXPECT_EQ(world.sceneIndex(), 2);
}

} // namespace
