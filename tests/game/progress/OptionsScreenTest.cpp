// The options screen on the real menu: every change is heard or seen at once, volumes stop
// at their ends in whole tenths, the language goes round its list, and a value the
// player's own file sets stays as it is with a note.
#include "app/SettingsSchema.hpp"
#include "engine/Preferences.hpp"
#include "support/World.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Opens the options panel of the menu scene, presses its buttons and compares the shown labels
// with the values held in the settings. The shared world starts the game, attaches the preferences
// and opens the panel, so a test can press at once.
struct OptionsWorld : support::World {
    explicit OptionsWorld(std::set<std::string> fixed = {}) {
        start(1);
        // The engine pointer is null until start, so this comes after it, and before the panel
        // opens. The keys in `fixed` count as set by the player's file.
        engine->preferences().keepIn("", app::settingsSchema(), settings.values(), {},
                                     std::move(fixed), "settings.toml");
        seconds(0.2);
        EXPECT_TRUE(click("OptionsButton"));
        frames(1);
    }
    long clicksHeard() const {
        std::vector<std::string> sounds = soundsPlayed();
        return std::count(sounds.begin(), sounds.end(), "Shoot");
    }
};

TEST(OptionsScreen, AVolumeChangeIsHeardAtOnceAndStopsAtEitherEnd) {
    OptionsWorld world;
    // Sounds are counted from the world's start, so the press is measured against this count.
    long before = world.clicksHeard();
    ASSERT_TRUE(world.click("OptionEffectsDown"));
    world.frames(1);
    EXPECT_EQ(world.clicksHeard(), before + 1);
    EXPECT_EQ(world.label("OptionEffectsValue"), "80%");
    // From 80% eight steps reach zero; the other four presses must change nothing.
    for (int press = 0; press < 12; ++press) {
        world.click("OptionEffectsDown");
    }
    world.frames(1);
    EXPECT_EQ(world.label("OptionEffectsValue"), "0%");
    EXPECT_EQ(world.settings.get("audio.effects_volume"), "0.0");
    // Ten steps of a tenth span the whole range, so twelve reach the top from any starting volume.
    for (int press = 0; press < 12; ++press) {
        world.click("OptionMusicUp");
    }
    world.frames(1);
    EXPECT_EQ(world.label("OptionMusicValue"), "100%");
    EXPECT_EQ(world.settings.get("audio.music_volume"), "1.0");
}

TEST(OptionsScreen, TheLanguageGoesRoundItsList) {
    OptionsWorld world;
    std::vector<std::string> shown;
    // The fourth press comes back to System, stored in lower case.
    for (int press = 0; press < 4; ++press) {
        world.click("OptionLanguageButton");
        world.frames(1);
        shown.push_back(world.label("OptionLanguageValue"));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"English", "Deutsch", "Français", "System"}));
    EXPECT_EQ(world.settings.get("interface.language"), "system");
}

TEST(OptionsScreen, AValueThePlayersFileSetsIsMarkedAndStays) {
    OptionsWorld world({"window.vsync"});
    EXPECT_EQ(world.label("OptionVsyncValue"), "On *");
    EXPECT_EQ(world.label("OptionsNote"), "* set in settings.toml");
    // The press changes the note, but neither the label nor the stored value.
    world.click("OptionVsyncButton");
    world.frames(1);
    EXPECT_EQ(world.label("OptionVsyncValue"), "On *");
    EXPECT_EQ(world.label("OptionsNote"), "That one is set in settings.toml.");
    EXPECT_EQ(world.settings.get("window.vsync"), "true");
}

} // namespace
