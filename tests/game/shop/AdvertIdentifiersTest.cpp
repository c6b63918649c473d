// Where the advert settings are missing, every screen still names one game and one set
// of units: the shop's wallet and the result screens read them through the same reader.
#include "game/shop/AdvertIdentifiers.hpp"
#include "engine/Settings.hpp"
#include "game/progress/ProgressWorld.hpp"

#include <string>
#include <vector>

namespace {

// Returns the matches in the order the requests were made, so a caller can compare entries by
// position. No match gives an empty vector, and the caller has to check the size before indexing.
std::vector<std::string> requestsStartingWith(const progress_test::FixtureWorld& world,
                                              const std::string& start) {
    std::vector<std::string> found;
    for (const std::string& request : world.services->requests) {
        // rfind with start position 0 can match nowhere but at the beginning, so a request that
        // has the text further in is left out.
        if (request.rfind(start, 0) == 0) {
            found.push_back(request);
        }
    }
    return found;
}

TEST(AdvertIdentifiers, WithoutSettingsTheWalletAndTheResultScreensNameTheSameGame) {
    for (int resultScene : {3, 4}) {
        // A new world for each scene keeps the requests of scene 3 out of the count for scene 4.
        progress_test::FixtureWorld world;
        // Emptied before start, so that nothing the scene creates can have read a configured value
        // first.
        world.settings = engine::Settings();
        world.start(resultScene);
        world.frames(1);
        const std::vector<std::string> initialised =
            requestsStartingWith(world, "placements initialised ");
        // Exactly two, and asserted instead of expected, because the next line indexes both
        // entries.
        ASSERT_EQ(initialised.size(), 2u) << "the wallet and the screen, in scene " << resultScene;
        EXPECT_EQ(initialised[0], initialised[1]) << "scene " << resultScene;
    }
}

TEST(AdvertIdentifiers, AMissingSettingMeansItsShippedDefault) {
    engine::Settings shipped;
    shipped.mergeFile(support::contentDir() + "/settings.toml");
    const game::AdvertIdentifiers fromFile = game::AdvertIdentifiers::fromSettings(shipped);
    const game::AdvertIdentifiers fallbacks =
        game::AdvertIdentifiers::fromSettings(engine::Settings());
    // Each default is written twice, in the settings file and in the reader, and these comparisons
    // fail as soon as one copy changes alone.
    EXPECT_EQ(fallbacks.appId, fromFile.appId);
    EXPECT_EQ(fallbacks.rewardId, fromFile.rewardId);
    EXPECT_EQ(fallbacks.videoId, fromFile.videoId);
    EXPECT_EQ(fallbacks.bannerId, fromFile.bannerId);
    EXPECT_EQ(fallbacks.storeId, fromFile.storeId);
}

} // namespace
