// Every text drawn comes from the catalogue. The screens are played in the test language
// "qaa", whose catalogue gives each text back between ⟦ and ⟧: a drawn text without the
// marks (and with a letter in it) was not in the catalogue, and would stay English in
// every language. The catalogues of the shipped languages choose their plural forms by
// their own rules.
#include "app/SettingsSchema.hpp"
#include "engine/Catalogue.hpp"
#include "engine/DrawList.hpp"
#include "engine/Preferences.hpp"
#include "engine/Renderer.hpp"
#include "engine/Translation.hpp"
#include "support/World.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <set>

namespace {

engine::Catalogue catalogueOf(const std::string& language) {
    std::string error;
    std::optional<engine::Catalogue> catalogue = engine::Catalogue::read(
        std::string(HOVERBOARD_BUILD_LOCALE) + "/" + language + "/LC_MESSAGES/hoverboard.mo",
        error);
    EXPECT_TRUE(catalogue.has_value()) << error;
    return catalogue ? *catalogue : engine::Catalogue();
}

bool hasLetter(const std::string& text) {
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (std::isalpha(byte) || byte >= 0x80) {
            return true;
        }
    }
    return false;
}

bool marked(const std::string& text) {
    const std::string open = "⟦";
    const std::string close = "⟧";
    return text.size() >= open.size() + close.size() && text.compare(0, open.size(), open) == 0 &&
           text.compare(text.size() - close.size(), close.size(), close) == 0;
}

struct Screen {
    const char* name;
    std::function<void(support::World&)> reach; // from the screen before
};

TEST(TranslatedScreens, EveryTextDrawnOnEveryScreenComesFromTheCatalogue) {
    auto translation = std::make_shared<engine::Translation>(catalogueOf("qaa"));
    const std::vector<Screen> screens = {
        {"the splash", [](support::World&) {}},
        {"the menu", [](support::World& world) { world.seconds(1.2); }},
        {"the worlds", [](support::World& world) { EXPECT_TRUE(world.click("PlayButton")); }},
        {"the lab", [](support::World& world) { EXPECT_TRUE(world.click("LabWorldButton")); }},
        {"the shop", [](support::World& world) { world.call("MainMenuScript", "ShowShop"); }},
        {"a price too high", [](support::World& world) { EXPECT_TRUE(world.click("Lab1B")); }},
        {"how to play", [](support::World& world) { world.call("MainMenuScript", "ShowRules"); }},
        {"the options",
         [](support::World& world) {
             world.call("MainMenuScript", "BackToMenu");
             EXPECT_TRUE(world.click("OptionsButton"));
         }},
        {"a value set by the player's file",
         [](support::World& world) { EXPECT_TRUE(world.click("OptionEffectsDown")); }},
        {"the controls",
         [](support::World& world) { EXPECT_TRUE(world.click("OptionsControlsButton")); }},
        {"a key chosen",
         [](support::World& world) {
             EXPECT_TRUE(world.click("ControlJumpKey"));
             world.engine->preferences().offer(engine::InputKind::Keyboard, "J");
         }},
        {"a clash",
         [](support::World& world) {
             EXPECT_TRUE(world.click("ControlFireKey"));
             world.engine->preferences().offer(engine::InputKind::Keyboard, "J");
         }},
        {"waiting for a button",
         [](support::World& world) { EXPECT_TRUE(world.click("ControlShieldPad")); }},
        {"a level",
         [](support::World& world) {
             world.call("ControlLevelsScript", "PlayLab1");
             world.engine->requestLoad(2);
         }},
        {"the pause panel", [](support::World& world) { world.call("GameScript", "PauseGame"); }},
        {"the options over the pause panel",
         [](support::World& world) { EXPECT_TRUE(world.click("PauseOptionsButton")); }},
        {"survival",
         [](support::World& world) {
             world.call("ControlLevelsScript", "PlaySurvival");
             world.engine->requestLoad(2);
         }},
        {"the win screen", [](support::World& world) { world.engine->requestLoad(3); }},
        {"the win screen later", [](support::World& world) { world.seconds(2); }},
        {"the game-over screen", [](support::World& world) { world.engine->requestLoad(4); }},
        {"the game-over screen later", [](support::World& world) { world.seconds(2); }},
    };

    support::World world;
    world.start(0);
    // The player's own file sets the effects volume, so its mark and note are drawn too.
    world.engine->preferences().keepIn("", app::settingsSchema(), world.settings.values(), {},
                                       {"audio.effects_volume"}, "settings.toml");
    engine::useTranslation(translation);
    std::set<std::string> unmarked;
    for (const Screen& screen : screens) {
        screen.reach(world);
        world.frames(2);
        engine::DrawList drawn;
        engine::drawScene(world.engine->scene(), drawn);
        for (const engine::DrawCommand& command : drawn.commands()) {
            if (command.kind != engine::DrawCommand::Kind::Text) {
                continue;
            }
            std::string shown = engine::shownText(command.name);
            if (hasLetter(shown) && !marked(shown)) {
                unmarked.insert(std::string(screen.name) + ": \"" + shown + "\"");
            }
        }
    }
    engine::useTranslation(nullptr);
    for (const std::string& text : unmarked) {
        ADD_FAILURE() << "not from the catalogue, on " << text;
    }
}

struct PluralCase {
    const char* language;
    long n;
    const char* shown;
};

class TranslatedPlurals : public testing::TestWithParam<PluralCase> {};

// The game writes English ("1 more crystal", "5 more crystals"); the catalogue's own rule
// chooses the form: French takes the singular for 0 as well.
TEST_P(TranslatedPlurals, TheNumberChoosesTheFormByTheLanguagesRule) {
    const PluralCase& row = GetParam();
    engine::Translation translation = std::string(row.language) == "en"
                                          ? engine::Translation()
                                          : engine::Translation(catalogueOf(row.language));
    std::string english = engine::englishPlural("You need {n} more crystal for this",
                                                "You need {n} more crystals for this", row.n);
    EXPECT_EQ(translation.translate(english), row.shown) << row.language << " " << row.n;
}

INSTANTIATE_TEST_SUITE_P(Table, TranslatedPlurals,
                         testing::Values(PluralCase{"de", 0, "Dafür fehlen dir noch 0 Kristalle"},
                                         PluralCase{"de", 1, "Dafür fehlt dir noch 1 Kristall"},
                                         PluralCase{"de", 2, "Dafür fehlen dir noch 2 Kristalle"},
                                         PluralCase{"de", 5, "Dafür fehlen dir noch 5 Kristalle"},
                                         PluralCase{"fr", 0, "Il te manque 0 cristal pour ça"},
                                         PluralCase{"fr", 1, "Il te manque 1 cristal pour ça"},
                                         PluralCase{"fr", 2, "Il te manque 2 cristaux pour ça"},
                                         PluralCase{"fr", 5, "Il te manque 5 cristaux pour ça"},
                                         PluralCase{"en", 1, "You need 1 more crystal for this"},
                                         PluralCase{"en", 5, "You need 5 more crystals for this"}));

// A text made of parts is translated part by part, and a text the catalogue does not know
// is drawn as it is written.
TEST(TranslatedParts, PartsAreTranslatedInTurnAndUnknownTextsStayAsWritten) {
    engine::Translation german(catalogueOf("de"));
    EXPECT_EQ(german.translate("Jump: K"), "Springen: K");
    EXPECT_EQ(german.translate("Up, W"), "Hoch, W");
    EXPECT_EQ(german.translate("On *"), "An *");
    EXPECT_EQ(german.translate("D is Fire's. Move it to Jump?"),
              "D gehört zu Feuer. Zu Springen verschieben?");
    EXPECT_EQ(german.translate("Shield: 6 seconds safe, then it recharges."),
              "Schild: 6 Sekunden sicher, dann lädt er nach.");
    EXPECT_EQ(german.translate("Lab/Hard Wins : 12"), "Labor/Schwer Siege: 12");
    EXPECT_EQ(german.translate("Survival record : 7"), "Überlebensrekord: 7");
    EXPECT_EQ(german.translate("Video ends in 3"), "Video endet in 3"); // a screen over the game
    EXPECT_EQ(german.translate("Progress is not being saved: the disk is full"),
              "Der Fortschritt wird nicht gespeichert: die Platte ist voll");
    EXPECT_EQ(german.translate("Nothing like this: here"), "Nothing like this: here");
    EXPECT_EQ(german.translate("1250"), "1250");
}

} // namespace
