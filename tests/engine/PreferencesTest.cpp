// The options screen's choices in the game's own file: each change is written at once in
// a form the settings reader takes back, a reset takes the key out again, and a key the
// player's hand-written file sets cannot be changed at all.
#include "engine/Preferences.hpp"
#include "app/SettingsSchema.hpp"
#include "engine/Settings.hpp"
#include "support/TempPath.hpp"
#include "support/TextFile.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Settings and preferences joined as in the game, over a file of the test's own. The order of the
// members matters: `preferences` is built on `settings`, so `settings` must be made first and
// destroyed last.
struct Kept {
    engine::Settings settings;
    engine::Preferences preferences{settings};
    std::string file;

    // `fixed` holds the keys to be treated as set by the player's hand-written file.
    explicit Kept(const std::string& name, std::set<std::string> fixed = {})
        : file(support::tempPath(name)) {
        // A file left by an earlier run would be mistaken for one written now, and the test of
        // fixed keys takes its absence as proof.
        std::filesystem::remove(file);
        // The defaults go in before keepIn, which is handed the values as they stand at that
        // moment; a reset goes back to them.
        settings.mergeDefaults(std::string(HOVERBOARD_CONTENT_DIR) + "/settings.toml",
                               app::settingsSchema());
        preferences.keepIn(file, app::settingsSchema(), settings.values(), {}, std::move(fixed),
                           "settings.toml");
    }
    ~Kept() { std::filesystem::remove(file); }

    // The file read back over the defaults, as the next start reads it.
    engine::Settings readBack() const {
        // Fresh settings, so a chosen value can get in only by way of the file.
        engine::Settings again;
        again.mergeDefaults(std::string(HOVERBOARD_CONTENT_DIR) + "/settings.toml",
                            app::settingsSchema());
        std::vector<std::string> problems;
        EXPECT_EQ(again.mergeFile(file, &app::settingsSchema(), &problems), std::nullopt);
        // The text after << is evaluated only when the check fails, so front() is never called on
        // an empty list.
        EXPECT_TRUE(problems.empty()) << problems.front();
        return again;
    }
};

TEST(Preferences, EveryKindOfValueIsWrittenSoThatTheNextStartReadsItBack) {
    Kept kept("preferences-kinds.toml");
    // One key for each form: a number, switches set both ways, a plain text, a list of keys with a
    // blank in a name, and a controller button.
    std::map<std::string, std::string> chosen = {
        {"audio.music_volume", "0.3"}, {"window.vsync", "false"},
        {"interface.language", "fr"},  {"keys.up", "J,Keypad 8"},
        {"controller.back", "start"},  {"accessibility.reduced_flashing", "true"},
    };
    ASSERT_TRUE(kept.preferences.change(chosen));
    EXPECT_EQ(kept.preferences.writeError(), std::nullopt);
    engine::Settings again = kept.readBack();
    for (const auto& [key, value] : chosen) {
        // Compared as text: 0.3 has to come back as "0.3", not as a longer rendering of the same
        // number.
        EXPECT_EQ(again.get(key), value) << key;
    }
    EXPECT_EQ(again.get("audio.effects_volume"), "0.9"); // untouched keys are not written
    EXPECT_EQ(support::readTextFile(kept.file).find("effects_volume"), std::string::npos);
}

TEST(Preferences, AResetTakesTheKeyOutOfTheFile) {
    Kept kept("preferences-reset.toml");
    ASSERT_TRUE(kept.preferences.change("keys.up", "J"));
    // A second changed key, to show that the reset removes its own key and leaves the rest of the
    // file.
    ASSERT_TRUE(kept.preferences.change("audio.music_volume", "0.2"));
    kept.preferences.reset({"keys.up"});
    EXPECT_EQ(kept.settings.get("keys.up"), "Up,W");
    std::string text = support::readTextFile(kept.file);
    EXPECT_EQ(text.find("up ="), std::string::npos) << text;
    // The number stands in the file without quotes.
    EXPECT_NE(text.find("music_volume = 0.2"), std::string::npos) << text;
}

TEST(Preferences, AKeyThePlayersFileSetsCannotBeChangedAndNothingIsWritten) {
    Kept kept("preferences-fixed.toml", {"audio.music_volume"});
    bool told = false;
    kept.preferences.listen([&](const std::vector<std::string>&) { told = true; });
    EXPECT_FALSE(kept.preferences.change("audio.music_volume", "0.1"));
    // Part of a change is fixed: none of it happens.
    EXPECT_FALSE(kept.preferences.change({{"window.vsync", "false"}, {"audio.music_volume", "0"}}));
    EXPECT_EQ(kept.settings.get("audio.music_volume"), "0.7");
    // This key is free, yet it was asked for together with a fixed one. Still "true" means that
    // the free half was not applied either.
    EXPECT_EQ(kept.settings.get("window.vsync"), "true");
    EXPECT_FALSE(told);
    EXPECT_FALSE(std::filesystem::exists(kept.file));
}

TEST(Preferences, ATextWithQuotesIsWrittenSoThatItReadsBackTheSame) {
    Kept kept("preferences-quotes.toml");
    // Without the C++ escapes the name is Odd "Name\" Sans. It holds two quotes, one right after a
    // backslash, so escaping the quotes alone would not bring it back.
    ASSERT_TRUE(kept.preferences.change("window.font", "Odd \"Name\\\" Sans"));
    EXPECT_EQ(kept.readBack().get("window.font"), "Odd \"Name\\\" Sans");
}

TEST(Preferences, AWaitingControlTakesOnlyTheKindItWaitsFor) {
    engine::Settings settings;
    // No keepIn here: waiting for an input and taking it need no file.
    engine::Preferences preferences(settings);
    preferences.waitForInput("up", engine::InputKind::Controller);
    preferences.offer(engine::InputKind::Keyboard, "J");
    EXPECT_FALSE(preferences.takeCaptured().has_value());
    // The key was passed over without ending the wait, so the controller's button can still be
    // taken.
    EXPECT_TRUE(preferences.waitingFor(engine::InputKind::Controller));
    preferences.offer(engine::InputKind::Controller, "x");
    std::optional<engine::CapturedInput> taken = preferences.takeCaptured();
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(taken->control, "up");
    EXPECT_EQ(taken->name, "x");
    // Taking the captured input leaves no control waiting.
    EXPECT_FALSE(preferences.waitingControl().has_value());
}

} // namespace
