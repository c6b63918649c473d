// The renderer draws a frame only when what it shows has changed: a still screen is
// neither drawn nor presented again, a change beyond the view's edges changes nothing,
// and a change in view, or a lost picture, draws it again. Drawn for real, under SDL's
// offscreen driver.
#include "support/World.hpp"

#include "OffscreenDesktop.hpp"
#include "engine/Log.hpp"
#include "engine/desktop/Desktop.hpp"
#include "engine/desktop/SdlRenderer.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Waiting stands out of view from the start, so the test can change it without touching the
// picture.
const char* stillScene = R"({ "objects": [
  { "name": "Sky", "sprite": "menu_background", "size": [17.8, 10] },
  { "name": "Gem", "sprite": "crystal_gem", "position": [2, 1], "size": [1, 1], "order": 1 },
  { "name": "Waiting", "sprite": "crystal_gem", "position": [-13, 0], "size": [1, 1], "order": 1 }
] })";

class Redraw : public testing::Test {
  protected:
    fs::path cache =
        fs::temp_directory_path() / ("hoverboard-redraw-" + std::to_string(::getpid()));
    engine::Log log;
    support::World world;
    // Declared after the log it is opened with, so it is destroyed before it.
    std::unique_ptr<engine::desktop::Desktop> desktop;

    void SetUp() override {
        log.setEcho(false);
        engine::desktop::DesktopOptions options = support::offscreenDesktopOptions(cache.string());
        std::string error;
        desktop = engine::desktop::Desktop::open(std::move(options), log, error);
        ASSERT_TRUE(desktop) << error;
        world.useScene(0, stillScene);
        world.start(0);
    }
    void TearDown() override {
        desktop.reset();
        fs::remove_all(cache);
    }
    // Draws and presents the frame; whether it was drawn.
    bool drawn() {
        engine::desktop::SdlRenderer& renderer = desktop->renderer();
        std::size_t before = renderer.framesPainted();
        renderer.draw(world.engine->scene(), {});
        bool presented = renderer.present();
        EXPECT_EQ(presented, renderer.framesPainted() != before) << "presented what was drawn";
        return renderer.framesPainted() != before;
    }
};

TEST_F(Redraw, OnlyWhatIsSeenChangingDrawsTheFrameAgain) {
    ASSERT_TRUE(drawn()) << "the first frame";
    EXPECT_FALSE(drawn()) << "nothing changed";
    // Sprite and position both change, yet the object stays past the left edge. This follows a
    // call that painted nothing, so a repaint here could come from this change alone.
    world.get("Waiting").sprite = "menu_background";
    world.get("Waiting").position = {-14, 0.5};
    EXPECT_FALSE(drawn()) << "beyond the view's edge";
    world.get("Gem").position = {2.5, 1};
    EXPECT_TRUE(drawn()) << "in view";
    // Settles the moved gem first, so that the next repaint is owed to the tint and not to the
    // move.
    EXPECT_FALSE(drawn());
    world.get("Gem").color = {1, 1, 1, 0.5};
    EXPECT_TRUE(drawn()) << "a tint is a change";
    // Nothing in the scene differs here, so the repaint must come from the renderer forgetting its
    // last picture.
    desktop->renderer().invalidate();
    EXPECT_TRUE(drawn()) << "a lost picture is drawn again";
}

TEST_F(Redraw, AScreenshotOfAStillScreenIsTheFrameOnIt) {
    ASSERT_TRUE(drawn());
    // The screenshot has to be asked for after a call that painted nothing, or it could simply
    // read a frame that was just drawn.
    EXPECT_FALSE(drawn());
    // The cache folder may not exist yet, and the picture needs a folder to be written into.
    fs::create_directories(cache);
    EXPECT_TRUE(desktop->renderer().screenshot((cache / "still.png").string()))
        << "the back buffer was presented: the frame is drawn again to be read";
    EXPECT_GT(fs::file_size(cache / "still.png"), 0u);
}

} // namespace
