// Answers of the services that arrive after the scene that asked has ended: a rewarded
// video's events, an interstitial's, the leaderboards' sign-in and score answers, and a
// reward decided while the network was there. Each must reach no component that is gone
// (the sanitizer build runs these too: a handler on a destroyed component is a
// use-after-free there) and pay nothing.
#include "game/progress/MainMenuScript.hpp"
#include "game/shop/CoinsScript.hpp"
#include "tests/game/progress/ProgressWorld.hpp"
#include "tests/game/shop/ShopWorld.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using game::CoinsScript;

constexpr const char* emptyScene = R"({ "objects": [] })";

// Scripted services that keep what the game asked for, so that a test can answer when
// the scene that asked is gone.
class LateServices : public engine::ScriptedServices {
  public:
    using engine::ScriptedServices::ScriptedServices;

    std::shared_ptr<engine::Interstitial> createInterstitial(const std::string& unit) override {
        auto made = engine::ScriptedServices::createInterstitial(unit);
        interstitials.push_back(made);
        return made;
    }
    void signIn(std::function<void(bool)> answer) override {
        requests.push_back("leaderboard sign-in");
        answers.push_back(std::move(answer));
    }
    void reportScore(std::int64_t score, const std::string& board,
                     std::function<void(bool)> answer) override {
        requests.push_back("score " + std::to_string(score) + " to " + board);
        answers.push_back(std::move(answer));
    }
    void answerAll() {
        for (auto& answer : std::exchange(answers, {})) {
            answer(true);
        }
    }

    std::vector<std::shared_ptr<engine::Interstitial>> interstitials;
    std::vector<std::function<void(bool)>> answers;
};

template <class WorldType> LateServices& useLateServices(WorldType& world) {
    auto late = std::make_unique<LateServices>(*world.serviceQueue);
    LateServices& kept = *late;
    world.services = std::move(late);
    return kept;
}

std::size_t linesLogged(const support::World& world) {
    return world.log.lines().size();
}

TEST(LateAnswers, ARewardedVideosEventsAfterTheShopIsLeftReachNothing) {
    shop_test::ShopWorld world;
    world.useFixture(1, "menu.json");
    world.useScene(2, emptyScene);
    world.start(1); // the wallet asks for a video as it starts
    world.store->setInt("Crystals", 100);
    world.engine->requestLoad(2);
    world.frames(1);
    ASSERT_EQ(world.sceneIndex(), 2);
    const std::size_t before = linesLogged(world);
    engine::RewardedVideoEvents& events = world.services->rewardedVideo().events;
    for (const auto& answer :
         {events.loaded, events.opening, events.closed, events.leavingApplication}) {
        if (answer) {
            answer();
        }
    }
    if (events.failedToLoad) {
        events.failedToLoad("No fill");
    }
    world.frames(2);
    EXPECT_EQ(linesLogged(world), before) << world.log.lines().back();
}

TEST(LateAnswers, AVideoThatClosesAfterTheShopIsLeftPaysNothing) {
    shop_test::ShopWorld world;
    world.useFixture(1, "menu.json");
    world.useScene(2, emptyScene);
    world.store->setInt("Crystals", 100);
    world.start(1);
    world.frames(2);
    world.rig({1});
    ASSERT_TRUE(world.click("OfferLarge"));
    ASSERT_TRUE(world.requested("rewarded shown"));
    world.engine->requestLoad(2);
    world.frames(1);   // the video opens, and the shop ends
    world.frames(120); // it closes, and the reward's time passes
    EXPECT_FALSE(world.logged("HandleAdClosed event received"));
    EXPECT_EQ(world.stored("Crystals"), 100) << "the reward went with its scene";
}

// A reward decided while the network was there, the network gone and the scene left
// before it is due: nothing is paid.
TEST(LateAnswers, ARewardDecidedBeforeTheNetworkWentAndTheSceneEndedIsNotPaid) {
    shop_test::ShopWorld world;
    world.useFixture(1, "menu.json");
    world.useScene(2, emptyScene);
    world.store->setInt("Crystals", 100);
    world.services->placementReady["rewardedVideo"] = true;
    world.start(1);
    world.frames(2);
    world.rig({2}); // the placement's branch: paid 1.5 s later in any case
    ASSERT_TRUE(world.click("OfferSmall"));
    world.services->network = false;
    world.engine->requestLoad(2);
    world.frames(120);
    EXPECT_EQ(world.stored("Crystals"), 100);
}

TEST(LateAnswers, AnInterstitialsAnswersAfterTheResultScreenIsLeftReachNothing) {
    progress_test::FixtureWorld world;
    LateServices& late = useLateServices(world);
    world.useScene(4, progress_test::fixture("gameover.json"));
    world.useScene(2, emptyScene);
    world.start(4);
    world.frames(2);
    world.rig({3}); // the interstitial's branch
    ASSERT_TRUE(world.call("GameOverScript", "PlayAdsRandom3"));
    ASSERT_FALSE(late.interstitials.empty());
    world.engine->requestLoad(2);
    world.frames(3);
    ASSERT_EQ(world.sceneIndex(), 2);
    const std::size_t requests = late.requests.size();
    for (const auto& interstitial : late.interstitials) {
        for (const auto& answer : {interstitial->onLoaded, interstitial->onClosed}) {
            if (answer) {
                answer();
            }
        }
    }
    world.frames(2);
    EXPECT_EQ(late.requests.size(), requests) << late.requests.back();
}

TEST(LateAnswers, TheLeaderboardsAnswersAfterTheMenuIsLeftAreOnlyLogged) {
    progress_test::FixtureWorld world;
    LateServices& late = useLateServices(world);
    world.useScene(1, progress_test::fixture("menu-main.json"));
    world.useScene(2, progress_test::fixture("empty.json"));
    world.start(1);
    world.seconds(1.1); // the menu signs in
    game::MainMenuScript::PostToLab(*world.engine, 3);
    ASSERT_EQ(late.answers.size(), 2u);
    world.load(2);
    late.answerAll();
    world.frames(2);
    EXPECT_TRUE(world.logged("Logged In To Local Leaderboards"));
    EXPECT_TRUE(world.logged("Posted New Score To LeaderBoard"));
}

} // namespace
