// The two rewarded offers: network, draw, loaded video and ready placement decide what is
// shown and whether 650 or 450 crystals arrive 1.5 s later; the video's five log lines.
#include "game/shop/AdvertIdentifiers.hpp"
#include "game/shop/CoinsScript.hpp"
#include "tests/game/shop/ShopWorld.hpp"

#include <gtest/gtest.h>

namespace {

using game::CoinsScript;
using shop_test::ShopWorld;

// Presses the rewarded offers in a scripted world and checks the adverts shown, the wallet, the
// sounds and the log. Order matters: scene, store and service answers are set before the start,
// because the video is requested while the scene is being created, and draws are rigged after it,
// so that they are left for the press. A frame is 1/60 s, which makes this constant the exact
// payout delay: 90 / 60 = 1.5 s.
constexpr int rewardFrames = 90; // 1.5 s

// Network, draw and the two readiness flags are what the world is given; the last three fields are
// what the press must lead to. The paid amount comes on top of a wallet of 1000, and 0 stands for
// a press that gives nothing.
struct OfferCase {
    const char* name;
    const char* control;
    bool network;
    int draw;
    bool videoLoaded;
    bool placementReady;
    bool videoShown;
    bool placementShown;
    int paid;
};

// Draw 2 takes the placement path and pays even when the placement is not ready, so
// SmallDrawTwoNothingAnywhere still expects 450. The other draws need a loaded video: with draw 3
// and none loaded, a ready placement does not step in and nothing is paid. Without network the
// outcome is 0 whatever the other columns say.
const OfferCase offers[] = {
    {"LargeLoadedDrawOne", "OfferLarge", true, 1, true, false, true, false, 650},
    {"LargeLoadedDrawFive", "OfferLarge", true, 5, true, true, true, false, 650},
    {"LargeNothingLoaded", "OfferLarge", true, 3, false, true, false, false, 0},
    {"LargeDrawTwoNotReady", "OfferLarge", true, 2, true, false, false, false, 650},
    {"LargeDrawTwoReady", "OfferLarge", true, 2, false, true, false, true, 650},
    {"LargeNoNetwork", "OfferLarge", false, 1, true, true, false, false, 0},
    {"LargeNoNetworkDrawTwo", "OfferLarge", false, 2, true, true, false, false, 0},
    {"SmallLoadedDrawFour", "OfferSmall", true, 4, true, false, true, false, 450},
    {"SmallDrawTwoNothingAnywhere", "OfferSmall", true, 2, false, false, false, false, 450},
    {"SmallNothingLoaded", "OfferSmall", true, 1, false, false, false, false, 0},
    {"SmallDrawTwoReady", "OfferSmall", true, 2, true, true, false, true, 450},
    {"SmallNoNetwork", "OfferSmall", false, 3, true, false, false, false, 0},
};

class OfferTest : public ::testing::TestWithParam<OfferCase> {};

TEST_P(OfferTest, ShowsWhatTheDrawAndTheServicesAllowAndPaysLater) {
    const OfferCase& offer = GetParam();
    ShopWorld world;
    world.useFixture(1, "menu.json");
    world.store->setInt("Crystals", 1000);
    world.services->network = offer.network;
    world.services->rewardedFills = offer.videoLoaded;
    world.services->placementReady["rewardedVideo"] = offer.placementReady;
    world.services->placementReady["video"] = true; // not the placement of the offers
    world.start(1);
    world.frames(2);
    world.rig({offer.draw});

    ASSERT_TRUE(world.click(offer.control));
    EXPECT_EQ(world.requested("rewarded shown"), offer.videoShown);
    EXPECT_EQ(world.requested("placement shown rewardedVideo"), offer.placementShown);
    EXPECT_FALSE(world.requested("placement shown video"));
    // The one rigged number must be used up by an online press and still be waiting after an
    // offline one, which shows that the network is checked before the draw.
    EXPECT_EQ(world.engine->random().riggedLeft(), offer.network ? 0u : 1u)
        << "without network nothing is drawn";

    // The two steps pin the delay to a single frame: after 89 frames the wallet must still hold
    // 1000, and the 90th brings the payment, for example 1650 for the large offer.
    world.frames(rewardFrames - 1);
    EXPECT_EQ(CoinsScript::Crystals, 1000) << "not before 1.5 s";
    world.frames(1);
    EXPECT_EQ(CoinsScript::Crystals, 1000 + offer.paid);
    EXPECT_EQ(world.stored("Crystals"), 1000 + offer.paid);
    // The control is a C string, so it is turned into a std::string to compare the text and not
    // the pointers.
    const bool large = std::string(offer.control) == "OfferLarge";
    EXPECT_EQ(world.get("Textplus").activeSelf(), large && offer.paid > 0);
    EXPECT_EQ(world.get("Textplus2").activeSelf(), !large && offer.paid > 0);
    const std::vector<std::string> cheer = {"Cheers", "Coins"};
    EXPECT_EQ(world.soundsPlayed(), offer.paid > 0 ? cheer : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Offers, OfferTest, ::testing::ValuesIn(offers),
                         [](const auto& info) { return std::string(info.param.name); });

class RewardedVideoTest : public ::testing::Test {
  protected:
    void open(const char* fixture = "menu.json") {
        world.useFixture(1, fixture);
        world.start(1);
        world.frames(2);
    }
    ShopWorld world;
};

TEST_F(RewardedVideoTest, AVideoLoadedOnceShowsOnceAndPaysOnce) {
    open();
    // Draws 1 and 3 both choose the video, so the second press can fail only because the single
    // loaded video has been used.
    world.rig({1, 3});
    ASSERT_TRUE(world.click("OfferLarge"));
    world.frames(1);
    ASSERT_TRUE(world.click("OfferLarge"));
    // The second press comes one frame after the first, and 91 further frames run past the moment
    // when it would have paid. A double payment would therefore show up as 1300.
    world.frames(rewardFrames + 1);

    EXPECT_EQ(world.countRequests("rewarded shown"), 1);
    EXPECT_EQ(CoinsScript::Crystals, 650);
}

TEST_F(RewardedVideoTest, IsRequestedAtCreationOnlyWhereTheSceneAsksForIt) {
    open();
    const std::string unit = game::AdvertIdentifiers::fromSettings(world.settings).rewardId;
    EXPECT_EQ(world.countRequests("rewarded load " + unit), 1);

    ShopWorld play;
    // The control sample: the adverts and placements are still initialised in this scene, so the
    // missing load comes from the scene's text and not from services that never started.
    play.useFixture(2, "pickup.json"); // "RequestText" reads "no"
    play.start(2);
    play.frames(2);
    EXPECT_EQ(play.countRequests("rewarded load " + unit), 0);
    EXPECT_TRUE(play.requested("adverts initialised"));
    EXPECT_TRUE(play.requested("placements initialised " +
                               game::AdvertIdentifiers::fromSettings(play.settings).storeId));
}

TEST_F(RewardedVideoTest, ItsEventsAreWrittenToTheLog) {
    open();
    world.rig({4});
    ASSERT_TRUE(world.click("OfferSmall"));
    world.frames(3);
    // The handler is called by name, as the test does not count on a shown video to raise this
    // event; the other three lines come from loading and showing the video.
    ASSERT_TRUE(world.call("CoinsScript", "HandleOnAdLeavingApplication"));

    for (const char* line :
         {"HandleAdLoaded event received", "HandleAdOpened event received",
          "HandleAdClosed event received", "HandleAdLeavingApplication event received"}) {
        EXPECT_TRUE(world.logged(line)) << line;
    }
}

TEST_F(RewardedVideoTest, AFailedLoadLogsTheServicesMessage) {
    // Must come before open(), since the load is requested during the start and would already have
    // been filled.
    world.services->rewardedFills = false;
    open();

    EXPECT_TRUE(world.logged("HandleFailedToReceiveAd event received with message: No fill"));
    EXPECT_FALSE(world.logged("HandleAdLoaded event received"));
}

TEST_F(RewardedVideoTest, TheRewardIsSavedAtOnce) {
    // Declared before the world, so it is destroyed after it and the folder is removed only once
    // the world's store is gone.
    shop_test::StoreFile file("reward");
    ShopWorld saved(file.path());
    saved.useFixture(1, "menu.json");
    saved.start(1);
    // No frame runs between this call and the second store opening the same file, so the 450 can
    // be there only if the call itself wrote it.
    ASSERT_TRUE(saved.call("CoinsScript", "GetCrystalsReal"));

    engine::Log log;
    engine::Store reopened(file.path(), log);
    EXPECT_EQ(reopened.getInt("Crystals"), 450);
}

TEST(ResultAdvertsTest, TheResultScreensOfferBothRewards) {
    const std::pair<int, const char*> scenes[] = {
        {3, R"({ "objects": [ { "include": "results/wallet-win.json" },
                             { "name": "WinCoinsText", "text": "" },
                             { "include": "results/adverts.json",
                               "with": { "Screen": "GameWinScript" } } ] })"},
        {4, R"({ "objects": [ { "include": "menu/wallet.json" },
                             { "include": "results/adverts.json",
                               "with": { "Screen": "GameOverScript" } } ] })"},
    };
    for (const auto& [index, scene] : scenes) {
        ShopWorld result;
        result.useScene(index, scene);
        result.start(index);
        result.frames(2);
        EXPECT_FALSE(result.get("AdPanel").activeSelf()) << "shown only by the advert decision";
        // A control in a hidden panel cannot be pressed, so the test shows the panel itself in
        // place of the advert decision.
        result.get("AdPanel").setActive(true);
        result.rig({1});
        ASSERT_TRUE(result.click("PlayAds1"));
        result.frames(rewardFrames);
        // The first press has used the loaded video, so the second takes draw 2, which pays
        // without one. The wallet starts empty and ends at 650 + 450 = 1100.
        result.rig({2});
        ASSERT_TRUE(result.click("PlayAds2"));
        result.frames(rewardFrames);
        EXPECT_EQ(CoinsScript::Crystals, 650 + 450) << "scene " << index;
    }
}

} // namespace
