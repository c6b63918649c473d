// Watching a replay inside the running game, drawn for real under SDL's offscreen driver:
// the player may leave at once or watch at 4x to the end, and either way the game's shared
// statics (its wallet, its costume) are as they were; the result screens' control asks
// for it only when pressed.
#include "app/replay/ReplayWatch.hpp"
#include "app/replay/WatchOffer.hpp"

#include "OffscreenDesktop.hpp"
#include "engine/Log.hpp"
#include "engine/Registry.hpp"
#include "engine/Replay.hpp"
#include "engine/Settings.hpp"
#include "engine/desktop/Desktop.hpp"
#include "game/player/PlayerScript.hpp"
#include "game/shop/CoinsScript.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <limits>
#include <memory>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class ReplayWatch : public testing::Test {
  protected:
    fs::path cache = fs::temp_directory_path() / ("hoverboard-watch-" + std::to_string(::getpid()));
    engine::Log log;
    engine::Settings settings;
    std::unique_ptr<engine::desktop::Desktop> desktop;

    void SetUp() override {
        log.setEcho(false);
        engine::desktop::DesktopOptions options = support::offscreenDesktopOptions(cache.string());
        std::string error;
        desktop = engine::desktop::Desktop::open(std::move(options), log, error);
        ASSERT_TRUE(desktop) << error;
        engine::Registry::instance().resetAllStatics();
        game::CoinsScript::Crystals = 1234;
        game::PlayerScript::PlayerCustume = "Rock";
    }
    void TearDown() override {
        desktop.reset();
        fs::remove_all(cache);
        engine::Registry::instance().resetAllStatics();
    }
    static void press(SDL_Keycode key) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        SDL_PushEvent(&event);
    }
    static void pressOnController(SDL_GameControllerButton button) {
        SDL_Event event{};
        event.type = SDL_CONTROLLERBUTTONDOWN;
        event.cbutton.button = static_cast<Uint8>(button);
        SDL_PushEvent(&event);
    }
    app::WatchEnd watch(const char* name) {
        const engine::Replay replay =
            engine::Replay::readFile(std::string(TEST_FIXTURE_DIR) + "/../replays/" + name);
        return app::watchReplay(*desktop, replay, HOVERBOARD_CONTENT_DIR, settings, log);
    }
};

// About 6 s of play at 4x, and the last picture held 3 s. A sanitized build plays slower
// than real time on a busy machine, so only the other builds time it.
#ifdef HOVERBOARD_SANITIZED
constexpr double mostSecondsAtFourTimes = std::numeric_limits<double>::infinity();
#else
constexpr double mostSecondsAtFourTimes = 9;
#endif

TEST_F(ReplayWatch, LeavingAtOnceLeavesTheGamesStaticsAsTheyWere) {
    press(SDLK_ESCAPE);
    EXPECT_EQ(watch("duel-won.json"), app::WatchEnd::watched);
    EXPECT_EQ(game::CoinsScript::Crystals, 1234);
    EXPECT_EQ(game::PlayerScript::PlayerCustume, std::optional<std::string>("Rock"));
}

TEST_F(ReplayWatch, AtFourTimesTheSpeedARunPlaysToItsEndAndTheGameIsAsItWas) {
    press(SDLK_4);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(watch("survival-caught.json"), app::WatchEnd::watched);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, mostSecondsAtFourTimes);
    EXPECT_GT(seconds, 3);
    EXPECT_EQ(game::CoinsScript::Crystals, 1234);
    EXPECT_EQ(game::PlayerScript::PlayerCustume, std::optional<std::string>("Rock"));
}

// A controller alone: the right shoulder twice is 4x, B leaves; as fast as the keys.
TEST_F(ReplayWatch, AControllerSpeedsItUpWithItsShoulderAndLeavesWithB) {
    pressOnController(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    pressOnController(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(watch("survival-caught.json"), app::WatchEnd::watched);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, mostSecondsAtFourTimes);
    EXPECT_GT(seconds, 3);
    pressOnController(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(watch("duel-won.json"), app::WatchEnd::watched);
    EXPECT_EQ(game::CoinsScript::Crystals, 1234);
}

TEST(WatchOffer, AsksOnlyWhenShownAndPressedOnIt) {
    bool shown = false;
    app::WatchOffer offer([&] { return shown; });
    EXPECT_FALSE(offer.pointerPressed(app::WatchOffer::area.center)) << "not on a result screen";
    shown = true;
    EXPECT_FALSE(offer.pointerPressed({0, 0})) << "a press elsewhere is the screen's";
    EXPECT_FALSE(offer.takeRequest());
    EXPECT_TRUE(offer.pointerPressed(app::WatchOffer::area.center));
    EXPECT_TRUE(offer.takeRequest());
    EXPECT_FALSE(offer.takeRequest()) << "asked once";
}

} // namespace
