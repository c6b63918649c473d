// Settings read against the schema: each kind of mistake is reported with file, line and
// column, and only that value falls back to its default; the rest of the file applies.
#include "app/SettingsSchema.hpp"
#include "engine/Settings.hpp"
#include "support/TextFile.hpp"

#include <gtest/gtest.h>

#include <regex>

namespace {

using engine::Settings;

// Only a label for the reports: the tests hand the text over themselves and nothing is read from
// this path.
const char* userFile = "/home/ann/.config/hoverboard/settings.toml";

std::string contentSettingsPath() {
    return std::string(HOVERBOARD_CONTENT_DIR) + "/settings.toml";
}

// Starts each test from the shipped values, read against the schema. It uses EXPECT and not ASSERT
// because ASSERT returns without a value, which a function with a result can't do.
Settings defaults() {
    Settings settings;
    std::vector<std::string> problems;
    EXPECT_EQ(settings.mergeFile(contentSettingsPath(), &app::settingsSchema(), &problems),
              std::nullopt);
    // front() is evaluated only when the check fails, so it is never called on an empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    return settings;
}

// One mistake in otherwise good TOML, with the key it concerns and its report.
struct MistakeCase {
    const char* what;
    const char* toml; // always also sets window.title, which must apply
    const char* key;
    const char* message; // the whole report
};

class SettingsMistakes : public testing::TestWithParam<MistakeCase> {};

// A mistake against the schema isn't a failed merge: mergeText still returns no error and puts the
// report in problems.
TEST_P(SettingsMistakes, AreReportedWhereTheyAreAndThatValueKeepsItsDefault) {
    const MistakeCase& c = GetParam();
    Settings settings = defaults();
    // A misspelt key has no default, so it reads "(absent)" before and after. The same comparison
    // therefore shows both that a known key kept its value and that an unknown one wasn't stored.
    const std::string before = settings.get(c.key, "(absent)");
    std::vector<std::string> problems;
    std::string text = std::string("[window]\ntitle = \"Mine\"\n") + c.toml;
    ASSERT_EQ(settings.mergeText(text, userFile, &app::settingsSchema(), &problems), std::nullopt);
    ASSERT_EQ(problems.size(), 1u) << c.what;
    // Compares the whole report, so wording, line and column are all fixed.
    EXPECT_EQ(problems[0], std::string(userFile) + ":" + c.message) << c.what;
    EXPECT_EQ(settings.get(c.key, "(absent)"), before) << c.what;
    EXPECT_EQ(settings.get("window.title"), "Mine") << "the rest of the file still applies";
}

// The column is that of the value, or of the key or header when that is what isn't known. In
// "master_volume = 1.5" the name takes 13 columns and " = " three more, so the value is at 4:17. A
// bad item in a list is reported at the list's opening bracket: [\"W\", 3] gives 4:6, not the
// column of the 3.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SettingsMistakes,
    testing::Values(
        MistakeCase{"a typo in a key", "widht = 1600\n", "window.widht",
                    "3:1: unknown setting window.widht; it is left out"},
        MistakeCase{"an unknown section", "[windows]\nwidth = 1600\n", "windows.width",
                    "3:1: unknown setting section [windows]; it is left out"},
        MistakeCase{"a text for a number", "width = \"1600\"\n", "window.width",
                    "3:9: window.width takes a whole number, not a text; the default is kept"},
        MistakeCase{"a fraction for a whole number", "height = 720.5\n", "window.height",
                    "3:10: window.height takes a whole number, not a number with a fraction; "
                    "the default is kept"},
        MistakeCase{"a number for a flag", "fullscreen = 1\n", "window.fullscreen",
                    "3:14: window.fullscreen takes true or false, not a whole number; the "
                    "default is kept"},
        MistakeCase{"a volume out of range", "[audio]\nmaster_volume = 1.5\n",
                    "audio.master_volume",
                    "4:17: audio.master_volume is 1.5, outside its range from 0 to 1; the "
                    "default is kept"},
        MistakeCase{"a window too small", "width = 10\n", "window.width",
                    "3:9: window.width is 10, outside its range from 320 to 16384; the default "
                    "is kept"},
        MistakeCase{"a text for a list", "[keys]\nup = \"W\"\n", "keys.up",
                    "4:6: keys.up takes a list of texts, not a text; the default is kept"},
        MistakeCase{"a number in a list of keys", "[keys]\nup = [\"W\", 3]\n", "keys.up",
                    "4:6: keys.up takes a list of texts, and one item is a whole number; the "
                    "default is kept"},
        MistakeCase{"a key that does not exist", "[keys]\nup = [\"W\", \"Wup\"]\n", "keys.up",
                    "4:6: keys.up: no key is named \"Wup\"; the default is kept"},
        MistakeCase{"a controller button that does not exist", "[controller]\np = [\"zl\"]\n",
                    "controller.p",
                    "4:5: controller.p: no controller button is named \"zl\"; the default is kept"},
        MistakeCase{"a choice not offered", "[system]\nnetwork = \"maybe\"\n", "system.network",
                    "4:11: system.network is \"maybe\", not one of \"auto\", \"on\", \"off\"; the "
                    "default is kept"},
        MistakeCase{"a value where a section is", "[audio]\nchannels = { left = 1 }\n",
                    "audio.channels",
                    "4:12: audio.channels takes a whole number, not a table; the default is "
                    "kept"}));

// Covers a number, a text with a space, a zero and a list, all valid, so there must be no report.
TEST(SettingsSchema, AGoodUserFileIsTakenWholeAndSaysNothing) {
    Settings settings = defaults();
    std::vector<std::string> problems;
    ASSERT_EQ(settings.mergeText("[window]\nwidth = 1600\nfont = \"Noto Sans\"\n[audio]\n"
                                 "music_volume = 0\n[keys]\nup = [\"Up\", \"Keypad 8\"]\n",
                                 userFile, &app::settingsSchema(), &problems),
              std::nullopt);
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(settings.get("window.width"), "1600");
    EXPECT_EQ(settings.get("window.font"), "Noto Sans");
    EXPECT_EQ(settings.get("audio.music_volume"), "0");
    // A list is stored as one text joined by commas; the space inside "Keypad 8" is kept.
    EXPECT_EQ(settings.get("keys.up"), "Up,Keypad 8");
}

TEST(SettingsSchema, MistakesAreReportedInTheOrderOfTheFile) {
    Settings settings = defaults();
    std::vector<std::string> problems;
    ASSERT_EQ(settings.mergeText("[window]\nwidth = \"big\"\n[audio]\nmaster_volume = 3\n"
                                 "[window.extra]\nzz = 1\n[keys]\nup = 1\n",
                                 "user.toml", &app::settingsSchema(), &problems),
              std::nullopt);
    ASSERT_EQ(problems.size(), 4u);
    for (std::size_t i = 0; i + 1 < problems.size(); ++i) {
        // "user.toml:" is 10 characters long, so the line number starts at index 10, and stoi
        // stops at the colon after it.
        auto lineOf = [](const std::string& text) { return std::stoi(text.substr(10)); };
        EXPECT_LT(lineOf(problems[i]), lineOf(problems[i + 1])) << problems[i];
    }
}

// Every key the game knows is documented in the shipped file (set there, or shown in a
// comment), and the shipped file sets nothing the game does not know.
TEST(SettingsSchema, EveryKnownKeyIsDocumentedInTheShippedSettings) {
    std::string file = support::readTextFile(contentSettingsPath());
    for (const engine::SettingRule& rule : app::settingsSchema().rules()) {
        std::string key(rule.key);
        // Split at the first dot: "window.width" gives the section "window" and the name "width".
        std::string section = key.substr(0, key.find('.'));
        std::string name = key.substr(key.find('.') + 1);
        // The line break in front keeps a mention of the header in the middle of a line from
        // matching.
        std::size_t start = file.find("\n[" + section + "]");
        ASSERT_NE(start, std::string::npos) << key;
        // Searching from start + 1 steps past this header's own line break and bracket, which
        // would otherwise be found again.
        std::size_t end = file.find("\n[", start + 1);
        // For the last section end is npos, and passing that as the length takes the rest of the
        // file.
        std::string body = file.substr(start, end == std::string::npos ? end : end - start);
        // Accepts "width = ", "# width = " and "#width = " at the start of a line. Tying it to the
        // line start keeps a longer key that ends in the same name from counting.
        std::regex documented("(^|\\n)#? ?" + name + " = ");
        EXPECT_TRUE(std::regex_search(body, documented)) << key << " is not in settings.toml";
    }
    defaults(); // and nothing unknown is set there
}

} // namespace
