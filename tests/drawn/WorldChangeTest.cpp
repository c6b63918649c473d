// A survival run comes to each world change with the next world's art prepared and
// every sprite it draws at hand, so the window never holds a frame back for a sprite:
// the real survival scene, drawn for real under SDL's offscreen driver at the pace of a
// window (the workers prepare while the frames go by), its clock set a few seconds short
// of each change. Also: a sprite drawn at a new size is drawn at once, stretched from
// the size it was made at, and at its own size a few frames later; a sprite prepared
// ahead is a texture before the frame that first shows it.
#include "support/World.hpp"

#include "OffscreenDesktop.hpp"
#include "engine/EngineAssembly.hpp"
#include "engine/Log.hpp"
#include "engine/Settings.hpp"
#include "engine/desktop/Desktop.hpp"
#include "engine/desktop/SdlRenderer.hpp"
#include "game/player/BackgroundScript.hpp"
#include "game/progress/ControlLevelsScript.hpp"
#include "game/progress/LevelAssignScript.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class WindowPace : public testing::Test {
  protected:
    fs::path cache =
        fs::temp_directory_path() / ("hoverboard-world-change-" + std::to_string(::getpid()));
    engine::Log log;
    std::unique_ptr<support::World> world;
    engine::Engine* game = nullptr; // the engine the frames run
    // The real menu and play scenes alone: with no game-over scene to go to, a run that
    // loses goes on, and its clock comes to every change.
    engine::Settings settings;
    std::unique_ptr<engine::AssembledEngine> survival;
    void startSurvival() {
        settings.mergeFile(support::contentDir() + "/settings.toml");
        survival = std::make_unique<engine::AssembledEngine>(
            engine::ContentFolder::read(
                support::contentDir(),
                engine::SceneFiles::only({"0-splash.json", "1-menu.json", "2-play.json"})),
            engine::EngineOptions{.log = &log, .settings = &settings});
        game = &survival->engine();
        game::ControlLevelsScript::LevelWhich = "Survival";
        game::LevelAssignScript::LevelString = "survive";
        game->start(2);
    }
    std::unique_ptr<engine::desktop::Desktop> desktop;

    void SetUp() override {
        log.setEcho(false);
        engine::desktop::DesktopOptions options = support::offscreenDesktopOptions(cache.string());
        options.waitForSprites = false; // as the windowed game draws
        std::string error;
        desktop = engine::desktop::Desktop::open(std::move(options), log, error);
        ASSERT_TRUE(desktop) << error;
        world = std::make_unique<support::World>();
    }
    void start(int scene) {
        world->start(scene);
        game = world->engine;
    }
    void TearDown() override {
        survival.reset();
        world.reset();
        desktop.reset();
        fs::remove_all(cache);
    }
    engine::desktop::SdlRenderer& renderer() { return desktop->renderer(); }
    // One frame as a window runs it, a sixtieth of a second apart.
    void frame() {
        game->frame();
        renderer().draw(game->scene(), {});
        renderer().present();
        SDL_Delay(16);
    }
};

TEST_F(WindowPace, NoFrameIsHeldForASpriteAtASurvivalWorldChange) {
#ifndef HOVERBOARD_COSTLY_TESTS
    GTEST_SKIP() << "played in the default preset only: twenty seconds of real time";
#endif
    startSurvival();
    // The run's first pictures: what the scene shows from the start is prepared now.
    for (int i = 0; i < 90; ++i) {
        frame();
    }
    auto& clock =
        dynamic_cast<game::BackgroundScript&>(*game->scene().firstComponentOf("BackgroundScript"));
    for (int boundary : {30001, 90001, 180001}) {
        clock.Seco = boundary - 4000;
        frame();
        const std::size_t heldBefore = renderer().framesHeldForSprites();
        int frames = 0;
        for (; frames < 900 && clock.Seco < boundary; ++frames) {
            frame();
        }
        ASSERT_GE(clock.Seco, boundary) << "the clock reached the change";
        for (int i = 0; i < 60; ++i) {
            frame(); // the second after it
        }
        EXPECT_EQ(renderer().framesHeldForSprites(), heldBefore)
            << "frames held for sprites around the change at " << boundary;
    }
}

const char* growingScene = R"({ "objects": [
  { "name": "Sky", "sprite": "menu_background", "size": [17.8, 10] },
  { "name": "Gem", "sprite": "crystal_gem", "position": [2, 1], "size": [1, 1], "order": 1 }
] })";

TEST_F(WindowPace, ASpriteAtANewSizeIsDrawnAtOnceAndMadeAtItsSizeSoonAfter) {
    world->useScene(0, growingScene);
    start(0);
    for (int i = 0; i < 30 && renderer().framesPainted() == 0; ++i) {
        frame();
    }
    ASSERT_EQ(renderer().framesPainted(), 1u) << "the first picture, once its sprites are ready";
    // The first picture sets the workers on what the scene may show later; on a slow build
    // they are still at it here, and what they finish would count below.
    for (int i = 0; i < 600 && renderer().spritesPreparing() > 0; ++i) {
        frame();
    }
    ASSERT_EQ(renderer().spritesPreparing(), 0u);
    const std::size_t held = renderer().framesHeldForSprites();
    // Counted before it grows, with nothing else in work: a worker may make it at its new
    // size at any moment after the frame that asks for it.
    const std::size_t rasterised = renderer().spritesRasterised();
    world->get("Gem").size = {3, 3}; // several size steps up
    const std::size_t painted = renderer().framesPainted();
    renderer().draw(game->scene(), {});
    EXPECT_EQ(renderer().framesPainted(), painted + 1) << "drawn in the frame it grew";
    EXPECT_EQ(renderer().framesHeldForSprites(), held);
    // Stretched from its old size, unless a worker made its own size in the meantime.
    const bool stretched = renderer().showsStandIns();
    renderer().present();
    // Stretched from its old size meanwhile, the still picture is drawn once more when
    // its own size is made, and then stays. The workers may be slow on a loaded machine:
    // wait for the raster (up to ten seconds of frames), then a second more.
    for (int i = 0; i < 600 && renderer().spritesRasterised() == rasterised; ++i) {
        frame();
    }
    for (int i = 0; i < 60; ++i) {
        frame();
    }
    EXPECT_EQ(renderer().spritesRasterised(), rasterised + 1) << "made at its new size";
    EXPECT_FALSE(renderer().showsStandIns()) << "shown at its own size in the end";
    EXPECT_EQ(renderer().framesPainted(), painted + (stretched ? 2 : 1))
        << "drawn again at its own size, once, if it was stretched";
    EXPECT_EQ(renderer().framesHeldForSprites(), held) << "never held while it grew";
}

// The gem waits hidden; the backgrounds are prepared ahead, as a world change asks for
// the next world's art.
const char* waitingScene = R"({ "objects": [
  { "name": "Sky", "sprite": "menu_background", "size": [17.8, 10] },
  { "name": "Gem", "sprite": "crystal_gem", "position": [2, 1], "size": [1, 1], "order": 1,
    "active": false }
] })";

TEST_F(WindowPace, ASpriteMadeAheadIsUploadedBeforeTheFrameThatFirstShowsIt) {
    world->useScene(0, waitingScene);
    start(0);
    for (int i = 0; i < 30 && renderer().framesPainted() == 0; ++i) {
        frame();
    }
    ASSERT_EQ(renderer().framesPainted(), 1u);
    // The sky's texture alone, as the first picture was painted.
    const long long shown = renderer().lastFrame().textureBytes;
    // The hidden gem is prepared once the first picture is out, and made a texture after
    // a present; a loaded machine's workers may take a while.
    for (int i = 0; i < 600 && renderer().spriteBytesUploaded() == shown; ++i) {
        frame();
    }
    ASSERT_GT(renderer().spriteBytesUploaded(), shown) << "made ahead";
    world->get("Gem").setActive(true);
    const long long before = renderer().spriteBytesUploaded();
    const std::size_t painted = renderer().framesPainted();
    const std::size_t held = renderer().framesHeldForSprites();
    game->frame();
    renderer().draw(game->scene(), {});
    EXPECT_EQ(renderer().framesPainted(), painted + 1) << "shown in the frame it appears";
    EXPECT_EQ(renderer().spriteBytesUploaded(), before) << "that frame uploads nothing";
    EXPECT_EQ(renderer().framesHeldForSprites(), held);
}

TEST_F(WindowPace, TexturesMadeAheadAreSpreadOverFrames) {
    world->useScene(0, growingScene);
    start(0);
    for (int i = 0; i < 30 && renderer().framesPainted() == 0; ++i) {
        frame();
    }
    ASSERT_EQ(renderer().framesPainted(), 1u);
    // Four backgrounds twice the view's width and height asked for ahead at once, as a
    // scene's script asks for the next world's: about 4 MB each at this window's size.
    const engine::Box view{{0, 0}, {35.6, 20}};
    long long mostAtOnce = 0;
    long long before = renderer().spriteBytesUploaded();
    long long uploaded = 0;
    for (int i = 0; i < 600 && uploaded < 4 * 4'000'000LL; ++i) {
        game->frame();
        for (const char* background : {"bg_cave", "bg_icecave", "bg_snow", "bg_train"}) {
            game->scene().showSoon(background, view); // each frame says it again
        }
        renderer().draw(game->scene(), {});
        renderer().present();
        SDL_Delay(16);
        const long long now = renderer().spriteBytesUploaded();
        mostAtOnce = std::max(mostAtOnce, now - before);
        uploaded += now - before;
        before = now;
    }
    EXPECT_GE(uploaded, 4 * 4'000'000LL) << "all four made ahead";
    EXPECT_LT(mostAtOnce, uploaded / 2) << "spread over frames, not two or more in one";
}

} // namespace
