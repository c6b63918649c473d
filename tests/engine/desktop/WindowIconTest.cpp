// The window's icon is the installed SVG, drawn by SDL_image: it must come out as a
// picture at the asked size, and a missing or broken file must be said, not crash.
#include "engine/desktop/WindowIcon.hpp"
#include "support/TempPath.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#ifdef HOVERBOARD_SANITIZED
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// SDL 2.26 keeps a few bytes of its own for each failed file it was asked to read (what
// it keeps cannot be freed from outside); the leak check is paused over those calls.
void pauseLeakCheck(bool paused) {
#ifdef HOVERBOARD_SANITIZED
    paused ? __lsan_disable() : __lsan_enable();
#else
    (void)paused;
#endif
}

const std::string icon = std::string(HOVERBOARD_CONTENT_DIR) + "/../packaging/icons/icon.svg";

TEST(WindowIcon, TheGamesIconDrawsAtTheAskedSize) {
    std::string error;
    SDL_Surface* drawn = engine::desktop::drawIcon(icon, 64, error);
    ASSERT_NE(drawn, nullptr) << error;
    EXPECT_EQ(drawn->w, 64);
    EXPECT_EQ(drawn->h, 64);
    SDL_Surface* pixels = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0);
    std::set<Uint32> colours;
    for (int y = 0; y < pixels->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(pixels->pixels) + y * pixels->pitch);
        colours.insert(row, row + pixels->w);
    }
    SDL_FreeSurface(pixels);
    SDL_FreeSurface(drawn);
    EXPECT_GE(colours.size(), 16u) << "the icon came out blank or nearly so";
}

TEST(WindowIcon, AMissingOrBrokenFileIsSaid) {
    std::string broken = support::tempPath("broken-icon.svg");
    std::ofstream(broken) << "<svg this is not";
    for (const std::string& file : {std::string("/nonexistent/icon.svg"), broken}) {
        std::string error;
        pauseLeakCheck(true);
        SDL_Surface* drawn = engine::desktop::drawIcon(file, 64, error);
        bool refused = engine::desktop::setWindowIcon(nullptr, file).has_value();
        pauseLeakCheck(false);
        EXPECT_EQ(drawn, nullptr) << file;
        EXPECT_TRUE(refused) << file;
        EXPECT_NE(error.find(file), std::string::npos) << error;
    }
    std::filesystem::remove(broken);
}

} // namespace
