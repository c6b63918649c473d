// Window size and mixer channels out of range in the settings are reported and the
// defaults used, never cast into an int that cannot hold them.
#include "engine/Settings.hpp"
#include "engine/desktop/Desktop.hpp"

#include <gtest/gtest.h>

namespace {

TEST(DesktopSettingsRange, NumbersOutOfRangeAreReportedAndTheDefaultsUsed) {
    engine::Settings settings;
    ASSERT_FALSE(settings.mergeText("[window]\nwidth = 188288282832\nheight = -5\n"
                                    "[audio]\nchannels = 1e300\n",
                                    "settings.toml"));
    std::vector<std::string> problems;
    const auto options = engine::desktop::DesktopOptions::fromSettings(settings, "content",
                                                                       "/nonexistent", problems);
    EXPECT_EQ(options.window.width, 1280);
    EXPECT_EQ(options.window.height, 720);
    EXPECT_EQ(options.mixer.channels, 32);
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_NE(problems[0].find("window.width must be from"), std::string::npos) << problems[0];
}

} // namespace
