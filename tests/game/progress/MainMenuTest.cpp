// The main menu: panels, switches, costume marks, bought items, rating and quitting.
#include "ProgressWorld.hpp"

#include "game/progress/MainMenuScript.hpp"

#include <array>

using game::MainMenuScript;
using progress_test::fixture;
using progress_test::FixtureWorld;

namespace {

struct MenuWorld : FixtureWorld {
    MenuWorld() {
        useScene(1, fixture("menu-main.json"));
        useScene(2, fixture("empty.json"));
        start(1);
    }
    // The result follows the order of the list passed in, not that of the scene, so expected
    // strings must name the objects in the same order as the lists below.
    std::string shownOf(std::initializer_list<const char*> names) const {
        std::string shown;
        for (const char* name : names) {
            if (active(name)) {
                shown += shown.empty() ? name : std::string(" ") + name;
            }
        }
        return shown;
    }
    std::string panels() const {
        return shownOf({"MenuPanel", "LevelPanel", "RulesPanel", "ShopPanel"});
    }
    std::string marks() const {
        return shownOf(
            {"Ok1", "Ok2", "Ok3", "Ok4", "Ok5", "Ok6", "Ok7", "Ok8", "OkF", "OkR", "OkH"});
    }
    std::string previews() const {
        return shownOf({"ImagePlayer1", "ImageFireP", "ImageRock", "ImageHood", "ImageLab1",
                        "ImageSnow1", "ImageCave1", "ImageLab2", "ImageSnow2", "ImageCave2",
                        "ImageRandom"});
    }
};

// Creation picks a costume mark but leaves the panels alone. All four are active as the fixture
// has them until the first Show call.
TEST(MainMenu, CreationMarksTheFirstCostumeAndHoldsGameOver) {
    MenuWorld world;
    EXPECT_EQ(world.marks(), "Ok1");
    EXPECT_EQ(world.label("GameOverText"), "1");
    EXPECT_EQ(world.panels(), "MenuPanel LevelPanel RulesPanel ShopPanel");
}

struct PanelCase {
    std::vector<const char*> operations;
    const char* panels;
    long shoots;
};

class MenuPanels : public testing::TestWithParam<PanelCase> {};

TEST_P(MenuPanels, ShowTheChosenPanelWithAClick) {
    MenuWorld world;
    for (const char* operation : GetParam().operations) {
        ASSERT_TRUE(world.call("MainMenuScript", operation)) << operation;
    }
    EXPECT_EQ(world.panels(), GetParam().panels);
    EXPECT_EQ(world.countSounds("Shoot"), GetParam().shoots);
}

// A Show call leaves its own panel as the only active one, but BackToMenu just adds the menu
// panel. ShowLevel, ShowRules, BackToMenu thus goes from LevelPanel to RulesPanel to MenuPanel
// with RulesPanel, at one Shoot per call. BackToMenu alone leaves all four as they were.
INSTANTIATE_TEST_SUITE_P(
    Sequences, MenuPanels,
    testing::Values(PanelCase{{"ShowShop"}, "ShopPanel", 1},
                    PanelCase{{"ShowRules"}, "RulesPanel", 1},
                    PanelCase{{"ShowLevel"}, "LevelPanel", 1},
                    PanelCase{{"ShowShop", "BackToMenu"}, "MenuPanel ShopPanel", 2},
                    PanelCase{{"ShowLevel", "ShowRules", "BackToMenu"}, "MenuPanel RulesPanel", 3},
                    PanelCase{{"BackToMenu"}, "MenuPanel LevelPanel RulesPanel ShopPanel", 1}));

TEST(MainMenu, PanelClicksAreSilentWhileTheSoundGateIsClosed) {
    MenuWorld world;
    // The same SoundText label that the sound switch writes also decides whether panel clicks are
    // heard.
    world.get("SoundText").setText("0");
    world.call("MainMenuScript", "ShowShop");
    world.call("MainMenuScript", "BackToMenu");
    EXPECT_EQ(world.countSounds("Shoot"), 0);
}

struct SwitchCase {
    const char* sound;
    const char* music;
    const char* shown; // of SoundOn, SoundOff, MusicOn, MusicOff
};

class MenuSwitches : public testing::TestWithParam<SwitchCase> {};

TEST_P(MenuSwitches, ShowTheStateOfTheirLabel) {
    MenuWorld world;
    world.get("SoundText").setText(GetParam().sound);
    world.get("MusicText").setText(GetParam().music);
    // The switches follow the labels in the menu's frame update, so a changed text shows after the
    // next frame.
    world.frames(1);
    EXPECT_EQ(world.shownOf({"SoundOn", "SoundOff", "MusicOn", "MusicOff"}), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Labels, MenuSwitches,
                         testing::Values(SwitchCase{"1", "1", "SoundOn MusicOn"},
                                         SwitchCase{"0", "1", "SoundOff MusicOn"},
                                         SwitchCase{"1", "0", "SoundOn MusicOff"},
                                         SwitchCase{"0", "0", "SoundOff MusicOff"},
                                         // Unknown texts change nothing: all four as authored.
                                         SwitchCase{"", "yes",
                                                    "SoundOn SoundOff MusicOn MusicOff"}));

TEST(MainMenu, TheSoundSwitchesWriteTheLabelAndShowSoundOnClicks) {
    MenuWorld world;
    // The method name is spelt with the digit 0, and the call looks it up by this exact string.
    world.call("MainMenuScript", "ShowSound0ff");
    EXPECT_EQ(world.label("SoundText"), "0");
    EXPECT_EQ(world.countSounds("Shoot"), 0);
    world.call("MainMenuScript", "ShowSoundOn");
    EXPECT_EQ(world.label("SoundText"), "1");
    // The label was still 0 when the switch was pressed. The click is heard because the label is
    // set to 1 before the sound gate is consulted.
    EXPECT_EQ(world.countSounds("Shoot"), 1);
}

// Two starts is the expected behaviour here, so a change that merges them into one will fail this
// test.
TEST(MainMenu, StartsTheSoundtrackTwiceWhenMusicIsOn) {
    MenuWorld world;
    world.seconds(0.1);
    EXPECT_EQ(world.countSounds("SoundTrackJ"), 2);
}

TEST(MainMenu, StartsNoSoundtrackWhenMusicIsOff) {
    MenuWorld world;
    // The label is changed after the scene has started and still prevents the music, so the
    // soundtrack is started by a later frame and not by creation.
    world.get("MusicText").setText("0");
    world.seconds(0.1);
    EXPECT_EQ(world.countSounds("SoundTrackJ"), 0);
}

// With sound closed, ShowMusicOn sets the music label to 1 but plays nothing. Once SoundText is 1,
// the same call plays the track once.
TEST(MainMenu, MusicOnObeysTheSoundGateNotTheMusicLabel) {
    MenuWorld world;
    world.get("SoundText").setText("0");
    world.get("MusicText").setText("0");
    world.call("MainMenuScript", "ShowMusicOff");
    world.call("MainMenuScript", "ShowMusicOn");
    EXPECT_EQ(world.label("MusicText"), "1");
    EXPECT_EQ(world.countSounds("SoundTrackJ"), 0);
    world.get("SoundText").setText("1");
    world.call("MainMenuScript", "ShowMusicOn");
    EXPECT_EQ(world.countSounds("SoundTrackJ"), 1);
}

// The costume code is the text of PlayerText. It selects one mark and one preview image, and the
// others of both groups must be hidden.
struct CostumeCase {
    const char* costume;
    const char* mark;
    const char* preview;
};

class CostumeMarks : public testing::TestWithParam<CostumeCase> {};

TEST_P(CostumeMarks, ShowTheMarkAndPreviewOfTheCostumeWorn) {
    MenuWorld world;
    world.get("PlayerText").setText(GetParam().costume);
    world.frames(1);
    EXPECT_EQ(world.marks(), GetParam().mark);
    EXPECT_EQ(world.previews(), GetParam().preview);
}

// The numbers of the marks follow no pattern in the codes: Lab1 has Ok2, Lab2 has Ok5, and three
// costumes have letters instead. The code is also the test's name and must stay alphanumeric.
INSTANTIATE_TEST_SUITE_P(Costumes, CostumeMarks,
                         testing::Values(CostumeCase{"Player1", "Ok1", "ImagePlayer1"},
                                         CostumeCase{"FireP", "OkF", "ImageFireP"},
                                         CostumeCase{"Rock", "OkR", "ImageRock"},
                                         CostumeCase{"Hood", "OkH", "ImageHood"},
                                         CostumeCase{"Lab1", "Ok2", "ImageLab1"},
                                         CostumeCase{"Snow1", "Ok3", "ImageSnow1"},
                                         CostumeCase{"Cave1", "Ok4", "ImageCave1"},
                                         CostumeCase{"Lab2", "Ok5", "ImageLab2"},
                                         CostumeCase{"Snow2", "Ok6", "ImageSnow2"},
                                         CostumeCase{"Cave2", "Ok7", "ImageCave2"},
                                         CostumeCase{"Random", "Ok8", "ImageRandom"}),
                         [](const auto& info) { return std::string(info.param.costume); });

TEST(CostumeMarks, AnUnknownCostumeKeepsTheFirstMarkAndTheAuthoredPreviews) {
    // Codes are matched whole and with their case: player1 differs from Player1 by one letter and
    // Fire is just the start of FireP. Without a match the mark from creation stays and no preview
    // is hidden.
    for (const char* costume : {"", "player1", "Fire"}) {
        MenuWorld world;
        world.get("PlayerText").setText(costume);
        world.frames(1);
        EXPECT_EQ(world.marks(), "Ok1") << '"' << costume << '"';
        EXPECT_EQ(world.previews(),
                  "ImagePlayer1 ImageFireP ImageRock ImageHood ImageLab1 ImageSnow1 ImageCave1 "
                  "ImageLab2 ImageSnow2 ImageCave2 ImageRandom");
    }
}

TEST(BoughtItems, HideTheirBuyControlForTheRestOfTheScene) {
    // Pairs each flag label with the buy control it hides. The size is written out, so it must
    // grow with the list.
    const std::array<std::pair<const char*, const char*>, 13> items{{
        {"SnowBuyText", "IceCaveB"},
        {"CaveBuyText", "CaveB"},
        {"SurvivalBuyText", "SurvivalB"},
        {"Lab1BText", "Lab1B"},
        {"FirePBText", "FirePB"},
        {"RockBText", "RockB"},
        {"HoodBText", "HoodB"},
        {"Lab2BText", "Lab2B"},
        {"Snow1BText", "Snow1B"},
        {"Snow2BText", "Snow2B"},
        {"Cave1BText", "Cave1B"},
        {"Cave2BText", "Cave2B"},
        {"RandomBText", "RandomB"},
    }};
    for (const auto& [flag, control] : items) {
        // A hidden control stays hidden, so each item needs a fresh world or the earlier ones
        // would spoil its check.
        MenuWorld world;
        world.get(flag).setText("1");
        world.frames(1);
        for (const auto& [otherFlag, otherControl] : items) {
            // This compares pointers, not text. It works because both loops take their pointers
            // from the same table; an equal string from elsewhere might have another address.
            // Checking all thirteen controls also catches a flag that hides the wrong one.
            EXPECT_EQ(world.active(otherControl), otherControl != control)
                << flag << " read 1; " << otherControl;
        }
        // Hiding works in one direction: putting the flag back to 0 does not bring the control
        // back within this scene.
        world.get(flag).setText("0");
        world.frames(1);
        EXPECT_FALSE(world.active(control)) << "never shown again";
    }
}

TEST(MainMenu, ClosingQuitsTheGame) {
    MenuWorld world;
    world.call("MainMenuScript", "Closing");
    // The test services record the request to quit, so the test process itself carries on.
    EXPECT_TRUE(world.services->quitRequested());
}

struct AddressCase {
    const char* packageId;
    const char* address; // empty: nothing is opened
};

class StorePage : public testing::TestWithParam<AddressCase> {};

TEST_P(StorePage, OpensOnlyAWellFormedPackageAddress) {
    MenuWorld world;
    world.settings.set("store.package_id", GetParam().packageId);
    world.call("MainMenuScript", "RateGame");
    std::vector<std::string> expected;
    // An empty address in the table becomes an empty list, so those cases assert that nothing at
    // all was opened.
    if (*GetParam().address != '\0') {
        expected.push_back(GetParam().address);
    }
    EXPECT_EQ(world.services->openedAddresses, expected);
}

// An accepted identifier has at least two parts separated by dots, so game fails. No part may be
// empty, which rules out doubled, leading and trailing dots, or begin with a digit, though rider2
// may end with one. Underscores pass; spaces, slashes and the query characters do not, so a
// setting cannot add anything to the address.
INSTANTIATE_TEST_SUITE_P(
    PackageIds, StorePage,
    testing::Values(AddressCase{"net.hoverrider.game", "market://details?id=net.hoverrider.game"},
                    AddressCase{"com.example.hover_rider2",
                                "market://details?id=com.example.hover_rider2"},
                    AddressCase{"", ""}, AddressCase{"game", ""}, AddressCase{"net..game", ""},
                    AddressCase{".net.game", ""}, AddressCase{"net.game.", ""},
                    AddressCase{"net.2game", ""}, AddressCase{"net.game&x=1", ""},
                    AddressCase{"net.game/../evil", ""}, AddressCase{"net game.app", ""}));

// The refused text is quoted in the log line, which shows the reader which setting value was at
// fault.
TEST(StorePage, ARefusedIdentifierIsLogged) {
    MenuWorld world;
    world.settings.set("store.package_id", "not a package");
    world.call("MainMenuScript", "RateGame");
    EXPECT_TRUE(
        world.logged("Not opening the store page: \"not a package\" is not a package identifier"));
}

} // namespace
