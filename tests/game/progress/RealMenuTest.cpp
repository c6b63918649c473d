// The real menu scene: every level and mode can be started with its on-screen controls,
// and each start reaches the play scene with its level, world and level number.
#include "ProgressWorld.hpp"

#include "game/progress/LevelAssignScript.hpp"
#include "game/progress/StarCountScript.hpp"

#include "engine/StateDump.hpp"

#include <sstream>

using game::LevelAssignScript;
using game::StarCountScript;
using progress_test::FixtureWorld;

namespace {

// The three target counters: kind-3 enemies, kind-2 enemies, crystals.
std::string targets(const FixtureWorld& world) {
    // Joins the counts with single spaces, always in the same order, so a whole start can be
    // compared with one literal: "7 100 100" means the first counter was set to 7 and the other
    // two rest at 100.
    std::string text;
    for (const char* name : {"Enemy3Script.Enemy3Score", "Enemy2Script.Enemy2Score",
                             "CrystalCoinsScript.CrystalScore"}) {
        bool found = false;
        if (!text.empty()) {
            text += ' ';
        }
        text += engine::staticText(*world.engine, name, found);
        // This has to be EXPECT and not ASSERT, because a fatal assertion returns without a value
        // and so does not compile in a function that returns a string.
        EXPECT_TRUE(found) << name;
    }
    return text;
}

// Counts left over from a lost run, which a new start must not inherit.
void leaveCountsOver(FixtureWorld& world) {
    // All three counters are disturbed, so a 100 in the expected targets shows that the start
    // itself put that counter back, not that it was untouched.
    world.call("Enemy3Script", "Play3Game10");
    world.call("Enemy2Script", "Play2Game5");
    world.call("CrystalCoinsScript", "PlayCGame20");
}

// Every level open, the menu shown.
void openEveryLevel(FixtureWorld& world) {
    // Each world has two keys here, since wins on a third level open nothing. The wins must be in
    // the store before the scene starts, because the counters are loaded from it when the menu is
    // created.
    for (const char* key :
         {"LabEasy", "LabMedium", "IceEasy", "IceMedium", "CaveEasy", "CaveMedium"}) {
        // Nine wins is the lowest count that opens the next level; eight still leaves it locked.
        world.store->setInt(key, 9);
    }
    world.start(1);
    world.frames(2);
}

// One way from the menu into the play scene, with what that scene must show on arrival.
struct StartCase {
    // Pressed in order from the menu's first panel; each click relies on the panel the one before
    // it opened.
    std::vector<const char*> clicks;
    // Also decides the clock check: the text "Survival" marks the case where the seconds must
    // return to 0.
    const char* whichLevel;
    const char* levelText;
    // Runs from 1 to 9 through the three worlds; survival and the duels use 0.
    int startInt;
    // In the format of targets(), with 100 for a counter the level does not use.
    const char* targets;
};

class MenuStarts : public testing::TestWithParam<StartCase> {};

// Plays the whole path by clicks in one world, then reads labels, statics and counters in the play
// scene. The leftovers are planted after the menu is up and before the first click, so what clears
// them must happen between the clicks and the arrival.
TEST_P(MenuStarts, ReachThePlaySceneWithTheChosenLevel) {
    FixtureWorld world;
    openEveryLevel(world);
    // A marker value: it is still 33 afterwards if the start leaves the clock alone, and 0 if the
    // start resets it.
    LevelAssignScript::Sec = 33;
    leaveCountsOver(world);
    for (const char* name : GetParam().clicks) {
        // Fatal, because after a refused click the following buttons would not be reachable and
        // their failures would only be noise. No frame runs between clicks, so a panel must accept
        // clicks as soon as it is opened.
        ASSERT_TRUE(world.click(name)) << name << " did not take the click";
    }
    // The click only requests the scene; the change happens at the end of this frame.
    world.frames(1);
    ASSERT_EQ(world.sceneIndex(), 2);
    EXPECT_EQ(world.label("WhichLevel"), GetParam().whichLevel);
    EXPECT_EQ(world.label("LevelText"), GetParam().levelText);
    EXPECT_EQ(StarCountScript::StartInt, GetParam().startInt);
    EXPECT_EQ(targets(world), GetParam().targets);
    // Wrapped in std::string so that the text is compared; two const char pointers would be
    // compared by address.
    const bool survival = std::string(GetParam().whichLevel) == "Survival";
    EXPECT_EQ(LevelAssignScript::Sec, survival ? 0 : 33) << "only survival restarts the clock";
}

// Most levels are entered by just one of their two buttons, the plain name or the one ending in b;
// LevelCards covers both for each level. The four duel buttons expect identical results, since the
// arena does not show in these values.
INSTANTIATE_TEST_SUITE_P(
    EveryLevelAndMode, MenuStarts,
    testing::Values(
        StartCase{{"PlayButton", "LabWorldButton", "LabLevel1"}, "Lab1", "lab", 1, "7 100 100"},
        StartCase{{"PlayButton", "LabWorldButton", "LabLevel1b"}, "Lab1", "lab", 1, "7 100 100"},
        StartCase{{"PlayButton", "LabWorldButton", "Lab2"}, "Lab2", "lab", 2, "10 100 100"},
        StartCase{{"PlayButton", "LabWorldButton", "Lab3b"}, "Lab3", "lab", 3, "100 100 5"},
        StartCase{{"PlayButton", "IceCaveWorldButton", "IceCaveLevel1"},
                  "Snow1",
                  "icecave",
                  4,
                  "7 100 100"},
        StartCase{
            {"PlayButton", "IceCaveWorldButton", "IceCave2b"}, "Snow2", "icecave", 5, "100 100 5"},
        StartCase{
            {"PlayButton", "IceCaveWorldButton", "IceCave3"}, "Snow3", "icecave", 6, "100 5 100"},
        StartCase{
            {"PlayButton", "CaveWorldButton", "CaveLevel1b"}, "Cave1", "cave", 7, "10 100 100"},
        StartCase{{"PlayButton", "CaveWorldButton", "Cave2"}, "Cave2", "cave", 8, "100 100 7"},
        StartCase{{"PlayButton", "CaveWorldButton", "Cave3b"}, "Cave3", "cave", 9, "100 10 100"},
        StartCase{{"PlayButton", "SurvivalButton"}, "Survival", "survive", 0, "100 100 100"},
        StartCase{{"PlayButton", "FightLabButton"}, "Fight", "fight", 0, "100 100 100"},
        StartCase{{"PlayButton", "FightSnowButton"}, "Fight", "fight", 0, "100 100 100"},
        StartCase{{"PlayButton", "FightCaveButton"}, "Fight", "fight", 0, "100 100 100"},
        StartCase{{"PlayButton", "FightTrainButton"}, "Fight", "fight", 0, "100 100 100"}));

// The one counter of `counts` that a start filled; the others rest at 100.
std::string filledCounter(const std::string& counts) {
    // For "100 100 5" this returns "5". If no counter was filled the result is empty, and if
    // several were it is the last one; the count check fails in both cases. A level whose goal was
    // 100 could not be told from a resting counter.
    std::istringstream in(counts);
    std::string value;
    std::string filled;
    int filledCount = 0;
    while (in >> value) {
        if (value != "100") {
            filled = value;
            ++filledCount;
        }
    }
    EXPECT_EQ(filledCount, 1) << counts;
    return filled;
}

// One level card and the button that opens its world's panel.
struct CardCase {
    const char* worldButton;
    // The stem for three names: "Lab2" gives the buttons Lab2 and Lab2b and the caption
    // Lab2GoalText.
    const char* card;
};

class LevelCards : public testing::TestWithParam<CardCase> {};

// What a card promises ("x 7") is the count its level starts from, by either of its buttons.
TEST_P(LevelCards, CaptionIsTheCountBothOfItsButtonsSet) {
    const std::string card = GetParam().card;
    for (const std::string& button : {card, card + "b"}) {
        // Each button gets a new world, because the first click leaves the menu and its counts
        // would carry into the second round.
        FixtureWorld world;
        openEveryLevel(world);
        ASSERT_TRUE(world.click("PlayButton"));
        ASSERT_TRUE(world.click(GetParam().worldButton));
        // Read before the level button is clicked, as the caption belongs to the menu scene. For
        // LabLevel1 it is "x 7", matched later against the 7 in "7 100 100".
        std::string caption = world.label(card + "GoalText");
        ASSERT_TRUE(world.click(button)) << button;
        world.frames(1);
        ASSERT_EQ(world.sceneIndex(), 2);
        EXPECT_EQ(caption, "x " + filledCounter(targets(world))) << button;
    }
}

// The card names serve as test names, which must be unique and made of letters, digits or
// underscores; a new card has to keep to that.
INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelCards,
                         testing::Values(CardCase{"LabWorldButton", "LabLevel1"},
                                         CardCase{"LabWorldButton", "Lab2"},
                                         CardCase{"LabWorldButton", "Lab3"},
                                         CardCase{"IceCaveWorldButton", "IceCaveLevel1"},
                                         CardCase{"IceCaveWorldButton", "IceCave2"},
                                         CardCase{"IceCaveWorldButton", "IceCave3"},
                                         CardCase{"CaveWorldButton", "CaveLevel1"},
                                         CardCase{"CaveWorldButton", "Cave2"},
                                         CardCase{"CaveWorldButton", "Cave3"}),
                         [](const auto& info) { return std::string(info.param.card); });

// The refusals and the final accepted click come from the same open panel, which ties the refusals
// to the locks.
TEST(RealMenu, LockedLevelsTakeNoClickUntilTheirWorldsFirstLevelsAreWon) {
    FixtureWorld world;
    // One win short of the nine needed, the closest a level can be while still locked.
    world.store->setInt("LabEasy", 8);
    world.start(1);
    world.frames(2);
    world.click("PlayButton");
    world.click("LabWorldButton");
    EXPECT_FALSE(world.click("Lab2"));
    EXPECT_FALSE(world.click("Lab2b"));
    EXPECT_FALSE(world.click("Lab3"));
    EXPECT_NE(world.label("Lab2Text"), "");
    // Shows that the lab panel is open and takes clicks, so the false results above cannot come
    // from a hidden panel.
    EXPECT_TRUE(world.click("LabLevel1"));
}

// Walks one path through the panels, so each step starts from the state the last one left. Back
// controls go up one step: from the cave panel to the level panel, then to the menu.
TEST(RealMenu, ThePanelsOpenAndCloseWithTheirControls) {
    FixtureWorld world;
    world.start(1);
    world.frames(1);
    EXPECT_FALSE(world.active("LabPanel"));
    world.click("PlayButton");
    // Opening the level panel also hides the menu panel, so one replaces the other.
    EXPECT_FALSE(world.active("MenuPanel"));
    EXPECT_TRUE(world.active("LevelPanel"));
    world.click("CaveWorldButton");
    EXPECT_TRUE(world.active("CavePanel"));
    world.click("CavePanelBack");
    EXPECT_FALSE(world.active("CavePanel"));
    world.click("LevelBack");
    EXPECT_TRUE(world.active("MenuPanel"));
    world.click("RulesButton");
    EXPECT_TRUE(world.active("RulesPanel"));
    EXPECT_FALSE(world.active("LevelPanel"));
    world.click("RulesBack");
    EXPECT_TRUE(world.active("MenuPanel"));
}

TEST(RealMenu, ShowsTheStoredRecordAndWins) {
    FixtureWorld world;
    // Stored before the start, so that the labels have to take the numbers from the store.
    world.store->setInt("SaveSec", 77);
    world.store->setInt("CaveMedium", 4);
    world.start(1);
    world.frames(1);
    EXPECT_EQ(world.label("SurvivalStat"), "Survival record : 77");
    EXPECT_EQ(world.label("CaveMStat"), "Cave/Medium Wins : 4");
}

// A level chosen by script, and the restart control the fourth scene must offer for it.
struct RestartCase {
    // A ControlLevelsScript method, called directly in place of the menu's clicks.
    const char* levelSetter;
    const char* restartButton;
    int startInt;
    const char* targets;
};

class ResultRestarts : public testing::TestWithParam<RestartCase> {};

// Chooses the level in the menu scene and then loads scene 4, so the choice has to outlive the
// scene change for the right button to appear.
TEST_P(ResultRestarts, LeadBackIntoTheSameLevel) {
    FixtureWorld world;
    world.start(1);
    world.call("ControlLevelsScript", GetParam().levelSetter);
    world.load(4);
    world.frames(1);
    ASSERT_TRUE(world.active(GetParam().restartButton));
    // Planted once the result scene is up, so the restart click has to clear them. For PlayLab2
    // the targets must then read "10 100 100", with no trace of the other two.
    leaveCountsOver(world);
    LevelAssignScript::Sec = 12;
    EXPECT_TRUE(world.click(GetParam().restartButton));
    world.frames(1);
    EXPECT_EQ(world.sceneIndex(), 2);
    EXPECT_EQ(StarCountScript::StartInt, GetParam().startInt);
    EXPECT_EQ(targets(world), GetParam().targets);
    // RestartButton10 is the control paired with PlaySurvival in the cases below.
    const bool survival = std::string(GetParam().restartButton) == "RestartButton10";
    EXPECT_EQ(LevelAssignScript::Sec, survival ? 0 : 12) << "only survival restarts the clock";
}

// The expected numbers and targets are those of the menu starts, so a change to a level's goal has
// to be made in both tables.
INSTANTIATE_TEST_SUITE_P(
    EveryLevel, ResultRestarts,
    testing::Values(RestartCase{"PlayLab1", "RestartButton1", 1, "7 100 100"},
                    RestartCase{"PlayLab2", "RestartButton2", 2, "10 100 100"},
                    RestartCase{"PlayLab3", "RestartButton3", 3, "100 100 5"},
                    RestartCase{"PlaySnow1", "RestartButton4", 4, "7 100 100"},
                    RestartCase{"PlaySnow2", "RestartButton5", 5, "100 100 5"},
                    RestartCase{"PlaySnow3", "RestartButton6", 6, "100 5 100"},
                    RestartCase{"PlayCave1", "RestartButton7", 7, "10 100 100"},
                    RestartCase{"PlayCave2", "RestartButton8", 8, "100 100 7"},
                    RestartCase{"PlayCave3", "RestartButton9", 9, "100 10 100"},
                    RestartCase{"PlaySurvival", "RestartButton10", 0, "100 100 100"},
                    RestartCase{"PlayFight", "RestartButton11", 0, "100 100 100"}));

// The same level is set for both scenes. PlaySnow2 has level number 5, and scene 3 is left through
// MenuButton5, while scene 4 has one menu control under another name.
TEST(ResultScreens, TheirMenuControlsLeadToTheMenu) {
    for (int scene : {3, 4}) {
        FixtureWorld world;
        world.start(1);
        world.call("ControlLevelsScript", "PlaySnow2");
        world.load(scene);
        world.frames(1);
        EXPECT_TRUE(world.click(scene == 3 ? "MenuButton5" : "OverMenuButton")) << scene;
        world.frames(1);
        EXPECT_EQ(world.sceneIndex(), 1) << scene;
    }
}

} // namespace

namespace {

// A chosen mode and the counters that must remain after the clearing call.
struct DuelCase {
    const char* levelSetter;
    const char* targets;
};

class DuelRestart : public testing::TestWithParam<DuelCase> {};

// Sets a crystal count whatever the mode is, then clears. The count may vanish only if the mode is
// a duel.
TEST_P(DuelRestart, LeavesNoTargetCountInADuel) {
    FixtureWorld world;
    world.start(4);
    world.call("ControlLevelsScript", GetParam().levelSetter);
    // The number in the method's name is not the count: the cases below that keep it expect 5
    // crystals.
    world.call("CrystalCoinsScript", "PlayCGame10"); // as the third levels' restart sets it
    world.call("DuelRestartScript", "ClearDuelTargets");
    EXPECT_EQ(targets(world), GetParam().targets);
}

// Survival also has level number 0 but keeps its 5, so the clearing must depend on the duel itself
// and not on the missing level number.
INSTANTIATE_TEST_SUITE_P(Levels, DuelRestart,
                         testing::Values(DuelCase{"PlayFight", "100 100 100"},
                                         DuelCase{"PlayLab3", "100 100 5"},
                                         DuelCase{"PlaySurvival", "100 100 5"}));

} // namespace

namespace {

// Sound and music are switched in turn, each off and on again, in one world.
TEST(RealMenu, TheSwitchesChangeTheLabelAtOnceAndStoreTheSetting) {
    FixtureWorld world;
    world.start(1);
    world.frames(2);
    ASSERT_TRUE(world.active("SoundOn"));
    world.click("SoundOn");
    // Checked before any frame runs: the click itself must change both the label and the store.
    EXPECT_EQ(world.label("SoundText"), "0");
    EXPECT_EQ(world.store->getInt("SoundInt"), 0);
    // The on and off controls trade places in a later frame, not within the click.
    world.frames(1);
    EXPECT_TRUE(world.active("SoundOff"));
    EXPECT_FALSE(world.active("SoundOn"));
    world.click("SoundOff");
    EXPECT_EQ(world.label("SoundText"), "1");
    EXPECT_EQ(world.store->getInt("SoundInt"), 1);
    world.click("MusicOn");
    EXPECT_EQ(world.label("MusicText"), "0");
    EXPECT_EQ(world.store->getInt("MusicInt"), 0);
    // Several frames pass so that anything rewriting the label each frame gets its chance to undo
    // the change.
    world.frames(3);
    EXPECT_TRUE(world.active("MusicOff"));
    EXPECT_EQ(world.label("MusicText"), "0") << "the wallet keeps the stored setting";
    world.click("MusicOff");
    world.frames(3);
    EXPECT_EQ(world.label("MusicText"), "1");
    EXPECT_EQ(world.store->getInt("MusicInt"), 1);
}

// The cave is left unbought as the counterexample: its lock and buy control must remain while the
// others go.
TEST(RealMenu, BoughtWorldsLoseTheirLockAndTheirBuyControl) {
    FixtureWorld world;
    world.store->setInt("SNB", 1);
    world.store->setInt("SVB", 1);
    world.start(1);
    world.frames(2);
    EXPECT_FALSE(world.active("IceCaveLock"));
    EXPECT_TRUE(world.active("CaveLock"));
    EXPECT_FALSE(world.active("SurvivalLock"));
    // activeSelf reads the object's own switch. The active() helper also depends on the parents,
    // so a closed panel would make both buy controls look gone.
    EXPECT_FALSE(world.get("IceCaveB").activeSelf());
    EXPECT_TRUE(world.get("CaveB").activeSelf());
}

// Follows one arena name through a duel, its restart and a later level start, all in one world
// because the value under test is what carries over.
TEST(RealMenu, ADuelKeepsItsArenaThroughARestartAndALevelClearsIt) {
    FixtureWorld world;
    world.start(1);
    world.frames(2);
    world.click("PlayButton");
    world.click("FightCaveButton");
    world.frames(2);
    ASSERT_EQ(world.sceneIndex(), 2);
    EXPECT_EQ(world.label("FightLevelText"), "Cave");
    world.load(4);
    world.frames(1);
    ASSERT_TRUE(world.active("RestartButton9"))
        << "a duel in the cave restarts as the cave's third";
    // RestartButton9 normally starts the third cave level with "100 10 100". In a duel it must end
    // with all three counters at 100, so both these leftovers and that level's own count have to
    // go.
    leaveCountsOver(world);
    world.click("RestartButton9");
    world.frames(2);
    EXPECT_EQ(world.label("FightLevelText"), "Cave");
    EXPECT_EQ(world.label("WhichLevel"), "Fight");
    EXPECT_EQ(targets(world), "100 100 100");
    // Goes back through the menu with the arena still set, so the lab start has to empty the label
    // itself.
    world.load(1);
    world.frames(2);
    world.click("PlayButton");
    world.click("LabWorldButton");
    world.click("LabLevel1");
    world.frames(2);
    EXPECT_EQ(world.label("FightLevelText"), "");
}

} // namespace
