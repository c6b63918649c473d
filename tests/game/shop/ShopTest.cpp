// The shop: each of the thirteen buy controls of the menu's shop panel, with its price,
// flag, sound and confetti.
#include "game/shop/CoinsScript.hpp"
#include "tests/game/shop/ShopWorld.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using game::CoinsScript;
using shop_test::ShopWorld;

struct PurchaseCase {
    const char* control; // the buy control in the shop panel
    int price;
    const char* key;
    const char* label;
    bool costume; // cheers and confetti, where a world or mode only jumps
};

// Each key is the store entry that turns from 0 to 1 on purchase, and each label shows the same
// flag in the scene. The control names also become test names, so they must stay unique and free
// of punctuation.
const PurchaseCase purchases[] = {
    {"IceCaveB", 4850, "SNB", "SnowBuyText", false},
    {"CaveB", 19350, "CVB", "CaveBuyText", false},
    {"SurvivalB", 2500, "SVB", "SurvivalBuyText", false},
    {"RockB", 27350, "RockBI", "RockBText", true},
    {"HoodB", 50000, "HoodBI", "HoodBText", true},
    {"FirePB", 1750, "FirePBI", "FirePBText", true},
    {"Lab1B", 300, "Lab1BI", "Lab1BText", true},
    {"Lab2B", 12050, "Lab2BI", "Lab2BText", true},
    {"Snow1B", 550, "Snow1BI", "Snow1BText", true},
    {"Snow2B", 22250, "Snow2BI", "Snow2BText", true},
    {"Cave1B", 5950, "Cave1BI", "Cave1BText", true},
    {"Cave2B", 48500, "Cave2BI", "Cave2BText", true},
    {"RandomB", 2500, "RandomBI", "RandomBText", true},
};

class PurchaseTest : public ::testing::TestWithParam<PurchaseCase> {
  protected:
    // The wallet is stored before the start so that the scene opens with it; a test that needs
    // another balance has to pass it here rather than change the store afterwards.
    void open(int crystals) {
        world.useFixture(1, "menu.json");
        world.store->setInt("Crystals", crystals);
        world.start(1);
        world.frames(1);
    }

    // Adds up the three parts of the confetti so that one number covers them all: 0 when all are
    // hidden, 3 when each is fully opaque. A part left behind would give 1 or 2 and fail either
    // comparison.
    double confettiAlpha() const {
        return world.get("Confetti").color.a + world.get("CImage").color.a +
               world.get("CText").text->color.a;
    }

    ShopWorld world;
};

TEST_P(PurchaseTest, ExactlyThePriceBuysTheItemAndEmptiesTheWallet) {
    const PurchaseCase& item = GetParam();
    // Paying with exactly the price tests the boundary: a strict "more than" in the purchase would
    // refuse it here.
    open(item.price);
    ASSERT_EQ(confettiAlpha(), 0) << "hidden from creation";

    ASSERT_TRUE(world.click(item.control));
    EXPECT_EQ(CoinsScript::Crystals, 0);
    EXPECT_EQ(world.stored(item.key), 0) << "stored by the next step, not by the purchase";
    EXPECT_EQ(world.label(item.label), "0");
    EXPECT_EQ(confettiAlpha(), item.costume ? 3 : 0);

    // Two frames are about 0.033 s, enough for the flag and labels to be stored and redrawn but
    // short of the sound's delay. The third frame reaches 3/60 = 0.05 s, and the sound must be
    // there.
    world.frames(2); // 2/60 s: the sound waits 0.05 s
    EXPECT_TRUE(world.soundsPlayed().empty());
    EXPECT_EQ(world.stored(item.key), 1);
    EXPECT_EQ(world.stored("Crystals"), 0);
    EXPECT_EQ(world.label(item.label), "1");
    EXPECT_EQ(world.label("CrystalText"), "0");

    world.frames(1);
    const std::vector<std::string> expected = item.costume
                                                  ? std::vector<std::string>{"Cheers", "Coins"}
                                                  : std::vector<std::string>{"Jump"};
    EXPECT_EQ(world.soundsPlayed(), expected);
}

TEST_P(PurchaseTest, OneCrystalShortBuysNothing) {
    const PurchaseCase& item = GetParam();
    // The other side of the boundary: Lab1B at 300 is pressed with 299 in the wallet.
    open(item.price - 1);

    ASSERT_TRUE(world.click(item.control));
    // Ten frames are about 0.17 s, well past the sound's delay, so silence here means that no
    // sound was ever scheduled.
    world.frames(10);
    EXPECT_EQ(CoinsScript::Crystals, item.price - 1);
    EXPECT_EQ(world.stored(item.key), 0);
    EXPECT_EQ(world.label(item.label), "0");
    EXPECT_TRUE(world.soundsPlayed().empty());
    EXPECT_EQ(confettiAlpha(), 0);
}

TEST_P(PurchaseTest, BuyingAgainTakesThePriceAgainAndKeepsTheFlag) {
    const PurchaseCase& item = GetParam();
    // Two prices and a remainder of 7 show that the amount is taken twice and nothing else is: for
    // Lab1B, 607 becomes 307 and then 7. The flag must read 1 after both, as it marks ownership
    // and does not count purchases.
    open(item.price * 2 + 7);

    ASSERT_TRUE(world.click(item.control));
    world.frames(1);
    ASSERT_TRUE(world.click(item.control));
    world.frames(1);
    EXPECT_EQ(CoinsScript::Crystals, 7);
    EXPECT_EQ(world.stored(item.key), 1);
}

INSTANTIATE_TEST_SUITE_P(ShopItems, PurchaseTest, ::testing::ValuesIn(purchases),
                         [](const auto& info) { return std::string(info.param.control); });

TEST(ShopTest, WithEffectsOffAPurchaseIsSilentButComplete) {
    ShopWorld world;
    world.useFixture(1, "menu.json");
    world.store->setInt("Crystals", 300);
    // Set before the start, like the wallet. The label check further down proves that the scene
    // took the setting over, so the later silence is due to it.
    world.store->setInt("SoundInt", 0);
    world.start(1);
    world.frames(1);
    ASSERT_EQ(world.label("SoundText"), "0");

    ASSERT_TRUE(world.click("Lab1B"));
    world.frames(10);
    EXPECT_TRUE(world.soundsPlayed().empty());
    EXPECT_EQ(world.stored("Lab1BI"), 1);
    EXPECT_EQ(world.get("Confetti").color.a, 1);
}

TEST(ShopTest, ThePurchaseSoundStillPlaysAfterTheShopPanelIsHidden) {
    ShopWorld world;
    world.useFixture(1, "menu.json");
    world.store->setInt("Crystals", 2500);
    world.start(1);
    world.frames(1);

    ASSERT_TRUE(world.click("SurvivalB"));
    // Hidden before any frame has run, while the sound is still waiting. If the delay were tied to
    // the panel being active, the sound would be lost.
    world.get("ShopPanel").setActive(false);
    world.frames(3);
    EXPECT_EQ(world.soundsPlayed(), std::vector<std::string>{"Jump"});
}

TEST(ShopTest, EveryBuyControlLivesInTheShopPanel) {
    ShopWorld world;
    world.useFixture(1, "menu.json");
    // All thirteen prices together come to 197900, so a refused press cannot be blamed on the
    // wallet; only the hidden panel can stop it.
    world.store->setInt("Crystals", 1000000);
    world.start(1);
    world.get("ShopPanel").setActive(false);
    for (const PurchaseCase& item : purchases) {
        EXPECT_FALSE(world.click(item.control)) << item.control;
    }
    EXPECT_FALSE(world.click("OfferLarge"));
    EXPECT_EQ(CoinsScript::Crystals, 1000000);
}

TEST(ShopTest, EveryBuyControlShowsItsPrice) {
    ShopWorld world;
    world.useFixture(1, "menu.json");
    world.start(1);
    for (const PurchaseCase& item : purchases) {
        // The label's name is built from the control's, as in "Lab1BPrice", which must read "300".
        // A new buy control therefore needs a price label named the same way.
        EXPECT_EQ(world.label(std::string(item.control) + "Price"), std::to_string(item.price))
            << item.control;
    }
}

// In the real menu a pointer reaches the shop's controls once the shop is open, and the
// menu covers them again after the back control.
TEST(ShopTest, TheRealMenuLetsThePointerReachTheShopOnlyWhileItIsOpen) {
    ShopWorld world;
    world.start(1);
    world.frames(2);
    // Asks which button lies on top at the named control's own position. The checks compare
    // addresses, so another button covering that spot counts as a miss even though the control
    // exists.
    auto topAt = [&](const char* name) {
        const engine::Vec2 at = world.get(name).worldPosition();
        return world.engine->buttonAt(at.x, at.y);
    };
    const char* controls[] = {"OfferLarge",  "OfferSmall", "ShopBack", "Lab1B",
                              "Player1Wear", "IceCaveB",   "RandomB"};
    for (const char* control : controls) {
        EXPECT_NE(topAt(control), &world.get(control)) << control << " under the main menu";
    }

    ASSERT_TRUE(world.click("ShopButton"));
    world.frames(1);
    for (const char* control : controls) {
        EXPECT_EQ(topAt(control), &world.get(control)) << control << " in the open shop";
    }

    ASSERT_TRUE(world.click("ShopBack"));
    world.frames(1);
    EXPECT_NE(topAt("OfferLarge"), &world.get("OfferLarge"));
}

// Only the Player1 row expects a switch flag of 0; every other costume sets it to 1.
struct WearCase {
    const char* control;
    const char* costume;
    int switchFlag;
};

class WearTest : public ::testing::TestWithParam<WearCase> {};

// Each card's wear control puts the costume on and keeps it for the next run.
TEST_P(WearTest, TheWearControlPicksAndStoresTheCostume) {
    const WearCase& wear = GetParam();
    ShopWorld world;
    world.useFixture(1, "menu-with-player.json");
    world.start(1);
    world.frames(1);

    ASSERT_TRUE(world.click(wear.control));
    // Read before another frame runs, so the press itself must store the costume and the flag,
    // unlike a purchase, whose flag waits for the next step. The label is checked only after a
    // frame.
    EXPECT_EQ(world.store->getString("PlayerCustume"), wear.costume);
    EXPECT_EQ(world.stored("SwitchInt"), wear.switchFlag);
    world.frames(1);
    EXPECT_EQ(world.label("PlayerText"), wear.costume);
}

INSTANTIATE_TEST_SUITE_P(
    Costumes, WearTest,
    ::testing::Values(WearCase{"Player1Wear", "Player1", 0}, WearCase{"Lab1Wear", "Lab1", 1},
                      WearCase{"Lab2Wear", "Lab2", 1}, WearCase{"Snow1Wear", "Snow1", 1},
                      WearCase{"Snow2Wear", "Snow2", 1}, WearCase{"Cave1Wear", "Cave1", 1},
                      WearCase{"Cave2Wear", "Cave2", 1}, WearCase{"FirePWear", "FireP", 1},
                      WearCase{"RockWear", "Rock", 1}, WearCase{"HoodWear", "Hood", 1},
                      WearCase{"RandomWear", "Random", 1}),
    [](const auto& info) { return std::string(info.param.control); });

TEST(ShopTest, AnUnboughtCostumesBuyControlCoversItsWearControl) {
    ShopWorld world;
    world.useFixture(1, "menu.json");
    world.start(1);
    const engine::Object& wear = world.get("RockWear");
    // The wear control's position is used for both lookups: the buy control must win there while
    // it is active, and the wear control must be found once it is hidden.
    const engine::Vec2 at = wear.worldPosition();
    EXPECT_EQ(world.engine->buttonAt(at.x, at.y), &world.get("RockB"));

    world.get("RockB").setActive(false); // as the menu hides it once the costume is owned
    EXPECT_EQ(world.engine->buttonAt(at.x, at.y), &wear);
}

} // namespace
