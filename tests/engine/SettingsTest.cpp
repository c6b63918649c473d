/*
 * Merges TOML texts and files into a Settings object and checks what can be read back as text,
 * number or flag. No schema is passed here, so any key is taken and only faults in the TOML itself
 * or in reading the file are errors. A merge returns nothing when it worked and a message when it
 * did not. Merges add up in the order they are made, with later values replacing earlier ones.
 * Each test makes its own Settings, so no values pass from one to another.
 */
#include "engine/Settings.hpp"
#include "support/TempPath.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using engine::Settings;

std::string contentSettingsPath() {
    return std::string(HOVERBOARD_CONTENT_DIR) + "/settings.toml";
}

// A TOML text, one key to look up and the text that key must hold.
struct FlattenCase {
    const char* toml;
    const char* key;
    const char* expected;
};

class SettingsFlatten : public testing::TestWithParam<FlattenCase> {};

// The fallback "<absent>" tells a key that was never stored from one stored as an empty text.
TEST_P(SettingsFlatten, EveryValueBecomesOneTextUnderItsDottedKey) {
    Settings settings;
    ASSERT_EQ(settings.mergeText(GetParam().toml, "case.toml"), std::nullopt);
    EXPECT_EQ(settings.get(GetParam().key, "<absent>"), GetParam().expected);
}

// Numbers lose a needless fraction, so 1.0 becomes "1". The header [a.b] and the inline table
// under [a] both lead to the key a.b.c. An empty list is stored as an empty text and isn't absent.
// A table holds no value under its own name, so "store" is absent although store.package_id is
// set.
INSTANTIATE_TEST_SUITE_P(
    Values, SettingsFlatten,
    testing::Values(FlattenCase{"name = \"Rider\"", "name", "Rider"},
                    FlattenCase{"[window]\nwidth = 1280", "window.width", "1280"},
                    FlattenCase{"[window]\nwidth = -3", "window.width", "-3"},
                    FlattenCase{"[audio]\nmusic_volume = 0.7", "audio.music_volume", "0.7"},
                    FlattenCase{"[audio]\nmaster = 1.0", "audio.master", "1"},
                    FlattenCase{"[window]\nfullscreen = true", "window.fullscreen", "true"},
                    FlattenCase{"[a.b]\nc = \"deep\"", "a.b.c", "deep"},
                    FlattenCase{"[a]\nb = { c = 2 }", "a.b.c", "2"},
                    FlattenCase{"[keys]\nup = [\"Up\", \"W\"]", "keys.up", "Up,W"},
                    FlattenCase{"[keys]\nnone = []", "keys.none", ""},
                    FlattenCase{"text = \"ünïcode ✓\"", "text", "ünïcode ✓"},
                    FlattenCase{"[store]\npackage_id = \"a.b\"", "store", "<absent>"}));

// The second text repeats [window] without a height. The 720 must survive, so merging works key by
// key and doesn't replace a whole section.
TEST(Settings, AUserFileReplacesOnlyTheKeysItNames) {
    Settings settings;
    ASSERT_EQ(
        settings.mergeText("[window]\nwidth = 1280\nheight = 720\n[audio]\nmusic_volume = 0.7\n",
                           "defaults.toml"),
        std::nullopt);
    ASSERT_EQ(settings.mergeText("[window]\nwidth = 1920\n[player]\nname = \"Ann\"\n", "user.toml"),
              std::nullopt);
    EXPECT_EQ(settings.get("window.width"), "1920");
    EXPECT_EQ(settings.get("window.height"), "720");
    EXPECT_EQ(settings.get("audio.music_volume"), "0.7");
    EXPECT_EQ(settings.get("player.name"), "Ann");
}

struct BrokenCase {
    const char* toml;
    // The line the message must name, counted from 1. For something given twice it is the second
    // one.
    int line;
};

class SettingsBroken : public testing::TestWithParam<BrokenCase> {};

// Several of the texts set a good width of 1920 before their fault. Finding 1280 afterwards shows
// that nothing is applied until the whole text has been parsed.
TEST_P(SettingsBroken, IsReportedWithFileAndLineAndChangesNothing) {
    Settings settings;
    ASSERT_EQ(settings.mergeText("[window]\nwidth = 1280\n", "defaults.toml"), std::nullopt);
    auto error = settings.mergeText(GetParam().toml, "/home/ann/.config/hoverboard/settings.toml");
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("/home/ann/.config/hoverboard/settings.toml:" +
                          std::to_string(GetParam().line) + ":"),
              std::string::npos)
        << *error;
    EXPECT_EQ(settings.get("window.width"), "1280") << "a broken file must not change a value";
    // Only window.width from the first merge is left; no key of the broken text was added.
    EXPECT_EQ(settings.values().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SettingsBroken,
    testing::Values(BrokenCase{"[window]\nwidth = 1920\nheight = \n", 3},  // value missing
                    BrokenCase{"[window]\nwidth = 1920\n[window\n", 3},    // unclosed table
                    BrokenCase{"width = 1\nwidth = 2\n", 2},               // key given twice
                    BrokenCase{"\n\nname = \"unterminated\n", 3},          // open string
                    BrokenCase{"[window]\nwidth = 1920\n[window]\n", 3})); // table given twice

// A missing file comes back as a message, not an exception, and leaves the settings empty.
TEST(Settings, AFileThatCannotBeReadIsReportedByPath) {
    Settings settings;
    auto error = settings.mergeFile("/nonexistent/folder/settings.toml");
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("/nonexistent/folder/settings.toml"), std::string::npos);
    EXPECT_TRUE(settings.values().empty());
}

TEST(Settings, AFileIsReadLikeItsText) {
    const std::filesystem::path path = support::tempPath("settings-test.toml");
    {
        // The stream is closed at the end of this block, which puts the text in the file before
        // mergeFile reads it.
        std::ofstream out(path);
        out << "[window]\nwidth = 800\n";
    }
    Settings settings;
    EXPECT_EQ(settings.mergeFile(path.string()), std::nullopt);
    EXPECT_EQ(settings.getNumber("window.width", 0), 800);
    std::filesystem::remove(path);
}

// What a stored text gives when read as a number with the fallback -1 and as a flag with the
// fallback true.
struct ReadCase {
    const char* stored;
    double number;
    bool flag;
};

class SettingsRead : public testing::TestWithParam<ReadCase> {};

// The key does exist in these cases, so the fallback is used because of what the text says, not
// because it is missing.
TEST_P(SettingsRead, NumbersAndFlagsFallBackWhenTheTextIsNotOne) {
    Settings settings;
    settings.set("key", GetParam().stored);
    EXPECT_EQ(settings.getNumber("key", -1), GetParam().number);
    EXPECT_EQ(settings.getBool("key", true), GetParam().flag);
}

// The whole text has to fit: "12px" gives -1, not 12. With true as the fallback, "yes" gives true
// only because it isn't recognised, and "false" is the one text here that changes the flag.
INSTANTIATE_TEST_SUITE_P(Texts, SettingsRead,
                         testing::Values(ReadCase{"0.5", 0.5, true}, ReadCase{"12", 12, true},
                                         ReadCase{"-2", -2, true}, ReadCase{"false", -1, false},
                                         ReadCase{"true", -1, true}, ReadCase{"12px", -1, true},
                                         ReadCase{"", -1, true}, ReadCase{"yes", -1, true}));

// Each kind of read returns its own fallback when nothing is stored.
TEST(Settings, AbsentKeysGiveTheFallback) {
    Settings settings;
    EXPECT_EQ(settings.get("a.b", "x"), "x");
    EXPECT_EQ(settings.getNumber("a.b", 3), 3);
    EXPECT_FALSE(settings.getBool("a.b", false));
}

// Looks only for keys that are present and filled; their values may change freely.
TEST(Settings, TheShippedDefaultsParseAndHoldWhatTheGameReads) {
    Settings settings;
    ASSERT_EQ(settings.mergeFile(contentSettingsPath()), std::nullopt);
    for (const char* key :
         {"store.package_id", "adverts.app_id", "adverts.reward_id", "adverts.video_id",
          "adverts.banner_id", "adverts.store_id", "leaderboard.survival", "leaderboard.lab_hard",
          "leaderboard.snow_hard", "leaderboard.cave_hard", "keys.up", "keys.down", "keys.left",
          "keys.right", "keys.p", "audio.music_clips"}) {
        EXPECT_FALSE(settings.get(key).empty()) << key;
    }
    // With 0 as the fallback, a width that is missing or not a number fails just like one of zero.
    EXPECT_GT(settings.getNumber("window.width", 0), 0);
    EXPECT_GT(settings.getNumber("window.height", 0), 0);
}

} // namespace
