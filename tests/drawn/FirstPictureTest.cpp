// The first frame is listed before the window opens, and its sprites are prepared while
// it opens, at the size the window then draws them: each is rasterised once, at that
// size, and none for a size the window never draws. Drawn for real, under SDL's
// offscreen driver.
#include "support/World.hpp"

#include "engine/DrawList.hpp"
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

// Away shares Gem's sprite name at twice its size and is out of view, so preparing it by mistake
// would show up as a third rasterised picture and a third cache entry.
const char* splashLike = R"({ "objects": [
  { "name": "Sky", "sprite": "menu_background", "size": [17.8, 10] },
  { "name": "Gem", "sprite": "crystal_gem", "position": [2, 1], "size": [1, 1], "order": 1 },
  { "name": "Away", "sprite": "crystal_gem", "position": [-13, 0], "size": [2, 2], "order": 1 }
] })";

// Counts the stored pictures by their extension. With an error code passed in, a folder that does
// not exist gives an empty iteration, so the answer is 0 and nothing is thrown.
std::size_t entriesIn(const fs::path& folder) {
    std::size_t count = 0;
    std::error_code missing;
    for (const auto& entry : fs::directory_iterator(folder, missing)) {
        count += entry.path().extension() == ".pixels" ? 1 : 0;
    }
    return count;
}

struct WindowCase {
    int width;
    int height;
};

class FirstPicture : public testing::TestWithParam<WindowCase> {
  protected:
    // The process id keeps test programs running side by side out of each other's folder.
    fs::path cache =
        fs::temp_directory_path() / ("hoverboard-first-picture-" + std::to_string(::getpid()));
    void SetUp() override {
        // Set before the desktop opens, because SDL picks its drivers when it starts; the 1
        // overrides a value already in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Pictures left by an earlier run would spoil both counts: they could be read instead of
        // rasterised, and they would be counted at the end.
        fs::remove_all(cache);
    }
    void TearDown() override { fs::remove_all(cache); }
};

TEST_P(FirstPicture, ItsSpritesArePreparedOnceAtTheSizeTheWindowDraws) {
    support::World world;
    world.useScene(0, splashLike);
    world.start(0);
    engine::Log log;
    log.setEcho(false);
    engine::desktop::DesktopOptions options;
    options.contentDir = support::contentDir();
    options.window.width = GetParam().width;
    options.window.height = GetParam().height;
    options.window.vsync = false;
    options.pixelCacheFolder = cache.string();
    int listed = 0;
    // Captures by reference, so the world and the counter must outlive the call to open, which is
    // where the list is asked for.
    options.listFirstPicture = [&] {
        ++listed;
        engine::DrawList first;
        engine::drawScene(world.engine->scene(), first);
        return first;
    };
    std::string error;
    auto desktop = engine::desktop::Desktop::open(std::move(options), log, error);
    ASSERT_TRUE(desktop) << error;
    EXPECT_EQ(listed, 1);

    engine::desktop::SdlRenderer& renderer = desktop->renderer();
    renderer.draw(world.engine->scene(), {});
    ASSERT_TRUE(renderer.present());
    EXPECT_EQ(renderer.lastFrame().sprites, 2) << "the sky and the gem in view";
    EXPECT_EQ(renderer.spritesRasterised(), 2u) << "each once, at the size it is drawn";
    // The desktop is closed first, so the folder is counted when the renderer can no longer add to
    // it.
    desktop.reset();
    EXPECT_EQ(entriesIn(cache), 2u) << "no entry for the sprite off the view, or another size";
}

// One 16:9 window, one narrower at 4:3 and one wider at 10:3, so a sprite size worked out from the
// wrong side of the window fails in at least one of them.
INSTANTIATE_TEST_SUITE_P(Windows, FirstPicture,
                         testing::Values(WindowCase{640, 360}, WindowCase{800, 600},
                                         WindowCase{1000, 300}));

} // namespace
