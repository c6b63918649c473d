// The shop's stored costume choice and the random switch among owned costumes.
#include "RunWorld.hpp"
#include "support/TempPath.hpp"

#include "engine/Store.hpp"
#include "game/player/PlayerScript.hpp"

#include <gtest/gtest.h>

using engine::Key;
using game::PlayerScript;
using playertest::Labels;
using playertest::RunWorld;

namespace {

// operation is the script method called by name; costume and switchFlag are what it must leave in
// the statics, the store and the labels.
struct ChoiceCase {
    const char* operation;
    const char* costume;
    int switchFlag;
};

class CostumeChoice : public ::testing::TestWithParam<ChoiceCase> {};

// Two keys change, yet the write count may rise by just one, so both values have to be saved
// together. The statics and the store are checked before any frame runs; the labels and the button
// follow in the next frame.
TEST_P(CostumeChoice, SetsBothStaticsAndStoresThem) {
    const ChoiceCase& c = GetParam();
    RunWorld world;
    world.startRun();
    const long writesBefore = world.store->writesMade();
    ASSERT_TRUE(world.call("PlayerScript", c.operation));
    EXPECT_EQ(world.store->writesMade(), writesBefore + 1) << "saved at once";
    EXPECT_EQ(PlayerScript::PlayerCustume, c.costume);
    EXPECT_EQ(PlayerScript::SwitchInt, c.switchFlag);
    EXPECT_EQ(world.store->getString("PlayerCustume"), c.costume);
    EXPECT_EQ(world.store->getInt("SwitchInt"), c.switchFlag);
    world.frames(1);
    EXPECT_EQ(world.label("PlayerText"), c.costume);
    EXPECT_EQ(world.label("SwitchText"), std::to_string(c.switchFlag));
    EXPECT_EQ(world.get("SwitchButton").activeSelf(), c.switchFlag == 1);
}

// Player1 is the one choice that clears the switch flag and so hides the button. SwitchCostume
// stores "Random" as if it were a costume name.
INSTANTIATE_TEST_SUITE_P(
    Shop, CostumeChoice,
    ::testing::Values(ChoiceCase{"Player1Costume", "Player1", 0},
                      ChoiceCase{"RockCostume", "Rock", 1}, ChoiceCase{"HoodCostume", "Hood", 1},
                      ChoiceCase{"FirePCostume", "FireP", 1}, ChoiceCase{"Lab1Costume", "Lab1", 1},
                      ChoiceCase{"Lab2Costume", "Lab2", 1}, ChoiceCase{"Snow1Costume", "Snow1", 1},
                      ChoiceCase{"Snow2Costume", "Snow2", 1},
                      ChoiceCase{"Cave1Costume", "Cave1", 1},
                      ChoiceCase{"Cave2Costume", "Cave2", 1},
                      ChoiceCase{"SwitchCostume", "Random", 1}),
    [](const auto& info) { return std::string(playertest::caseName(info.param.operation)); });

// A drawn number selects a row of costumes, and the first owned one in that row is worn. Owned
// means that the shop label named here reads "1".
struct SwitchCase {
    int draw;
    std::vector<const char*> owned; // shop flags reading "1"
    const char* worn;
};

void PrintTo(const SwitchCase& c, std::ostream* out) {
    *out << "draw " << c.draw << " -> " << c.worn;
}

class SwitchDraws : public ::testing::TestWithParam<SwitchCase> {};

// The owned flags go in as labels when the run is created. The draw is rigged only after the first
// frame, because the background's tint takes a draw in that frame and would use it up.
TEST_P(SwitchDraws, WearTheFirstOwnedCostumeOfTheDrawnRow) {
    const SwitchCase& c = GetParam();
    Labels labels;
    for (const char* flag : c.owned) {
        labels.emplace(flag, "1");
    }
    RunWorld world;
    world.startRun(labels);
    world.frames(1);
    world.rig({c.draw});
    ASSERT_TRUE(world.call("PlayerScript", "SwitchCharacters"));
    EXPECT_EQ(PlayerScript::PlayerCustume, c.worn);
}

// The order of this list has no effect; the drawn row decides. With Snow1 listed before Lab2, draw
// 5 still wears Lab2.
const std::vector<const char*> everything = {"FirePBText", "RockBText",  "HoodBText",
                                             "Lab1BText",  "Lab2BText",  "Snow1BText",
                                             "Snow2BText", "Cave1BText", "Cave2BText"};

// Draw 2 shows the search: with everything owned it wears Lab1, with just Snow1 it passes on to
// Snow1, with just FireP to FireP, and with nothing it falls back to Player1. Draws 1 and 11 wear
// Player1 even when everything is owned.
INSTANTIATE_TEST_SUITE_P(
    Rows, SwitchDraws,
    ::testing::Values(
        SwitchCase{1, everything, "Player1"}, SwitchCase{2, {}, "Player1"},
        SwitchCase{2, everything, "Lab1"}, SwitchCase{2, {"Snow1BText"}, "Snow1"},
        SwitchCase{2, {"FirePBText"}, "FireP"},
        SwitchCase{3, {"Cave1BText", "FirePBText"}, "Cave1"}, SwitchCase{4, {"Lab1BText"}, "Lab1"},
        SwitchCase{5, {"Snow1BText", "Lab2BText"}, "Lab2"}, SwitchCase{6, {"Snow1BText"}, "Snow1"},
        SwitchCase{7, everything, "Cave2"}, SwitchCase{7, {"HoodBText"}, "Hood"},
        SwitchCase{8, {"Lab1BText"}, "Lab1"}, SwitchCase{9, {"Snow2BText"}, "Snow2"},
        SwitchCase{9, {"Lab1BText"}, "Player1"}, // the row has two choices
        SwitchCase{10, {"RockBText", "Lab1BText"}, "Rock"}, SwitchCase{10, {"Lab1BText"}, "Lab1"},
        SwitchCase{3, {"RandomBText"}, "Player1"}, // never consulted
        SwitchCase{11, everything, "Player1"}),
    [](const auto& info) {
        // googletest rejects duplicate case names, so the index keeps two cases with the same draw
        // and costume apart.
        return std::string("Draw" + std::to_string(info.param.draw) + "Wears" + info.param.worn +
                           "_" + std::to_string(info.index));
    }); // a draw of no row

TEST(CostumeSwitch, WithOnlyTheFirstCostumeEveryDrawWearsIt) {
    RunWorld world;
    world.startRun();
    world.frames(1);
    for (int draw = 1; draw <= 10; ++draw) {
        // Rigged anew for each pass, as a call to SwitchCharacters uses up one draw.
        world.rig({draw});
        world.call("PlayerScript", "SwitchCharacters");
        EXPECT_EQ(PlayerScript::PlayerCustume, "Player1") << "draw " << draw;
    }
}

TEST(CostumeSwitch, ChangesOnlyTheWornCostumeAndShowsItFromTheNextAction) {
    RunWorld world;
    // The stored choice must be there before the run is created, since that is when the script
    // reads it.
    world.store->setString("PlayerCustume", "Rock");
    world.store->setInt("SwitchInt", 1);
    world.startRun({{"Snow1BText", "1"}});
    world.frames(1);
    const long writesBefore = world.store->writesMade();
    world.rig({6});
    world.call("PlayerScript", "SwitchCharacters");
    // The checks up to the next frame depend on none having run: the static has changed, while the
    // store, the sprite and the label still say Rock. The frame then updates the label, and the
    // jump the sprite.
    EXPECT_EQ(world.store->writesMade(), writesBefore) << "nothing stored";
    EXPECT_EQ(PlayerScript::PlayerCustume, "Snow1");
    EXPECT_EQ(PlayerScript::SwitchInt, 1);
    EXPECT_EQ(world.store->getString("PlayerCustume"), "Rock");
    EXPECT_EQ(world.player().sprite, "player_rock_stand") << "no sprite until the next action";
    EXPECT_EQ(world.label("PlayerText"), "Rock") << "the label follows next frame";
    world.frames(1);
    EXPECT_EQ(world.label("PlayerText"), "Snow1");
    world.click("Jump");
    EXPECT_EQ(world.player().sprite, "player_snow1_jump");
}

TEST(CostumeSwitch, HoldingLeftSwitchesEveryStepWithAFreshDraw) {
    RunWorld world;
    world.startRun({{"Lab1BText", "1"}, {"Lab2BText", "1"}, {"Snow1BText", "1"}});
    world.frames(1);
    // One draw for each of the three held frames. Draw 2 gives Lab1, 3 gives Lab2 and 4 gives
    // Snow1, so a draw used twice or a skipped step would change the list.
    world.rig({2, 3, 4});
    world.hold(Key::Left);
    std::vector<std::string> worn;
    for (int i = 0; i < 3; ++i) {
        world.frames(1);
        worn.push_back(PlayerScript::PlayerCustume.value_or("(unset)"));
    }
    EXPECT_EQ(worn, (std::vector<std::string>{"Lab1", "Lab2", "Snow1"}));
}

TEST(CostumeSwitch, SwitchButtonSwitchesFlashesAndPlaysPower) {
    RunWorld world;
    world.store->setString("PlayerCustume", "Hood");
    // The flag has to be 1 for the button to be active, and the frame after the start applies it;
    // otherwise the click would find no button to take it.
    world.store->setInt("SwitchInt", 1);
    world.startRun({{"Lab1BText", "1"}});
    world.frames(1);
    world.rig({2});
    // Marked just before the click, so earlier sounds don't count.
    world.mark();
    ASSERT_TRUE(world.click("SwitchButton"));
    EXPECT_EQ(PlayerScript::PlayerCustume, "Lab1");
    EXPECT_EQ(world.playedSinceMark(), std::vector<std::string>{"Power"});
    // Checked without running a frame, while the flash is still at full opacity.
    EXPECT_DOUBLE_EQ(world.get("Transition").color.a, 1.0);
}

TEST(CostumeStore, TheStoredShopChoiceComesBackAtTheNextCreation) {
    RunWorld world;
    world.startRun({{"Snow2BText", "1"}});
    // Rock is stored by the shop method, whereas the switch to Snow2 changes the static alone.
    // Creating the scene again reads the store, so Rock returns.
    world.call("PlayerScript", "RockCostume");
    world.rig({5});
    world.call("PlayerScript", "SwitchCharacters");
    ASSERT_EQ(PlayerScript::PlayerCustume, "Snow2");
    ASSERT_TRUE(world.click("PauseButton"));
    ASSERT_TRUE(world.click("PauseRestartButton"));
    world.frames(1);
    EXPECT_EQ(PlayerScript::PlayerCustume, "Rock");
    EXPECT_EQ(world.player().sprite, "player_rock_stand");
}

TEST(CostumeStore, WithoutAStoredChoiceTheSwitchedCostumeStays) {
    RunWorld world;
    world.startRun({{"Cave1BText", "1"}});
    world.rig({6});
    world.call("PlayerScript", "SwitchCharacters");
    // Loading the scene again creates a new script, but the static outlives it. With nothing in
    // the store to replace it, Cave1 stays and is also the costume drawn at the start.
    world.engine->requestLoad(2);
    world.frames(1);
    EXPECT_EQ(PlayerScript::PlayerCustume, "Cave1");
    EXPECT_EQ(world.player().sprite, "player_cave1_stand");
}

TEST(CostumeStore, SurvivesARestartOfTheProgram) {
    const std::string path = support::tempPath("costume-store.sqlite");
    // A file left by an earlier run would bring its own stored choice along.
    std::remove(path.c_str());
    {
        // The inner block destroys the first world before the second opens the same file, which
        // stands in for closing the program.
        RunWorld world(path);
        world.startRun();
        world.engine->requestLoad(1);
        world.frames(1);
        ASSERT_TRUE(world.call("PlayerScript", "SwitchCostume"));
    }
    RunWorld world(path); // statics back to their launch values
    // Empty before the run starts, so the "Random" seen later can only have come from the file.
    EXPECT_FALSE(PlayerScript::PlayerCustume.has_value());
    world.startRun();
    world.frames(1);
    EXPECT_EQ(world.label("PlayerText"), "Random");
    EXPECT_EQ(world.label("SwitchText"), "1");
    EXPECT_TRUE(world.get("SwitchButton").activeSelf());
    EXPECT_EQ(world.player().sprite, "player_player1_stand")
        << "the random costume looks like the first";
    std::remove(path.c_str());
}

TEST(CostumeStore, FirstLaunchShowsNoCostumeAndHidesTheSwitch) {
    RunWorld world;
    world.startRun();
    EXPECT_EQ(world.label("PlayerText"), "");
    EXPECT_EQ(world.label("SwitchText"), "0");
    world.frames(1);
    EXPECT_FALSE(world.get("SwitchButton").activeSelf());
    // No draw is rigged: with nothing owned, draws 1 to 10 all end on Player1.
    world.tap(Key::Left); // the key still switches
    EXPECT_EQ(PlayerScript::PlayerCustume, "Player1");
}

TEST(CostumeStore, TheMenuRiderPublishesTheChoiceForTheShop) {
    RunWorld world;
    world.startRun();
    // The menu scene has a PlayerScript of its own, and the call has to reach that one. Its labels
    // follow a frame later, as in play.
    world.engine->requestLoad(1);
    world.frames(1);
    ASSERT_EQ(world.sceneIndex(), 1);
    world.call("PlayerScript", "Cave2Costume");
    world.frames(1);
    EXPECT_EQ(world.label("PlayerText"), "Cave2");
    EXPECT_EQ(world.label("SwitchText"), "1");
}

} // namespace
