// The wallet with the desktop's house adverts in place of the scripted services: the
// game's handlers hear the house service's events, and the offers show its videos.
#include "app/services/adverts/AdvertLayout.hpp"
#include "app/services/adverts/HouseAdverts.hpp"
#include "engine/EngineAssembly.hpp"
#include "engine/Registry.hpp"
#include "game/shop/CoinsScript.hpp"
#include "tests/game/shop/ShopWorld.hpp"

#include <gtest/gtest.h>

namespace {

using game::CoinsScript;

// Has to agree with loadSeconds in config below: 0.5 s at sixty frames a second are 30 frames.
constexpr int loadFrames = 30; // 0.5 s

// Joins the engine to the house adverts through one service queue. The members depend on each
// other in the order of their declaration: the adverts and the assembly are handed the queue, the
// assembly is handed the adverts' services, and game refers into the assembly.
class HouseGame {
  public:
    explicit HouseGame(double failRate)
        : adverts(queue, config(failRate), 5),
          assembly(engine::ContentFolder::read(support::contentDir(), engine::SceneFiles::none()),
                   {.serviceQueue = &queue,
                    .services = {.advertising = &adverts.advertising(),
                                 .placements = &adverts.placements()}}) {
        // The game's statics live as long as the process, so without this the crystals of one test
        // would be carried into the next. It has to come before start, which creates the wallet.
        engine::Registry::instance().resetAllStatics();
        assembly.scenes().add(
            engine::SceneLibrary::parse(shop_test::fixture("menu.json"), "house menu", 1,
                                        support::contentDir() + "/scenes", assembly.catalogue()));
        game.start(1);
    }

    // Static, because it is called from the initialiser list before the object is complete.
    static app::HouseAdvertConfig config(double failRate) {
        app::HouseAdvertConfig config;
        config.loadSeconds = 0.5;
        config.failRate = failRate;
        return config;
    }
    // The game's frame comes first and the adverts' clock follows by the same length, so both
    // advance together.
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            game.frame();
            adverts.update(engine::frameSeconds);
        }
    }
    // Compares whole lines, so a caller has to give the exact text, prefix included.
    bool logged(const std::string& line) const {
        for (const std::string& written : assembly.log().lines()) {
            if (written == line) {
                return true;
            }
        }
        return false;
    }

    engine::ServiceQueue queue;
    app::HouseAdverts adverts;
    engine::AssembledEngine assembly;
    engine::Engine& game = assembly.engine();
};

// A fail rate of 1 lets no load find an advert, so the outcome does not depend on the seed.
TEST(HouseAdvertsGameTest, AFailedLoadIsLoggedByTheGamesHandler) {
    HouseGame house(1);
    house.frames(loadFrames + 1);
    EXPECT_TRUE(house.logged("HandleFailedToReceiveAd event received with message: No fill"));
}

TEST(HouseAdvertsGameTest, TheLargerOfferShowsTheHouseVideoAndPays) {
    HouseGame house(0);
    house.frames(loadFrames + 1);
    ASSERT_TRUE(house.logged("HandleAdLoaded event received"));

    // Fixes the random pick that decides which video the offer shows, so each run takes the same
    // one.
    house.game.random().rig(1);
    ASSERT_TRUE(house.game.press(*house.game.scene().find("OfferLarge")));
    EXPECT_TRUE(house.adverts.videos().visible());
    // The payment comes 90 frames after the press, 1.5 s at sixty a second. The 89th frame is
    // still unpaid and the 90th pays.
    house.frames(89);
    EXPECT_FALSE(house.adverts.videos().earned());
    house.frames(1);
    EXPECT_EQ(CoinsScript::Crystals, 650) << "paid while the video still plays";
    EXPECT_TRUE(house.adverts.videos().earned()) << "and the video says so at once";
    EXPECT_TRUE(house.logged("HandleAdOpened event received"));

    // Closed by a press at the control's centre, as a player would do it. The game hears of it
    // through the queue in the next frame.
    house.adverts.videos().pointerPressed(app::advert_layout::videoClose.center);
    house.frames(1);
    EXPECT_TRUE(house.logged("HandleAdClosed event received"));
}

TEST(HouseAdvertsGameTest, TheSmallerOfferCanPlayThePlacementVideo) {
    HouseGame house(0);
    house.frames(loadFrames + 1); // the placements are ready after the wallet's initialisation

    // Another pick than in the test above, so the offer plays the placement video. It pays after
    // the same 90 frames.
    house.game.random().rig(2);
    ASSERT_TRUE(house.game.press(*house.game.scene().find("OfferSmall")));
    EXPECT_TRUE(house.adverts.videos().visible());
    house.frames(90);
    EXPECT_EQ(CoinsScript::Crystals, 450);
}

} // namespace
