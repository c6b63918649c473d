// The banner: requested shortly after creation while banners are allowed, switched off
// for later scenes by DestroyBanner.
#include "game/shop/BannerScript.hpp"
#include "game/shop/AdvertIdentifiers.hpp"
#include "tests/game/shop/ShopWorld.hpp"

#include <gtest/gtest.h>

namespace {

using game::BannerScript;
using shop_test::ShopWorld;

// Scenes 1 and 2 get the same fixture, so that a change of scene meets a second BannerScript. The
// expected request line is built from the world's own settings, which keeps the tests independent
// of the configured unit.
class BannerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        world.useFixture(1, "banner.json");
        world.useFixture(2, "banner.json");
        banner = "banner created " + game::AdvertIdentifiers::fromSettings(world.settings).bannerId;
    }
    // Looked up afresh on each call, because loading a scene replaces its components and a kept
    // pointer would still name the old one.
    BannerScript* script() const {
        return static_cast<BannerScript*>(world.engine->scene().firstComponentOf("BannerScript"));
    }
    ShopWorld world;
    std::string banner;
};

TEST_F(BannerTest, IsRequestedJustAfterCreation) {
    world.start(1);
    EXPECT_TRUE(world.services->requests.empty());

    world.frames(1);
    // The whole list is compared, which also fixes the order: adverts are initialised before the
    // banner is created, and nothing else is asked for.
    EXPECT_EQ(world.services->requests, (std::vector<std::string>{"adverts initialised", banner}));
    ASSERT_NE(script()->bannerView, nullptr);
    EXPECT_TRUE(script()->bannerView->visible());
}

TEST_F(BannerTest, EachSceneWithABannerRequestsItsOwn) {
    world.start(1);
    world.frames(1);
    world.load(2);
    world.frames(1);
    EXPECT_EQ(world.countRequests(banner), 2);
}

TEST_F(BannerTest, DestroyBannerKeepsTheBannerShownAndStopsTheNextScenesRequest) {
    world.start(1);
    world.frames(1);
    ASSERT_TRUE(world.call("BannerScript", "DestroyBanner"));
    // The switch is a static and outlives the scene, while bannerView belongs to one script. That
    // is how the next scene can be stopped without touching the banner already shown.
    EXPECT_EQ(BannerScript::Ban, "no");
    ASSERT_NE(script()->bannerView, nullptr) << "the banner on the screen stays";

    world.load(2);
    // One frame is enough for a request, as the tests above show; five would also catch a late
    // one.
    world.frames(5);
    EXPECT_EQ(world.countRequests(banner), 1);
    // The script of the second scene skips the initialisation too, not just the banner.
    EXPECT_EQ(world.countRequests("adverts initialised"), 1);
    EXPECT_EQ(script()->bannerView, nullptr);
}

TEST_F(BannerTest, DestroyBannerBeforeTheRequestPreventsIt) {
    world.start(1);
    // Called between creation and the first frame: the switch counts when the request falls due,
    // not when the script is created.
    ASSERT_TRUE(world.call("BannerScript", "DestroyBanner"));
    world.frames(3);
    EXPECT_EQ(world.countRequests(banner), 0);
}

// On the real scenes: after DestroyBanner the next menu shows no banner, and a result
// screen allows banners again.
TEST(BannerScenesTest, AResultScreenRearmsTheBannerAfterDestroyBanner) {
    ShopWorld world;
    const std::string banner =
        "banner created " + game::AdvertIdentifiers::fromSettings(world.settings).bannerId;
    world.start(1);
    world.frames(2);
    ASSERT_EQ(world.countRequests(banner), 1);

    ASSERT_TRUE(world.call("BannerScript", "DestroyBanner"));
    world.load(2);
    world.frames(2);
    world.load(1);
    world.frames(2);
    // The count stays at 1 through scene 2 and the return to scene 1.
    EXPECT_EQ(world.countRequests(banner), 1) << "no banner after DestroyBanner";

    world.load(4);
    world.frames(2);
    // Loading the result scene has set the switch back, so the count goes from 1 to 2 here and to
    // 3 in the menu after it.
    EXPECT_EQ(BannerScript::Ban, "yes");
    EXPECT_EQ(world.countRequests(banner), 2) << "the game-over screen shows one";
    world.load(1);
    world.frames(2);
    EXPECT_EQ(world.countRequests(banner), 3) << "and so does the next menu";
}

} // namespace
