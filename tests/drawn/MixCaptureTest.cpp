// The menu's mix with the music on, captured from SDL's disk audio driver while a script
// clicks through the shop and buys: no sample reaches full scale. The script runs faster
// than its sounds play, so they pile up far more than a player's clicks would: a harder
// test of the mix than play.
#include "app/Program.hpp"
#include "support/ChildProcess.hpp"
#include "support/TempPath.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

const char* shopScript = R"(network on
ads rewarded loaded
seconds 1.2
expect scene 1
expect label MusicText 1
repeat 6
  click ShopButton
  frames 3
  rig 1
  click OfferLarge
  seconds 1.5
  click Lab1B
  frames 3
  click FirePB
  frames 3
  click SurvivalB
  frames 3
  click Lab1Wear
  frames 3
  click Player1Wear
  frames 3
  click ShopBack
  frames 5
  click RulesButton
  frames 3
  click RulesBack
  frames 5
end
)";

std::vector<std::int16_t> capture(const std::string& folder) {
    const std::string script = folder + "/shop.scn";
    const std::string audio = folder + "/mix.raw";
    std::ofstream(script) << shopScript;
    const int status = support::inChild([&] {
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", audio.c_str(), 1);
        std::string dataDir = folder + "/data";
        std::vector<std::string> arguments = {"hoverboard", "--script", script, "--data-dir",
                                              dataDir};
        std::vector<char*> argv;
        for (auto& argument : arguments) {
            argv.push_back(argument.data());
        }
        return app::runProgram(static_cast<int>(argv.size()), argv.data());
    });
    EXPECT_EQ(status, 0) << "the script ran to its end";
    std::ifstream in(audio, std::ios::binary);
    std::vector<std::int16_t> samples;
    std::int16_t sample;
    while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) {
        samples.push_back(sample);
    }
    return samples;
}

TEST(Mix, ClickingThroughTheShopWithTheMusicOnNeverReachesFullScale) {
    const std::string folder = support::tempPath("mix");
    std::filesystem::create_directories(folder);
    const std::vector<std::int16_t> samples = capture(folder);
    std::filesystem::remove_all(folder);
    ASSERT_GT(samples.size(), 22050u) << "some of the mix was captured";
    int atFullScale = 0;
    int loudest = 0;
    for (std::int16_t sample : samples) {
        const int size = std::abs(static_cast<int>(sample));
        loudest = std::max(loudest, size);
        atFullScale += size >= 32767 ? 1 : 0;
    }
    EXPECT_EQ(atFullScale, 0) << "of " << samples.size() << " samples; loudest " << loudest;
    EXPECT_GT(loudest, 3000) << "the music and the clicks are heard";
}

} // namespace
