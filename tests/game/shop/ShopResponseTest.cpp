// The shop and the offers answer every press: a price the wallet cannot pay looks so and
// says why, and an offer that can give nothing right now says so.
#include "game/shop/CoinsScript.hpp"
#include "support/World.hpp"

#include <gtest/gtest.h>

namespace {

// Drives the shop through its buttons and checks the notes, colours, sounds and wallet that answer
// a press. Tests that need a given number of crystals put it in the store before calling this
// helper, which starts the menu scene and opens the shop from it. Later steps read the scene's
// objects by name, after a frame or more where the answer needs one. The two parameterised suites
// run one press against a table of wallets or of advert conditions.
void openShop(support::World& world) {
    world.start(1);
    world.frames(2);
    ASSERT_TRUE(world.click("ShopButton"));
    world.frames(1);
}

TEST(ShopPrices, APriceTheWalletCannotPayLooksSoAndAPressSaysWhy) {
    support::World world;
    world.store->setInt("Crystals", 1000);
    openShop(world);
    // With 1000 crystals in the wallet one price can be paid and the other cannot, so both looks
    // are compared in the same shop.
    const engine::Object& payable = world.get("Lab1B"); // 300
    const engine::Object& tooDear = world.get("Lab2B"); // 12050
    EXPECT_EQ(payable.color.r, 1.0f);
    EXPECT_LT(tooDear.color.r, 1.0f);
    EXPECT_NE(world.get("Lab2BPrice").text->color.g, world.get("Lab1BPrice").text->color.g);

    EXPECT_FALSE(world.get("ShopNote").activeSelf());
    ASSERT_TRUE(world.click("Lab2B"));
    EXPECT_TRUE(world.get("ShopNote").activeSelf());
    // 12050 - 1000 = 11050.
    EXPECT_EQ(world.label("ShopNote"), "You need 11050 more crystals for this");
    EXPECT_EQ(game::CoinsScript::Crystals, 1000) << "nothing bought";
    // 180 frames, long enough for the note to hide. It must be gone before the next press, or the
    // check after that press could not tell an old note from a new one.
    world.seconds(3);
    EXPECT_FALSE(world.get("ShopNote").activeSelf()) << "the note goes again";

    ASSERT_TRUE(world.click("Lab1B"));
    EXPECT_FALSE(world.get("ShopNote").activeSelf()) << "a price that is paid needs no note";
    // 1000 - 300 = 700.
    EXPECT_EQ(game::CoinsScript::Crystals, 700);
}

// The level's "Short of crystals?" panel leads to the shop.
TEST(ShopPrices, TheLevelsShortOfCrystalsPanelLeadsToTheShop) {
    support::World world;
    world.start(1);
    world.frames(2);
    ASSERT_TRUE(world.click("PlayButton"));
    ASSERT_TRUE(world.click("LabWorldButton"));
    // Set before the level is pressed, because the panel is already expected two frames after that
    // press.
    world.rig({1}); // the panel's one-in-five draw
    ASSERT_TRUE(world.click("LabLevel1"));
    world.frames(2);
    ASSERT_EQ(world.sceneIndex(), 2);
    ASSERT_TRUE(world.get("GetMore").activeInHierarchy());
    ASSERT_TRUE(world.click("GetMoreShop"));
    world.frames(2);
    // Scene 1 holds the menu and the shop alike, so the scene index alone does not show that the
    // shop opened; the panels are checked too.
    ASSERT_EQ(world.sceneIndex(), 1);
    EXPECT_TRUE(world.get("ShopPanel").activeSelf());
    for (const char* other : {"MenuPanel", "LevelPanel", "RulesPanel"}) {
        EXPECT_FALSE(world.get(other).activeSelf()) << other;
    }
    // the next time the menu opens, it opens as it always does
    world.engine->requestLoad(1);
    world.frames(2);
    EXPECT_TRUE(world.get("MenuPanel").activeSelf());
}

// One press on the large offer: the first two flags go to the scripted services, `draw` is the
// rigged random value, and `note` is the text expected afterwards.
struct NoteCase {
    const char* name;
    bool network;
    bool videoLoaded;
    int draw;
    const char* note; // empty: no note, something is on its way
};

class OfferNotes : public testing::TestWithParam<NoteCase> {};

TEST_P(OfferNotes, AnOfferThatGivesNothingSaysSo) {
    support::World world;
    world.services->network = GetParam().network;
    world.services->rewardedFills = GetParam().videoLoaded;
    openShop(world);
    world.rig({GetParam().draw});
    ASSERT_TRUE(world.click("OfferLarge"));
    world.frames(1);
    // A std::string, so that the checks below compare text and not pointers. An empty note means
    // the note object must stay hidden, and its label is then not read.
    const std::string note = GetParam().note;
    EXPECT_EQ(world.get("OfferNote").activeSelf(), !note.empty());
    if (!note.empty()) {
        EXPECT_EQ(world.label("OfferNote"), note);
    }
}

// NoVideo and PlacementPays have the same connection and no video; the draw alone, 3 or 2, decides
// whether a note is due. The case names become part of the test names, so they must be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Offers, OfferNotes,
    testing::Values(NoteCase{"Offline", false, true, 1, "No connection: videos need the internet"},
                    NoteCase{"NoVideo", true, false, 3, "No video right now: try again soon"},
                    NoteCase{"VideoShown", true, true, 3, ""},
                    NoteCase{"PlacementPays", true, false, 2, ""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

// A wallet and the note it must bring for a price of 300.
struct ShortCase {
    int crystals;
    const char* note;
};

class ShortOf : public testing::TestWithParam<ShortCase> {};

// Lab1 costs 300.
TEST_P(ShortOf, TheNoteCountsTheCrystalsMissing) {
    support::World world;
    world.store->setInt("Crystals", GetParam().crystals);
    openShop(world);
    ASSERT_TRUE(world.click("Lab1B"));
    EXPECT_EQ(world.label("ShopNote"), GetParam().note);
}

// 299 is the one wallet here that takes the singular "crystal"; 298 is the first plural beside it,
// and 0 leaves the whole price missing.
INSTANTIATE_TEST_SUITE_P(Counts, ShortOf,
                         testing::Values(ShortCase{299, "You need 1 more crystal for this"},
                                         ShortCase{298, "You need 2 more crystals for this"},
                                         ShortCase{0, "You need 300 more crystals for this"}));

TEST(ShopPrices, WearingACostumeSounds) {
    support::World world;
    world.store->setInt("Crystals", 1000);
    openShop(world);
    // The costume is bought first, so that its wear button can be pressed below.
    ASSERT_TRUE(world.click("Lab1B"));
    world.frames(1);
    for (const char* wear : {"Lab1Wear", "Player1Wear"}) {
        // Counted afresh for each button, which leaves out the sounds of the purchase and of the
        // button before. One press must add exactly one sound.
        const auto before = world.soundsPlayed().size();
        ASSERT_TRUE(world.click(wear)) << wear;
        const auto sounds = world.soundsPlayed();
        ASSERT_EQ(sounds.size(), before + 1) << wear;
        EXPECT_EQ(sounds.back(), "Wear") << wear;
    }
}

TEST(ShopPrices, TheCelebrationOfANewLookEndsWithTheShop) {
    support::World world;
    world.store->setInt("Crystals", 1000);
    openShop(world);
    ASSERT_TRUE(world.click("Lab1B"));
    world.frames(1);
    // Shows that the celebration is running before the shop closes; without this the zeros below
    // would also pass if it had never begun.
    EXPECT_GT(world.get("CText").text->color.a, 0.5f) << "celebrated in the shop";
    ASSERT_TRUE(world.click("ShopBack"));
    world.frames(1);
    EXPECT_TRUE(world.get("MenuTitle").activeInHierarchy());
    for (const char* part : {"Confetti", "CImage"}) {
        // The pictures carry their opacity in the object's colour, while CText carries it in its
        // text's colour and is checked apart.
        EXPECT_EQ(world.get(part).color.a, 0.0f) << part << " over the menu";
    }
    EXPECT_EQ(world.get("CText").text->color.a, 0.0f) << "\"New look unlocked!\" over the menu";
}
