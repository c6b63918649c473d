// The wallet: what it shows and stores on creation and every physics step, the win
// payout, the pickup, the settings and the arena code.
#include "game/shop/CoinsScript.hpp"
#include "tests/game/shop/ShopWorld.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace {

using game::CoinsScript;
using shop_test::ShopWorld;

// The fourteen keys written by every physics step. MusicInt and SoundInt are absent because a
// switch saves them when it is used. The size of this list is compared with the size of the store,
// so a key newly saved per step has to be added here.
const char* const perStepKeys[] = {"Crystals", "SNB",     "CVB",     "SVB",     "Lab1BI",
                                   "FirePBI",  "RockBI",  "HoodBI",  "Lab2BI",  "Snow1BI",
                                   "Snow2BI",  "Cave1BI", "Cave2BI", "RandomBI"};

// Thirteen labels, one for each key above except Crystals. The order differs from that of the
// keys, so the two lists can't be paired by index.
const char* const flagLabels[] = {"SnowBuyText", "CaveBuyText", "SurvivalBuyText", "FirePBText",
                                  "RockBText",   "HoodBText",   "Lab1BText",       "Lab2BText",
                                  "Snow1BText",  "Snow2BText",  "Cave1BText",      "Cave2BText",
                                  "RandomBText"};

class WalletTest : public ::testing::Test {
  protected:
    ShopWorld world;
};

TEST_F(WalletTest, FirstStartWithAnEmptyStoreShowsTheLaunchValuesAndStoresTheFourteenKeys) {
    world.useFixture(1, "menu.json");
    world.start(1);

    // Read between start and the first frame: these texts come from creation alone, with both
    // switches on and no crystals.
    EXPECT_EQ(world.label("CrystalText"), "0");
    EXPECT_EQ(world.label("MusicText"), "1");
    EXPECT_EQ(world.label("SoundText"), "1");
    EXPECT_EQ(world.label("FightLevelText"), "");
    EXPECT_TRUE(world.store->values().empty()) << "nothing is stored before the first step";

    world.frames(1);

    for (const char* key : perStepKeys) {
        ASSERT_TRUE(world.store->has(key)) << key;
        EXPECT_EQ(world.stored(key), 0) << key;
    }
    // Comparing the sizes proves that no key beyond the listed ones was written.
    EXPECT_EQ(world.store->values().size(), std::size(perStepKeys))
        << "the switches are stored only when switched, the arena never";
    for (const char* label : flagLabels) {
        EXPECT_EQ(world.label(label), "0") << label;
    }
    EXPECT_EQ(world.label("CrystalText"), "0");
}

// One loaded key with its label and the static behind it. launchValue and storedValue must differ
// in each row, or the test could not tell which of the two a label shows.
struct StoredKeyCase {
    const char* key;
    const char* label;
    int* flag;
    int launchValue;
    int storedValue;
};

class StoredKeyTest : public ::testing::TestWithParam<StoredKeyCase> {};

// The labels show the statics before the store is read, then the stored value from the
// first step on.
TEST_P(StoredKeyTest, FirstCreationShowsTheLaunchValueUntilTheFirstStep) {
    const StoredKeyCase& key = GetParam();
    ShopWorld world;
    world.useFixture(1, "menu.json");
    // Stored before start, because the wallet reads the store when it is created.
    world.store->setInt(key.key, key.storedValue);
    world.start(1);

    // The static already holds the stored value while the label still has the launch value. With
    // Crystals at 12050 the label reads "0" here and "12050" after one step.
    EXPECT_EQ(*key.flag, key.storedValue) << "loaded at creation";
    EXPECT_EQ(world.label(key.label), std::to_string(key.launchValue)) << "before the step";
    world.frames(1);
    EXPECT_EQ(world.label(key.label), std::to_string(key.storedValue)) << "after the step";
}

// Sixteen rows: the fourteen keys of perStepKeys and the two switches, whose launch value is 1 and
// whose stored value is therefore 0. The key doubles as the test name, so it has to be unique and
// made of characters allowed in one.
INSTANTIATE_TEST_SUITE_P(
    EveryLoadedKey, StoredKeyTest,
    ::testing::Values(StoredKeyCase{"MusicInt", "MusicText", &CoinsScript::MusicInt, 1, 0},
                      StoredKeyCase{"SoundInt", "SoundText", &CoinsScript::SoundInt, 1, 0},
                      StoredKeyCase{"Crystals", "CrystalText", &CoinsScript::Crystals, 0, 12050},
                      StoredKeyCase{"SNB", "SnowBuyText", &CoinsScript::SNB, 0, 1},
                      StoredKeyCase{"CVB", "CaveBuyText", &CoinsScript::CVB, 0, 1},
                      StoredKeyCase{"SVB", "SurvivalBuyText", &CoinsScript::SVB, 0, 1},
                      StoredKeyCase{"FirePBI", "FirePBText", &CoinsScript::FirePBI, 0, 1},
                      StoredKeyCase{"HoodBI", "HoodBText", &CoinsScript::HoodBI, 0, 1},
                      StoredKeyCase{"RockBI", "RockBText", &CoinsScript::RockBI, 0, 1},
                      StoredKeyCase{"Lab1BI", "Lab1BText", &CoinsScript::Lab1BI, 0, 1},
                      StoredKeyCase{"Lab2BI", "Lab2BText", &CoinsScript::Lab2BI, 0, 1},
                      StoredKeyCase{"Snow1BI", "Snow1BText", &CoinsScript::Snow1BI, 0, 1},
                      StoredKeyCase{"Snow2BI", "Snow2BText", &CoinsScript::Snow2BI, 0, 1},
                      StoredKeyCase{"Cave1BI", "Cave1BText", &CoinsScript::Cave1BI, 0, 1},
                      StoredKeyCase{"Cave2BI", "Cave2BText", &CoinsScript::Cave2BI, 0, 1},
                      StoredKeyCase{"RandomBI", "RandomBText", &CoinsScript::RandomBI, 0, 1}),
    [](const auto& info) { return std::string(info.param.key); });

TEST_F(WalletTest, ALaterCreationShowsTheCarriedStaticsUntilItsFirstStep) {
    world.useFixture(1, "menu.json");
    world.useFixture(2, "menu.json");
    world.start(1);
    world.frames(1);
    // Set after the step has saved, so no step of this scene stores 4321. The new scene's label
    // can take it from the static before its first step.
    CoinsScript::Crystals = 4321;
    world.load(2);

    EXPECT_EQ(world.label("CrystalText"), "4321");
}

// ---- Changes after a scene's last save reach the next scene ----

TEST_F(WalletTest, APayoutInTheLastStepOfAWinSceneSurvivesTheNextScenesLoad) {
    world.useFixture(3, "win.json");
    world.useFixture(1, "menu.json");
    world.start(3);
    world.get("WinCoinsText").setText("1");
    world.frames(3);              // three payouts; the store has seen two of them
    world.engine->requestLoad(1); // leaves at the end of the fourth frame, after its payout
    world.frames(1);

    // Each step saves first and pays afterwards. The fourth step stores 15 and then raises the
    // static to 20, so a stored 20 means that leaving the scene saved once more.
    EXPECT_EQ(world.stored("Crystals"), 20);
    world.frames(1);
    // Had the new scene loaded the count as of the last step's save, this would be 15. The window
    // is closed here, so the step adds nothing.
    EXPECT_EQ(CoinsScript::Crystals, 20);
    EXPECT_EQ(world.label("CrystalText"), "20");
}

TEST_F(WalletTest, APurchaseWhilePausedSurvivesLeavingTheScene) {
    world.useFixture(1, "menu.json");
    world.useFixture(2, "menu.json");
    world.store->setInt("Crystals", 1000);
    world.start(1);
    world.frames(1);
    world.engine->setTimeScale(0); // no physics step stores the purchase here
    ASSERT_TRUE(world.click("Lab1B"));
    world.frames(2);
    // Proves that two paused frames stored nothing, so the values found below were written when
    // the scene was left.
    ASSERT_EQ(world.stored("Lab1BI"), 0);
    world.load(2);

    // 1000 less the price of 300. Count and flag are checked together, because storing one without
    // the other would lose either the crystals or the purchase.
    EXPECT_EQ(world.stored("Crystals"), 700);
    EXPECT_EQ(world.stored("Lab1BI"), 1);
    EXPECT_EQ(CoinsScript::Lab1BI, 1);
    EXPECT_EQ(CoinsScript::Crystals, 700);
}

// ---- Win payout ----

struct PayoutCase {
    const char* fixture;
    // The number of physics steps during which the window text stays open, at sixty steps a
    // second.
    int stepsOpen;
    // Five for each open step and each wallet: 51 steps with one wallet give 255, and 60 steps
    // with two wallets give 60 * 5 * 2 = 600.
    int expected;
};

class PayoutTest : public ::testing::TestWithParam<PayoutCase> {};

TEST_P(PayoutTest, FivePerStepPerWalletWhileTheWindowIsOpen) {
    const PayoutCase& payout = GetParam();
    ShopWorld world;
    world.useFixture(3, payout.fixture);
    world.store->setInt("Crystals", 100);
    world.start(3);
    // Five steps with the window closed come first, so a payout that ignored the text would show
    // up before the window is opened.
    world.frames(5);
    ASSERT_EQ(CoinsScript::Crystals, 100) << "nothing before the window opens";

    world.get("WinCoinsText").setText("1");
    world.frames(payout.stepsOpen);
    // Cleared between two frames, so exactly stepsOpen steps have seen the open window.
    world.get("WinCoinsText").setText("");
    EXPECT_EQ(CoinsScript::Crystals, 100 + payout.expected);
    EXPECT_EQ(world.label("CrystalText"), std::to_string(100 + payout.expected));
    // A step saves before it pays, so the store lags behind the static. For one wallet open for 60
    // steps it holds 395 while the static is at 400.
    EXPECT_NE(world.stored("Crystals"), 100 + payout.expected)
        << "the last payout is not stored yet";

    // The first step after the window pays nothing but still saves, which brings the store level
    // with the static.
    world.frames(1);
    EXPECT_EQ(world.stored("Crystals"), 100 + payout.expected) << "one step after the window";
    world.frames(10);
    EXPECT_EQ(CoinsScript::Crystals, 100 + payout.expected) << "nothing after the window";
}

INSTANTIATE_TEST_SUITE_P(WindowLengths, PayoutTest,
                         ::testing::Values(PayoutCase{"win.json", 1, 5},
                                           PayoutCase{"win.json", 51, 255},  // 0.85 s
                                           PayoutCase{"win.json", 60, 300},  // 1 s
                                           PayoutCase{"win.json", 120, 600}, // 2 s
                                           PayoutCase{"win.json", 180, 900}, // 3 s
                                           PayoutCase{"win-two-wallets.json", 60, 600}));

TEST_F(WalletTest, OnlyTheExactTextOneOpensThePayout) {
    world.useFixture(3, "win.json");
    world.start(3);
    // The text is compared whole and unparsed: a space on either side closes the window just as
    // "0" or a word does. The count is not reset between the texts, so a payout from one of them
    // would fail the later rounds as well.
    for (const char* text : {"", "0", " 1", "1 ", "yes", "true"}) {
        world.get("WinCoinsText").setText(text);
        world.frames(3);
        EXPECT_EQ(CoinsScript::Crystals, 0) << '"' << text << '"';
    }
}

TEST_F(WalletTest, TheWalletStopsAtTheLargestCrystalCountInsteadOfWrappingAround) {
    world.useFixture(3, "win.json");
    world.start(3);
    // Seven below the limit, which is no multiple of five. The first step reaches max - 2, the
    // second would pass the limit and is held at max, and the third stays there. An unchecked
    // addition would overflow a signed int, which C++ leaves undefined.
    CoinsScript::Crystals = std::numeric_limits<int>::max() - 7;
    world.get("WinCoinsText").setText("1");
    world.frames(3);

    EXPECT_EQ(CoinsScript::Crystals, std::numeric_limits<int>::max());
    // One more step, since the save comes before the payout within a step. It also shows that the
    // full count stays put with the window still open.
    world.frames(1);
    EXPECT_EQ(world.stored("Crystals"), std::numeric_limits<int>::max());
}

// ---- Pickup ----

struct PickupCase {
    const char* tag;
    // Whether an object with this tag is paid for touching the pickup. The same flag gives the
    // expected count and tells whether the pickup disappears.
    bool collects;
};

class PickupTest : public ::testing::TestWithParam<PickupCase> {};

TEST_P(PickupTest, TouchingTheWalletObjectCollectsFiveOnceForItsTags) {
    const PickupCase& pickup = GetParam();
    ShopWorld world;
    world.useFixture(2, "pickup.json");
    world.start(2);
    world.frames(1);
    engine::Object& toucher = world.get("Toucher");
    // Tagged before it is moved into place, because the tag is read when the contact begins.
    toucher.tag = pickup.tag;

    toucher.position = {0, 0};
    world.frames(1);
    EXPECT_EQ(CoinsScript::Crystals, pickup.collects ? 5 : 0);
    // Collecting hides the pickup, while a tag that does not collect leaves it active and the
    // count at zero.
    EXPECT_EQ(world.get("Pickup").activeSelf(), !pickup.collects);

    // Moving away ends the contact, so coming back begins a new one. A hidden pickup no longer
    // answers it, which is what limits the payment to one.
    toucher.position = {20, 0}; // away and back again
    world.frames(1);
    toucher.position = {0, 0};
    world.frames(1);
    EXPECT_EQ(CoinsScript::Crystals, pickup.collects ? 5 : 0) << "a second contact pays nothing";
}

// Tags are matched with their case, hence "Player" collects and "player" does not.
INSTANTIATE_TEST_SUITE_P(Tags, PickupTest,
                         ::testing::Values(PickupCase{"Player", true}, PickupCase{"Finish", true},
                                           PickupCase{"Respawn", true}, PickupCase{"PowerU", true},
                                           PickupCase{"Head", false}, PickupCase{"Cryst", false},
                                           PickupCase{"player", false}, PickupCase{"", false}),
                         [](const auto& info) {
                             const std::string tag = info.param.tag;
                             // A parameterised test needs a name that is not empty, so the empty
                             // tag is given one of its own.
                             return tag.empty() ? std::string("NoTag") : tag;
                         });

TEST_F(WalletTest, TwoContactsBeginningInTheSameStepCollectOnce) {
    world.useFixture(2, "pickup.json");
    world.start(2);
    world.frames(1);
    // Two different collecting tags, placed on either side of the pickup before the same frame, so
    // both contacts begin in one step. The pickup must refuse the second contact even though it
    // was still active when the step began; paying twice would give 10.
    world.get("Toucher").tag = "Player";
    world.get("SecondToucher").tag = "Finish";
    world.get("Toucher").position = {0.2, 0};
    world.get("SecondToucher").position = {-0.2, 0};
    world.frames(1);

    EXPECT_EQ(CoinsScript::Crystals, 5);
}

TEST_F(WalletTest, ACollectedPickupStillReachesTheStore) {
    world.useFixture(2, "pickup.json");
    world.useFixture(1, "menu.json");
    world.start(2);
    world.frames(1);
    world.get("Toucher").tag = "Player";
    world.get("Toucher").position = {0, 0};
    world.frames(1); // the pickup's own steps stop once it is hidden
    // Collecting hides the wallet together with its object, so it has no later step in which to
    // save. The five crystals get into the store when the scene is left.
    world.load(1);

    EXPECT_EQ(world.stored("Crystals"), 5);
}

TEST_F(WalletTest, ThePlaySceneBonusDriftsIntoTheRiderOnce) {
    world.useFixture(2, "play-wallet.json");
    world.start(2);
    // Nobody is moved by the test: the bonus travels by itself. It is still away after 3 seconds,
    // has been collected by 11, and at 26 seconds has paid nothing more.
    world.seconds(3);
    EXPECT_EQ(CoinsScript::Crystals, 0) << "still on its way";
    world.seconds(8);
    EXPECT_EQ(CoinsScript::Crystals, 5);
    EXPECT_FALSE(world.get("WalletBonus").activeSelf());
    world.seconds(15);
    EXPECT_EQ(CoinsScript::Crystals, 5) << "once a run";
}

// ---- Settings and arena ----

struct SettingCase {
    // The operation is used three times: as the method to call, to name the store file and to name
    // the test.
    const char* operation;
    const char* key;
    const char* label;
    int value;
};

class SettingTest : public ::testing::TestWithParam<SettingCase> {};

TEST_P(SettingTest, SavedAtOnceAndShownFromTheNextStep) {
    const SettingCase& setting = GetParam();
    // A real file is needed, because a second store reads it back below. Declared before the
    // world, it is destroyed after it, so the world's store never outlives its file.
    shop_test::StoreFile file(setting.operation);
    ShopWorld world(file.path());
    world.useFixture(1, "menu.json");
    // Starts from the opposite value, so each switch has something to change: MusicingOn begins at
    // 0 and MusicingOff at 1.
    world.store->setInt(setting.key, 1 - setting.value);
    world.start(1);
    world.frames(1);

    ASSERT_TRUE(world.call("CoinsScript", setting.operation));
    engine::Log log;
    // Opened while the first store is still in use and before another step, so what it finds was
    // written by the operation itself.
    engine::Store reopened(file.path(), log); // what a restart would find
    EXPECT_EQ(reopened.getInt(setting.key), setting.value);
    // The operation changes the value and the file but not the label, which waits for the next
    // step.
    EXPECT_EQ(world.label(setting.label), std::to_string(1 - setting.value)) << "label lags";

    world.frames(1);
    EXPECT_EQ(world.label(setting.label), std::to_string(setting.value));
}

INSTANTIATE_TEST_SUITE_P(Switches, SettingTest,
                         ::testing::Values(SettingCase{"MusicingOn", "MusicInt", "MusicText", 1},
                                           SettingCase{"MusicingOff", "MusicInt", "MusicText", 0},
                                           SettingCase{"SoundingOn", "SoundInt", "SoundText", 1},
                                           SettingCase{"SoundingOff", "SoundInt", "SoundText", 0}),
                         [](const auto& info) { return std::string(info.param.operation); });

TEST_F(WalletTest, TheEveryStepMirrorOverridesALabelWrittenByAnotherComponent) {
    world.useFixture(1, "menu.json");
    world.start(1);
    world.frames(1);
    // The static behind the label is still 1, and the wallet's next step writes it over this text.
    // A component that wants to change the setting has to change the value, not the label.
    world.get("SoundText").setText("0"); // a menu switch writes only the label
    world.frames(1);

    EXPECT_EQ(world.label("SoundText"), "1");
}

TEST_F(WalletTest, TheArenaCodeFollowsFromTheNextStepAndIsNeverStored) {
    world.useFixture(1, "menu.json");
    world.start(1);
    world.frames(1);
    // Each operation with the code expected in the label. OtherFightLevel clears the code, so it
    // comes last, after a code has been set.
    const std::pair<const char*, const char*> arenas[] = {
        {"FightLevelLab", "Lab"},     {"FightLevelSnow", "Snow"}, {"FightLevelCave", "Cave"},
        {"FightLevelTrain", "Train"}, {"OtherFightLevel", ""},
    };
    for (const auto& [operation, code] : arenas) {
        // A text that is no arena code shows two things: the call leaves the label alone, and the
        // step writes it even when the code is empty.
        world.get("FightLevelText").setText("stale");
        ASSERT_TRUE(world.call("CoinsScript", operation));
        EXPECT_EQ(world.label("FightLevelText"), "stale") << operation << ": not before the step";
        world.frames(1);
        EXPECT_EQ(world.label("FightLevelText"), code) << operation;
    }
    // The keys are searched and not the values, so storing the arena under a name containing
    // "Fight" fails here whatever it holds.
    for (const auto& [key, value] : world.store->values()) {
        EXPECT_EQ(key.find("Fight"), std::string::npos) << key;
    }
}

TEST(ArenaTest, TheArenaCodeIsEmptyAtEveryProgramStart) {
    {
        // The inner scope ends the first world before the second is built. Both run in one
        // process, so a code left over from the first would still be there unless building a world
        // clears it.
        ShopWorld first;
        first.useFixture(1, "menu.json");
        first.start(1);
        first.call("CoinsScript", "FightLevelTrain");
        first.frames(1);
        ASSERT_EQ(first.label("FightLevelText"), "Train");
    }
    ShopWorld second;
    second.useFixture(1, "menu.json");
    second.start(1);
    second.frames(1);
    EXPECT_EQ(second.label("FightLevelText"), "");
}

TEST_F(WalletTest, TheRewardNotesHideShortlyAfterCreationAndOnRequest) {
    world.useFixture(1, "menu.json");
    world.start(1);
    EXPECT_FALSE(world.get("Textplus").activeSelf()) << "the scene starts them hidden";
    world.get("Textplus").setActive(true);
    world.get("Textplus2").setActive(true);
    world.frames(1); // 0.01 s later the wallet hides them
    EXPECT_FALSE(world.get("Textplus").activeSelf());
    EXPECT_FALSE(world.get("Textplus2").activeSelf());

    // Shown again after the timed hiding has run, so it is the click that hides them now. One
    // click on Textplus2 hides both notes.
    world.get("Textplus").setActive(true);
    world.get("Textplus2").setActive(true);
    ASSERT_TRUE(world.click("Textplus2"));
    EXPECT_FALSE(world.get("Textplus").activeSelf());
    EXPECT_FALSE(world.get("Textplus2").activeSelf());
}

} // namespace
