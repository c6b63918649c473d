// The real program, drawing for real under SDL's offscreen driver, runs the screenshot
// scenarios; what they save must be a picture, not an empty frame, and leaving out what
// cannot be seen, or reading sprites from the pixel cache, must not change a pixel.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <sys/wait.h>
#include <vector>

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

// Runs a screenshot scenario in `folder` (data in `folder`/data); the exit status.
int runDrawn(const fs::path& folder, const std::string& scenario, const std::string& environment) {
    fs::create_directories(folder);
    // Leak checking is off for drawn runs: the display and sound drivers that SDL loads
    // are unloaded before the check, so what they keep cannot even be named. Every
    // headless run and test still checks for leaks.
    std::string command = "cd '" + folder.string() + "' && " + environment +
                          " ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=offscreen "
                          "SDL_AUDIODRIVER=dummy '" +
                          HOVERBOARD_PROGRAM + "' --script '" + SCENARIO_DIR + "/" + scenario +
                          "' --seed 7 --data-dir data > run.log 2>&1";
    return run(command);
}

// The picture's pixels as ARGB8888, row after row; empty when it does not load.
std::vector<Uint32> pixelsOf(const fs::path& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) {
        return {};
    }
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    std::vector<Uint32> pixels;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        pixels.insert(pixels.end(), row, row + surface->w);
    }
    SDL_FreeSurface(surface);
    return pixels;
}

TEST(ScreenshotScenario, PicturesAreTheSameWithHiddenSpritesLeftOutAndFromThePixelCache) {
    fs::path folder =
        fs::temp_directory_path() / ("hoverboard-culling-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    const std::string scenario = "screenshot_scenes.scn";
    ASSERT_EQ(runDrawn(folder / "everything", scenario, "HOVERBOARD_DRAW_HIDDEN=1"), 0)
        << "see " << folder / "everything/run.log";
    ASSERT_EQ(runDrawn(folder / "seen", scenario, ""), 0) << "see " << folder / "seen/run.log";
    ASSERT_FALSE(fs::is_empty(folder / "seen/data/cache/sprites"))
        << "the first run keeps its rasterised sprites";
    // A fresh store with the first run's cache: this run reads its sprites from it.
    fs::create_directories(folder / "cached/data");
    fs::rename(folder / "seen/data/cache", folder / "cached/data/cache");
    ASSERT_EQ(runDrawn(folder / "cached", scenario, ""), 0) << "see " << folder / "cached/run.log";

    int pictures = 0;
    for (const auto& entry : fs::directory_iterator(folder / "everything")) {
        if (entry.path().extension() != ".png") {
            continue;
        }
        ++pictures;
        std::vector<Uint32> everything = pixelsOf(entry.path());
        ASSERT_FALSE(everything.empty()) << entry.path();
        for (const char* run : {"seen", "cached"}) {
            EXPECT_TRUE(pixelsOf(folder / run / entry.path().filename()) == everything)
                << entry.path().filename() << " differs in the run " << run;
        }
    }
    EXPECT_GE(pictures, 5);
    fs::remove_all(folder);
}

TEST(ScreenshotScenario, TheOffscreenDriverDrawsTheSplashAndTheMenu) {
    fs::path folder =
        fs::temp_directory_path() / ("hoverboard-screenshot-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    ASSERT_EQ(runDrawn(folder, "screenshot_splash.scn", ""), 0) << "see " << folder / "run.log";

    int width = 0;
    int height = 0;
    EXPECT_GE(coloursIn((folder / "splash.png").string(), 64, width, height), 64u)
        << "the splash picture is blank or nearly so";
    EXPECT_EQ(width * 9, height * 16) << "the view is 16:9, without bars";
    EXPECT_GE(coloursIn((folder / "menu.png").string(), 1, width, height), 1u) << "no menu picture";
    fs::remove_all(folder);
}

// Where the focus first rests on a result screen can hang on where the new scene stands in
// memory, which differs between a headless and a drawn run: the scenario that checks that
// Return plays again runs drawn as well.
TEST(ScreenshotScenario, ReturnOnEveryResultScreenPlaysAgainWhenDrawn) {
    fs::path folder =
        fs::temp_directory_path() / ("hoverboard-results-focus-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    EXPECT_EQ(runDrawn(folder, "results_return_plays_again.scn", ""), 0)
        << "see " << folder / "run.log";
    fs::remove_all(folder);
}

#ifdef HOVERBOARD_LANGUAGE_SCREENSHOTS
// The screens with the most text, in each language, drawn for real: the run completes
// and leaves every picture, none of them blank.
TEST(ScreenshotScenario, TheLanguagesScenarioLeavesEveryScreenInEachLanguage) {
    fs::path folder =
        fs::temp_directory_path() / ("hoverboard-languages-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    ASSERT_EQ(runDrawn(folder, "screenshot_languages.scn", ""), 0) << "see " << folder / "run.log";
    for (const char* language : {"en", "de", "fr"}) {
        for (const char* screen :
             {"menu", "shop", "options", "controls", "rules", "win", "gameover"}) {
            const std::string picture = std::string(screen) + "-" + language + ".png";
            int width = 0;
            int height = 0;
            EXPECT_GE(coloursIn((folder / picture).string(), 16, width, height), 16u)
                << picture << " is missing or blank";
        }
    }
    fs::remove_all(folder);
}
#endif

} // namespace
