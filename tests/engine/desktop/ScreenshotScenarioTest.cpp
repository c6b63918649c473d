// The real program, drawing for real under SDL's offscreen driver, runs the screenshot
// scenarios; what they save must be a picture, not an empty frame.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

int run(const std::string& command) {
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Distinct colours in the picture, counting at most `enough` of them.
std::size_t coloursIn(const std::string& path, std::size_t enough, int& width, int& height) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) {
        return 0;
    }
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    width = surface->w;
    height = surface->h;
    std::set<Uint32> colours;
    for (int y = 0; y < surface->h && colours.size() < enough; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w && colours.size() < enough; ++x) {
            colours.insert(row[x]);
        }
    }
    SDL_FreeSurface(surface);
    return colours.size();
}

TEST(ScreenshotScenario, TheOffscreenDriverDrawsTheSplashAndTheMenu) {
    fs::path folder =
        fs::temp_directory_path() / ("hoverboard-screenshot-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "data");
    // Leak checking is off for this one drawn run: the display and sound drivers that SDL
    // loads are unloaded before the check, so what they keep cannot even be named. Every
    // headless run and test still checks for leaks.
    std::string command = "cd '" + folder.string() +
                          "' && ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=offscreen "
                          "SDL_AUDIODRIVER=dummy '" +
                          HOVERBOARD_PROGRAM + "' --script '" + SCENARIO_DIR +
                          "/screenshot_splash.scn' --seed 7 --data-dir data > run.log 2>&1";
    ASSERT_EQ(run(command), 0) << "see " << folder / "run.log";

    int width = 0;
    int height = 0;
    EXPECT_GE(coloursIn((folder / "splash.png").string(), 64, width, height), 64u)
        << "the splash picture is blank or nearly so";
    EXPECT_EQ(width * 9, height * 16) << "the view is 16:9, without bars";
    EXPECT_GE(coloursIn((folder / "menu.png").string(), 1, width, height), 1u) << "no menu picture";
    fs::remove_all(folder);
}

} // namespace
