// The desktop's house adverts: loads that take their time and may find nothing, the
// banner strip, the interstitial card, the rewarded and placement videos, all answering
// on the game thread through the service queue.
#include "app/services/adverts/HouseAdverts.hpp"
#include "app/services/adverts/AdvertLayout.hpp"
#include "engine/Log.hpp"
#include "engine/Settings.hpp"
#include "game/shop/AdvertIdentifiers.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace layout = app::advert_layout;

// A canvas that keeps what was drawn.
class RecordingCanvas : public engine::Canvas {
  public:
    // Rectangles are merely counted, whereas sprites and texts are kept in drawing order, so
    // front() is the lowest and back() the topmost.
    void fillRect(const engine::Box&, engine::Color) override { ++rectangles; }
    void drawSprite(const std::string& sprite, const engine::Box&, engine::Color) override {
        sprites.push_back(sprite);
    }
    void drawText(const std::string& text, engine::Vec2, double, engine::TextAlign,
                  engine::Color) override {
        texts.push_back(text);
    }
    // Matches a drawn text in full, so a count-down that is off by one second is not found.
    bool wrote(const std::string& text) const {
        for (const std::string& written : texts) {
            if (written == text) {
                return true;
            }
        }
        return false;
    }
    int rectangles = 0;
    std::vector<std::string> sprites;
    std::vector<std::string> texts;
};

constexpr double loadSeconds = 0.5;
// Goes with loadSeconds: 0.5 s at sixty frames a second. One of them can't be changed alone.
constexpr int loadFrames = 30;

// The adverts get a reference to the queue, so the queue is declared, and therefore built, first.
// The default fail rate of 0 makes each load with a unit succeed, which leaves the seed without
// influence on whether a load fills.
class HouseAdvertsTest : public ::testing::Test {
  protected:
    explicit HouseAdvertsTest(double failRate = 0) : adverts(queue, config(failRate), 11) {}

    static app::HouseAdvertConfig config(double failRate) {
        app::HouseAdvertConfig config;
        config.loadSeconds = loadSeconds;
        config.failRate = failRate;
        // The count-down texts expected below start from this length.
        config.videoSeconds = 5;
        return config;
    }

    // One frame of the game: the answers due now arrive, then the real time passes.
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            queue.deliverDue();
            adverts.update(1.0 / 60.0);
        }
    }

    // Each call draws on a new canvas, so texts from an earlier draw can't satisfy a later check.
    RecordingCanvas draw(engine::Overlay& overlay) {
        RecordingCanvas canvas;
        overlay.draw(canvas, 0);
        return canvas;
    }

    // Records the events as words in one list, so a test can check their order as well as their
    // number. Tests that don't call it leave the hooks unset, and loading and showing must work
    // then too.
    void listen(engine::RewardedVideo& video) {
        video.events.loaded = [this] { events.push_back("loaded"); };
        video.events.failedToLoad = [this](const std::string& message) {
            events.push_back("failed: " + message);
        };
        video.events.opening = [this] { events.push_back("opening"); };
        video.events.closed = [this] { events.push_back("closed"); };
        video.events.leavingApplication = [this] { events.push_back("leaving"); };
    }

    engine::ServiceQueue queue;
    app::HouseAdverts adverts;
    std::vector<std::string> events;
};

class FailingHouseAdvertsTest : public HouseAdvertsTest {
  protected:
    // TEST_F builds its fixture without arguments, so a different fail rate needs a class of its
    // own.
    FailingHouseAdvertsTest() : HouseAdvertsTest(1) {}
};

// ---- Rewarded video ----

struct RewardedLoadCase {
    const char* name;
    const char* unit;
    bool failing;
    // The complete list of events expected for one load. A failure is recorded by its message
    // alone.
    std::vector<std::string> events;
    bool loaded;
};

class RewardedLoadTest : public ::testing::TestWithParam<RewardedLoadCase> {};

TEST_P(RewardedLoadTest, AnswersAfterTheLoadTime) {
    const RewardedLoadCase& load = GetParam();
    engine::ServiceQueue queue;
    app::HouseAdvertConfig config;
    config.loadSeconds = loadSeconds;
    config.failRate = load.failing ? 1 : 0;
    // Built here and not taken from the fixture, because the fail rate changes with each row.
    app::HouseAdverts adverts(queue, config, 3);
    engine::RewardedVideo& video = adverts.advertising().rewardedVideo();
    std::vector<std::string> events;
    video.events.loaded = [&] { events.push_back("loaded"); };
    video.events.failedToLoad = [&](const std::string& message) { events.push_back(message); };

    video.load(load.unit);
    // The first 29 deliveries stay silent and the 30th brings the answer. The load time is counted
    // by the queue's deliveries; update is never called here.
    for (int frame = 0; frame < loadFrames - 1; ++frame) {
        queue.deliverDue();
    }
    EXPECT_TRUE(events.empty()) << "not before the load time";
    queue.deliverDue();
    EXPECT_EQ(events, load.events);
    EXPECT_EQ(video.isLoaded(), load.loaded);
}

// The row without a unit has a fail rate of 0 and fails all the same, with a message of its own:
// the missing unit is decided apart from the chance of finding nothing.
INSTANTIATE_TEST_SUITE_P(
    Loads, RewardedLoadTest,
    ::testing::Values(RewardedLoadCase{"Fills", "reward-unit", false, {"loaded"}, true},
                      RewardedLoadCase{"FindsNothing", "reward-unit", true, {"No fill"}, false},
                      RewardedLoadCase{"NoUnit", "", false, {"No ad unit given"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HouseAdvertsTest, ARewardedVideoPlaysWithACountDownAndClosesOnRequest) {
    engine::RewardedVideo& video = adverts.advertising().rewardedVideo();
    listen(video);
    video.load("reward-unit");
    frames(loadFrames);
    ASSERT_TRUE(video.isLoaded());

    video.show();
    // Showing uses up the load, so another video needs another call of load.
    EXPECT_FALSE(video.isLoaded()) << "a load shows once";
    EXPECT_TRUE(adverts.videos().visible());
    EXPECT_TRUE(draw(adverts.videos()).wrote("Reward coming up - video ends in 5"));
    frames(1);
    // The opening event was not sent from within show(); it waited in the queue for this frame.
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening"}));

    // With the frame before, 151 frames or about 2.52 s have passed. The remaining 2.48 s are
    // rounded up, so the text says 3.
    frames(150); // 2.5 s
    EXPECT_TRUE(draw(adverts.videos()).wrote("Reward coming up - video ends in 3"));
    // The video does not decide by itself that a reward was earned: the game reports its payment,
    // and the text changes without another frame.
    video.rewardPaid();
    EXPECT_TRUE(draw(adverts.videos()).wrote("Reward earned! Video ends in 3"))
        << "said as soon as the game has paid";
    // The press is far from the close control, yet it is reported as taken, which keeps it from
    // the game underneath.
    EXPECT_TRUE(adverts.videos().pointerPressed({0, 0})) << "the video takes every press";
    EXPECT_TRUE(adverts.videos().visible()) << "only the close control ends it";

    EXPECT_TRUE(adverts.videos().pointerPressed(layout::videoClose.center));
    EXPECT_FALSE(adverts.videos().visible());
    // The video is gone at once, but its event goes through the queue, so the list still holds
    // "loaded" and "opening".
    EXPECT_EQ(events.size(), 2u) << "the closed event comes on the next frame";
    frames(1);
    EXPECT_EQ(events.back(), "closed");
    EXPECT_FALSE(adverts.videos().pointerPressed({0, 0})) << "presses reach the game again";
}

TEST_F(HouseAdvertsTest, AFinishedVideoWaitsToBeClosed) {
    engine::RewardedVideo& video = adverts.advertising().rewardedVideo();
    video.load("reward-unit");
    frames(loadFrames);
    video.show();
    // 360 frames are 6 s, one more than the video lasts. Running out does not close it, so the
    // player still has to.
    frames(6 * 60);

    EXPECT_TRUE(adverts.videos().visible());
    EXPECT_TRUE(adverts.videos().finished());
    EXPECT_TRUE(draw(adverts.videos()).wrote("Thanks for watching")) << "nothing paid yet";
    // A payment may also arrive after the end, and then changes the closing text.
    video.rewardPaid();
    EXPECT_TRUE(draw(adverts.videos()).wrote("Reward earned! Close to go on"));
}

TEST_F(HouseAdvertsTest, APaymentWithNoVideoPlayingMarksNoLaterVideo) {
    engine::RewardedVideo& video = adverts.advertising().rewardedVideo();
    // Reported with nothing on screen, it is dropped and not kept for the next video. Otherwise
    // the video shown below would start out as earned.
    video.rewardPaid();
    video.load("reward-unit");
    frames(loadFrames);
    video.show();
    EXPECT_FALSE(adverts.videos().earned());
}

TEST_F(HouseAdvertsTest, ShowingWithoutALoadedVideoDoesNothing) {
    engine::RewardedVideo& video = adverts.advertising().rewardedVideo();
    // Listening makes sure that the refused show sends no event either, such as an opening without
    // a video.
    listen(video);
    video.show();
    frames(2);
    EXPECT_FALSE(adverts.videos().visible());
    EXPECT_TRUE(events.empty());
}

// ---- Interstitial ----

TEST_F(HouseAdvertsTest, AnInterstitialShowsItsCardUntilClosed) {
    auto interstitial = adverts.advertising().createInterstitial("video-unit");
    int loaded = 0;
    int closed = 0;
    interstitial->onLoaded = [&] { ++loaded; };
    interstitial->onClosed = [&] { ++closed; };
    interstitial->load();
    frames(loadFrames);
    // An assertion, since showing a card that never loaded would make the checks below fail for
    // another reason.
    ASSERT_EQ(loaded, 1);

    interstitial->show();
    ASSERT_TRUE(adverts.cards().visible());
    const RecordingCanvas canvas = draw(adverts.cards());
    // The card is drawn first and the close control last, so the control lies on top.
    EXPECT_EQ(canvas.sprites.front(), "ad_card");
    EXPECT_EQ(canvas.sprites.back(), "ad_close");

    // A press beside the control is swallowed and leaves the card open, as with the videos.
    EXPECT_TRUE(adverts.cards().pointerPressed({0, 0}));
    EXPECT_TRUE(adverts.cards().visible());
    EXPECT_TRUE(adverts.cards().pointerPressed(layout::cardClose.center));
    EXPECT_FALSE(adverts.cards().visible());
    // The closed callback needs a frame too, because it is delivered through the queue.
    frames(1);
    EXPECT_EQ(closed, 1);
}

TEST_F(HouseAdvertsTest, DestroyingAnInterstitialTakesItAwayWithoutEvents) {
    auto interstitial = adverts.advertising().createInterstitial("video-unit");
    int events = 0;
    // Shown from inside its own loaded callback, so the service must allow a show while it is
    // still delivering the load.
    interstitial->onLoaded = [&] { interstitial->show(); };
    interstitial->onClosed = [&] { ++events; };
    interstitial->load();
    frames(loadFrames);
    ASSERT_TRUE(adverts.cards().visible());

    // Unlike a press on the close control, destroy takes the card away without calling onClosed.
    // Two more frames give a queued event the chance to appear.
    interstitial->destroy();
    frames(2);
    EXPECT_FALSE(adverts.cards().visible());
    EXPECT_EQ(events, 0);
}

TEST_F(HouseAdvertsTest, AnInterstitialDestroyedWhileLoadingNeverShows) {
    auto interstitial = adverts.advertising().createInterstitial("video-unit");
    bool loaded = false;
    interstitial->onLoaded = [&] { loaded = true; };
    interstitial->load();
    // Destroyed while the answer is still under way. The frames that follow cover the full load
    // time, so the answer falls due and has to be dropped without calling onLoaded.
    interstitial->destroy();
    frames(loadFrames);
    // Showing after destroy must be harmless, since the holder still has the object.
    interstitial->show();
    EXPECT_FALSE(loaded);
    EXPECT_FALSE(adverts.cards().visible());
}

TEST_F(FailingHouseAdvertsTest, AnInterstitialThatFindsNothingStaysSilent) {
    auto interstitial = adverts.advertising().createInterstitial("video-unit");
    bool loaded = false;
    interstitial->onLoaded = [&] { loaded = true; };
    interstitial->load();
    // Five frames beyond the load time, so that a late answer would still be noticed.
    frames(loadFrames + 5);
    interstitial->show();
    EXPECT_FALSE(loaded);
    EXPECT_FALSE(adverts.cards().visible());
}

// ---- Banner ----

TEST_F(HouseAdvertsTest, ABannerShowsAtTheTopOnceLoadedAndOutlivesItsScene) {
    // A banner begins to load as soon as it is created, without a call of load as for the
    // interstitial, and turns visible by itself when it fills.
    auto banner = adverts.advertising().createBanner("banner-unit");
    EXPECT_FALSE(adverts.banners().visible());
    frames(loadFrames);
    ASSERT_TRUE(banner->visible());
    ASSERT_TRUE(adverts.banners().visible());
    EXPECT_EQ(draw(adverts.banners()).sprites.front(), "ad_banner");
    // Centre less half the height is the lower edge, so the whole strip lies above 3.9.
    EXPECT_GT(layout::banner.center.y - layout::banner.size.y / 2, 3.9) << "along the top edge";
    // The strip takes presses on its own area alone; the rest of the screen stays with the game,
    // unlike under a card or video.
    EXPECT_TRUE(adverts.banners().pointerPressed(layout::banner.center));
    EXPECT_FALSE(adverts.banners().pointerPressed({0, 0}));

    banner.reset(); // the scene holding it ended: the game never destroys a banner view
    // What is on the screen is kept by the adverts and not by the view handed out, so releasing
    // the view leaves the strip in place.
    EXPECT_TRUE(adverts.banners().visible());
}

TEST_F(HouseAdvertsTest, ABannerWithoutAUnitNeverShows) {
    auto banner = adverts.advertising().createBanner("");
    // Well past the load time, so the banner is not merely late.
    frames(loadFrames + 5);
    EXPECT_FALSE(banner->visible());
    EXPECT_FALSE(adverts.banners().visible());
}

TEST_F(HouseAdvertsTest, TheNewestBannerIsTheOneShown) {
    auto first = adverts.advertising().createBanner("banner-unit");
    frames(loadFrames);
    // The texts stand for the look of the strip: two banners in succession must not read the same.
    const std::vector<std::string> firstLook = draw(adverts.banners()).texts;
    auto second = adverts.advertising().createBanner("banner-unit");
    frames(loadFrames);
    const std::vector<std::string> secondLook = draw(adverts.banners()).texts;
    EXPECT_NE(secondLook, firstLook);
    // Both views are released before the third is created. The strip goes on showing the second
    // look during the load, so there is no gap between two banners.
    second.reset();
    first.reset();
    auto third = adverts.advertising().createBanner("banner-unit");
    EXPECT_EQ(draw(adverts.banners()).texts, secondLook) << "shown until the next one fills";
    frames(loadFrames);
    EXPECT_NE(draw(adverts.banners()).texts, secondLook);
}

// ---- Placements ----

TEST_F(HouseAdvertsTest, PlacementsBecomeReadyAfterTheFirstInitialisation) {
    engine::PlacementService& placements = adverts.placements();
    EXPECT_FALSE(placements.isReady("video"));
    placements.initialize("game-id", false);
    // Initialising again is allowed and must not disturb the load begun by the first call: both
    // placements are still ready after one load time.
    placements.initialize("game-id", false);
    frames(loadFrames);

    for (const char* placement : {"video", "rewardedVideo"}) {
        EXPECT_TRUE(placements.isReady(placement)) << placement;
        const auto content = placements.content(placement);
        ASSERT_TRUE(content.has_value()) << placement;
        EXPECT_TRUE(content->showable);
    }
    // An unknown name is simply not ready and has no content, rather than being an error.
    EXPECT_FALSE(placements.isReady("elsewhere"));
    EXPECT_FALSE(placements.content("elsewhere").has_value());
}

TEST_F(HouseAdvertsTest, AShownPlacementLoadsAgainOnceClosed) {
    engine::PlacementService& placements = adverts.placements();
    placements.initialize("game-id", false);
    frames(loadFrames);

    // The optional is read without a check, which relies on the load time having passed after
    // initialisation.
    placements.show(*placements.content("video"));
    EXPECT_TRUE(adverts.videos().visible());
    // Showing uses up this placement alone; the other one keeps its load.
    EXPECT_FALSE(placements.isReady("video"));
    EXPECT_TRUE(placements.isReady("rewardedVideo"));
    // The wording leaves out the reward, unlike the count-down of a rewarded video.
    EXPECT_TRUE(draw(adverts.videos()).wrote("Video ends in 5"));

    // Closing starts the next load, so the placement is ready again after one more load time and
    // needs no second initialisation.
    adverts.videos().close();
    frames(loadFrames);
    EXPECT_TRUE(placements.isReady("video"));
}

TEST_F(HouseAdvertsTest, NoGameGetsNoPlacements) {
    adverts.placements().initialize("", false);
    // Three load times, so a placement that was just slow would have turned up.
    frames(loadFrames * 3);
    EXPECT_FALSE(adverts.placements().isReady("video"));
    EXPECT_FALSE(adverts.placements().isReady("rewardedVideo"));
}

// ---- Settings ----

struct ConfigCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> values;
    // The two numbers expected after reading, whether they were given or are the defaults of 1.0
    // and 0.1.
    double loadSeconds;
    double failRate;
    // True where a value is refused, since a refusal must leave a line in the log. Defaults and
    // accepted values must leave none.
    bool logged;
};

class ConfigTest : public ::testing::TestWithParam<ConfigCase> {};

TEST_P(ConfigTest, ReadsTheSettingsAndRefusesValuesOutOfRange) {
    const ConfigCase& config = GetParam();
    engine::Settings settings;
    for (const auto& [key, value] : config.values) {
        settings.set(key, value);
    }
    engine::Log log;
    // The refused rows are meant to write to the log, so the echo is switched off for the test.
    log.setEcho(false);
    const app::HouseAdvertConfig read = app::HouseAdvertConfig::fromSettings(settings, log);

    EXPECT_DOUBLE_EQ(read.loadSeconds, config.loadSeconds);
    EXPECT_DOUBLE_EQ(read.failRate, config.failRate);
    EXPECT_EQ(!log.lines().empty(), config.logged);
}

// A refused value falls back to its default and is not clamped: a rate of 2 gives 0.1, not 1. Zero
// is within the range and is kept as given. The text has to be a number to its end, so "2 s" is
// refused and not read as 2.
INSTANTIATE_TEST_SUITE_P(
    Values, ConfigTest,
    ::testing::Values(ConfigCase{"Defaults", {}, 1.0, 0.1, false},
                      ConfigCase{"Given",
                                 {{"adverts.load_seconds", "0.25"}, {"adverts.fail_rate", "0.5"}},
                                 0.25,
                                 0.5,
                                 false},
                      ConfigCase{"Never", {{"adverts.fail_rate", "0"}}, 1.0, 0, false},
                      ConfigCase{"NegativeLoad", {{"adverts.load_seconds", "-1"}}, 1.0, 0.1, true},
                      ConfigCase{"RateAboveOne", {{"adverts.fail_rate", "2"}}, 1.0, 0.1, true},
                      ConfigCase{"NotANumber", {{"adverts.fail_rate", "often"}}, 1.0, 0.1, true},
                      ConfigCase{
                          "TrailingWords", {{"adverts.load_seconds", "2 s"}}, 1.0, 0.1, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AdvertUnitsTest, TheUnitsComeFromTheSettingsWithFallbacks) {
    engine::Settings settings;
    const game::AdvertIdentifiers fallbacks = game::AdvertIdentifiers::fromSettings(settings);
    // Units that came out empty would keep rewarded videos and banners from ever loading, as the
    // tests without a unit show.
    EXPECT_FALSE(fallbacks.rewardId.empty());
    EXPECT_FALSE(fallbacks.bannerId.empty());

    // Five different values, so two keys mixed up in the reader would show in the comparisons
    // below.
    settings.set("adverts.app_id", "a");
    settings.set("adverts.reward_id", "r");
    settings.set("adverts.video_id", "v");
    settings.set("adverts.banner_id", "b");
    settings.set("adverts.store_id", "s");
    const game::AdvertIdentifiers units = game::AdvertIdentifiers::fromSettings(settings);
    EXPECT_EQ(units.appId, "a");
    EXPECT_EQ(units.rewardId, "r");
    EXPECT_EQ(units.videoId, "v");
    EXPECT_EQ(units.bannerId, "b");
    EXPECT_EQ(units.storeId, "s");
}

} // namespace
