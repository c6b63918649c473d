// Every text drawn comes from the catalogue. The screens are played in the test language
// "qaa", whose catalogue gives each text back between ⟦ and ⟧: a drawn text without the
// marks (and with a letter in it) was not in the catalogue, and would stay English in
// every language. The catalogues of the shipped languages choose their plural forms by
// their own rules.
#include "app/PassingNotice.hpp"
#include "app/SettingsSchema.hpp"
#include "app/StoreNotice.hpp"
#include "app/WindowSession.hpp"
#include "app/services/adverts/BannerOverlay.hpp"
#include "app/services/adverts/HouseBanner.hpp"
#include "app/services/adverts/HouseCreative.hpp"
#include "app/services/adverts/InterstitialOverlay.hpp"
#include "app/services/adverts/VideoOverlay.hpp"
#include "app/services/leaderboard/LeaderboardBoard.hpp"
#include "app/services/leaderboard/LeaderboardDatabase.hpp"
#include "app/services/leaderboard/LeaderboardScreen.hpp"
#include "app/services/leaderboard/LocalLeaderboard.hpp"
#include "app/services/system/AddressNotice.hpp"
#include "engine/Catalogue.hpp"
#include "engine/DrawList.hpp"
#include "engine/Preferences.hpp"
#include "engine/Renderer.hpp"
#include "engine/Store.hpp"
#include "engine/Translation.hpp"
#include "support/TempPath.hpp"
#include "support/World.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <set>

namespace {

// Reads the compiled catalogue of one language from the build's locale folder. A file that can't
// be read is recorded as a test failure with the reader's error, and an empty catalogue is
// returned so that the caller can run on to its end.
engine::Catalogue catalogueOf(const std::string& language) {
    std::string error;
    std::optional<engine::Catalogue> catalogue = engine::Catalogue::read(
        std::string(HOVERBOARD_BUILD_LOCALE) + "/" + language + "/LC_MESSAGES/hoverboard.mo",
        error);
    EXPECT_TRUE(catalogue.has_value()) << error;
    return catalogue ? *catalogue : engine::Catalogue();
}

// Tells texts that need translating from bare numbers and signs: "12" gives false, "12 s" gives
// true. Bytes from 0x80 up count as letters, because in UTF-8 they belong to characters outside
// ASCII, such as "é". The cast matters: std::isalpha is undefined for a negative char.
bool hasLetter(const std::string& text) {
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (std::isalpha(byte) || byte >= 0x80) {
            return true;
        }
    }
    return false;
}

// Compares the two ends of the text with the marks. Each mark takes three bytes in UTF-8, so the
// length test asks for at least six; without it a lone "⟦" would be too short for the subtraction
// in the second compare.
bool marked(const std::string& text) {
    const std::string open = "⟦";
    const std::string close = "⟧";
    return text.size() >= open.size() + close.size() && text.compare(0, open.size(), open) == 0 &&
           text.compare(text.size() - close.size(), close.size(), close) == 0;
}

// One stop on a single walk through the game. The stops share one world, so `reach` starts from
// whatever the stop before left behind, and moving or removing an entry changes what the later
// ones find.
struct Screen {
    const char* name;
    std::function<void(support::World&)> reach; // from the screen before
};

// Plays the list from top to bottom in one world. At each stop the scene is drawn into a list of
// commands instead of a window, and the texts in that list are checked. Failures are gathered and
// reported at the end, so one run names the faulty texts of every screen.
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
             // The rules panel is still open from the stop before, so the menu is brought back
             // before its options button is clicked.
             world.call("MainMenuScript", "BackToMenu");
             EXPECT_TRUE(world.click("OptionsButton"));
         }},
        {"a value set by the player's file",
         [](support::World& world) { EXPECT_TRUE(world.click("OptionEffectsDown")); }},
        {"the controls",
         [](support::World& world) { EXPECT_TRUE(world.click("OptionsControlsButton")); }},
        {"a key chosen",
         [](support::World& world) {
             // The click makes the jump row wait for a key, and the offer below stands for the
             // player pressing J.
             EXPECT_TRUE(world.click("ControlJumpKey"));
             world.engine->preferences().offer(engine::InputKind::Keyboard, "J");
         }},
        {"a clash",
         [](support::World& world) {
             // J already belongs to jump from the stop before. Offering it to fire as well brings
             // up the question about the clash, so this stop depends on that one.
             EXPECT_TRUE(world.click("ControlFireKey"));
             world.engine->preferences().offer(engine::InputKind::Keyboard, "J");
         }},
        {"waiting for a button",
         [](support::World& world) { EXPECT_TRUE(world.click("ControlShieldPad")); }},
        {"a level",
         [](support::World& world) {
             // The level is chosen first and the play scene, number 2, is requested after it. No
             // time passes here: the two frames the loop runs after each stop are what carry the
             // load out.
             world.call("ControlLevelsScript", "PlayLab1");
             world.engine->requestLoad(2);
         }},
        {"the pause panel", [](support::World& world) { world.call("GameScript", "PauseGame"); }},
        {"the options over the pause panel",
         [](support::World& world) { EXPECT_TRUE(world.click("PauseOptionsButton")); }},
        {"survival",
         [](support::World& world) {
             // Calls into the same script as the level above, then requests scene 2 again, so the
             // play scene starts afresh instead of going on under the open options.
             world.call("ControlLevelsScript", "PlaySurvival");
             world.engine->requestLoad(2);
         }},
        {"the win screen", [](support::World& world) { world.engine->requestLoad(3); }},
        {"the win screen later", [](support::World& world) { world.seconds(2); }},
        {"the game-over screen", [](support::World& world) { world.engine->requestLoad(4); }},
        {"the game-over screen later", [](support::World& world) { world.seconds(2); }},
        {"a duel with no shield control",
         [](support::World& world) {
             // The walk has ended on the game-over screen, so it goes back to scene 1 and waits
             // the same 1.2 seconds as the first visit to the menu before clicking.
             world.engine->requestLoad(1);
             world.seconds(1.2);
             EXPECT_TRUE(world.click("PlayButton"));
             EXPECT_TRUE(world.click("FightSnowButton"));
             world.seconds(1);
         }},
        {"the same duel, a controller used last",
         [](support::World& world) {
             // Changes just the device noted as used last. The duel goes on, so the texts that
             // depend on the device are drawn in their controller form on the same screen.
             world.engine->preferences().noteInput(engine::InputKind::Controller);
         }},
    };

    // Declared outside the loop because the stops build on each other; a new world for each stop
    // would lose the open panels and the key bindings.
    support::World world;
    world.start(0);
    // The player's own file sets the effects volume, so its mark and note are drawn too.
    world.engine->preferences().keepIn("", app::settingsSchema(), world.settings.values(), {},
                                       {"audio.effects_volume"}, "settings.toml");
    // Installs the translation for the whole program, not just for this world. engine::shownText
    // below reads it, and it has to be taken out again before the test ends.
    engine::useTranslation(translation);
    // A set, so a text drawn several times on one screen is reported once. The screen's name is
    // part of the entry, which keeps the same text on two screens apart.
    std::set<std::string> unmarked;
    for (const Screen& screen : screens) {
        screen.reach(world);
        // Lets what the stop asked for take effect before drawing. Several stops request a scene
        // and run no frames themselves.
        world.frames(2);
        engine::DrawList drawn;
        engine::drawScene(world.engine->scene(), drawn);
        for (const engine::DrawCommand& command : drawn.commands()) {
            if (command.kind != engine::DrawCommand::Kind::Text) {
                continue;
            }
            // The command holds the text as the game wrote it, so it is translated here, as it
            // would be for display. A score such as "12" has no letter and passes without marks.
            std::string shown = engine::shownText(command.name);
            if (hasLetter(shown) && !marked(shown)) {
                unmarked.insert(std::string(screen.name) + ": \"" + shown + "\"");
            }
        }
    }
    // Taken out before the failures are reported, so that later tests in the same program don't
    // run in the test language.
    engine::useTranslation(nullptr);
    for (const std::string& text : unmarked) {
        ADD_FAILURE() << "not from the catalogue, on " << text;
    }
}

// The screens the services draw over the game: the leaderboards, the adverts and the
// notices. What the player typed or the system named (the player's name, an address) is
// shown as it is.
struct OverScreen {
    const char* name;
    // Called once, in the order of the list, with the test language installed. What it draws is
    // judged right after the call.
    std::function<void(engine::Canvas&)> draw;
};

// A log that doesn't echo. The store cases below fail on purpose, and their messages would clutter
// the test output.
struct QuietLog : engine::Log {
    QuietLog() { setEcho(false); }
};

// The store's notice over the game, drawn from a store in `folder` made ready by
// `prepare` before it opens (a second store on the same file is a second copy); with
// `healed`, the cause is taken away and the store tries again.
void drawStoreNotice(engine::Canvas& canvas, const std::filesystem::path& folder,
                     const std::function<void(const std::string&)>& prepare,
                     const std::function<void(const std::string&)>& healed = nullptr) {
    // Each case starts from an empty folder. A "-shm" or ".lock" directory left by another case
    // would put this store into the wrong state.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "progress.db").string();
    // Must come before the stores are made, since they meet the prepared obstacle when they open
    // the file.
    prepare(path);
    QuietLog log;
    engine::Store held(path, log);
    engine::Store second(path, log);
    // Picks the store that has something to tell. With nothing prepared, `held` opens first and
    // saves, so `second` is the refused copy. With an obstacle in place `held` isn't saving
    // either, and its own trouble is shown.
    engine::Store& told = held.saving() ? second : held;
    app::StoreNotice notice(told);
    // The notice was made while the store was still in trouble. The cause goes first, then the
    // store tries again, and the update lets the notice take in the change; a retry before the
    // cause is gone would fail again.
    if (healed) {
        healed(path);
        told.tryAgain();
        notice.update(0.1);
    }
    EXPECT_TRUE(notice.visible());
    notice.draw(canvas, 0);
    std::filesystem::remove_all(folder);
}

// Draws each overlay by itself, without a world, and checks its texts as the test above does. Two
// further rules apply: the player's name and the address must be flagged as shown as they are, and
// each overlay must draw some text.
TEST(TranslatedScreens, EveryTextOverTheGameComesFromTheCatalogue) {
    namespace fs = std::filesystem;
    const std::string player = "Ada";
    const std::string address = "https://example.org/hover";
    const fs::path folder = support::tempPath("translated-notices");

    engine::Settings settings;
    QuietLog log;
    engine::ServiceQueue queue;
    // An in-memory SQLite database, so the test starts without scores and leaves no file behind.
    // The screens and the local boards below all work on this one.
    app::LeaderboardDatabase scores(":memory:");
    app::LeaderboardScreen screen(scores, app::leaderboardBoards(settings));
    app::LocalLeaderboard boards(queue, log, scores, screen, player, [] { return 1000; });
    const std::string refusal = "Only local scores: http://192.0.2.7:8080 is plain http:// "
                                "to another machine";
    app::LeaderboardScreen refused(scores, app::leaderboardBoards(settings), nullptr, refusal);

    std::vector<OverScreen> screens = {
        {"the leaderboards without scores",
         [&](engine::Canvas& canvas) {
             // Has to stay ahead of the entry with scores: both use the same database, which is
             // empty just until that entry reports into it.
             boards.showLeaderboardScreen();
             screen.draw(canvas, 0);
         }},
        {"the leaderboards with scores",
         [&](engine::Canvas& canvas) {
             // Three scores for one board, given out of order, so that the board has several lines
             // to draw.
             for (std::int64_t score : {4, 9, 7}) {
                 boards.reportScore(score, "board-survival-seconds", nullptr);
             }
             boards.reportScore(3, "board-snow-hard-wins", nullptr);
             // Delivers what the service queue still holds, before the screen is opened again and
             // drawn with the new scores.
             queue.deliverDue();
             boards.showLeaderboardScreen();
             screen.draw(canvas, 0);
         }},
        {"the leaderboards refusing a server",
         [&](engine::Canvas& canvas) {
             refused.open(player);
             refused.draw(canvas, 0);
         }},
    };
    // Adds a banner and a card for each house creative, so that a new creative is covered without
    // touching this test. The lambdas run after the loop has ended, so they copy `i`; a reference
    // would dangle.
    for (std::size_t i = 0; i < app::HouseCreatives::count(); ++i) {
        screens.push_back({"a banner", [i](engine::Canvas& canvas) {
                               app::HouseCreatives creatives;
                               // A new set of creatives is stepped forward to the wanted one: for
                               // `i` = 2, two are passed over and the third is shown.
                               for (std::size_t skipped = 0; skipped < i; ++skipped) {
                                   creatives.next();
                               }
                               auto banner = std::make_shared<app::HouseBanner>(creatives.next());
                               banner->filled();
                               app::BannerOverlay strip;
                               strip.add(banner);
                               strip.draw(canvas, 0);
                           }});
        screens.push_back({"an interstitial card", [i](engine::Canvas& canvas) {
                               app::HouseCreatives creatives;
                               for (std::size_t skipped = 0; skipped < i; ++skipped) {
                                   creatives.next();
                               }
                               app::InterstitialOverlay cards;
                               // The overlay is handed a pointer to the creatives, so they are
                               // declared before it and outlive it.
                               cards.show(&creatives, creatives.next(), nullptr);
                               cards.draw(canvas, 0);
                           }});
    }
    // One moment of a video. `seconds` is measured against the length of 5 given to the overlay
    // below: 1 falls in the countdown, 6 is past the end.
    struct VideoCase {
        const char* name;
        bool rewarded;
        bool earned;
        double seconds;
    };
    for (const VideoCase& video : {VideoCase{"a video counting down", false, false, 1},
                                   VideoCase{"a video at its end", false, false, 6},
                                   VideoCase{"a rewarded video counting down", true, false, 1},
                                   VideoCase{"a rewarded video paid", true, true, 1},
                                   VideoCase{"a rewarded video paid and ended", true, true, 6}}) {
        // Copies `video`, because the row it refers to is gone by the time the lambda is called.
        screens.push_back({video.name, [video](engine::Canvas& canvas) {
                               app::VideoOverlay videos(5);
                               app::HouseCreatives creatives;
                               videos.play(creatives.next(), video.rewarded, nullptr);
                               videos.advance(video.seconds);
                               // The reward comes after the time has been advanced, so in the last
                               // row it is paid on a video that has already run out, 6 seconds
                               // into 5.
                               if (video.earned) {
                                   videos.rewardEarned();
                               }
                               videos.draw(canvas, 0);
                           }});
    }
    screens.push_back({"an address notice", [&](engine::Canvas& canvas) {
                           app::AddressNotice notice;
                           notice.show(address);
                           notice.draw(canvas, 0);
                       }});
    screens.push_back({"the fullscreen key refused", [](engine::Canvas& canvas) {
                           app::PassingNotice notice;
                           notice.show(app::fullscreenSetByFile("settings.toml"));
                           notice.draw(canvas, 0);
                       }});
    // The store's notices, each from a store in the state that gives it.
    const auto nothing = [](const std::string&) {};
    // A directory takes the name SQLite needs for its shared-memory file. It is shared by two
    // cases: one leaves it in place, the other removes it to let the store recover.
    const auto sharedMemoryRefused = [](const std::string& path) {
        fs::create_directories(path + "-shm"); // SQLite cannot make its shared memory
    };
    screens.push_back({"a second copy's notice",
                       [&](engine::Canvas& canvas) { drawStoreNotice(canvas, folder, nothing); }});
    screens.push_back({"an unlockable folder's notice", [&](engine::Canvas& canvas) {
                           // A directory stands where the lock file belongs, so the first store
                           // can't take its lock and the notice is about that store, not about a
                           // second copy.
                           drawStoreNotice(canvas, folder, [](const std::string& path) {
                               fs::create_directories(path + ".lock");
                           });
                       }});
    screens.push_back({"a store waiting for its file", [&](engine::Canvas& canvas) {
                           drawStoreNotice(canvas, folder, sharedMemoryRefused);
                       }});
    screens.push_back({"a store saving again", [&](engine::Canvas& canvas) {
                           drawStoreNotice(
                               canvas, folder, sharedMemoryRefused,
                               [](const std::string& path) { fs::remove_all(path + "-shm"); });
                       }});

    engine::useTranslation(std::make_shared<engine::Translation>(catalogueOf("qaa")));
    std::set<std::string> unmarked;
    for (const OverScreen& over : screens) {
        // A new list for each overlay, so a text is reported under the screen that drew it.
        engine::DrawList drawn;
        over.draw(drawn);
        // Guards against a check that passes on nothing: an overlay that stayed hidden would have
        // no unmarked text either.
        bool anyText = false;
        for (const engine::DrawCommand& command : drawn.commands()) {
            if (command.kind != engine::DrawCommand::Kind::Text) {
                continue;
            }
            anyText = true;
            // A text flagged as shown as it is skips translation but not the check. Unless it is
            // exactly the player's name or the address, it is still reported if it has letters and
            // no marks.
            std::string shown = command.asIs ? command.name : engine::shownText(command.name);
            if (command.name == player || command.name == address) {
                EXPECT_TRUE(command.asIs) << "shown as it is, on " << over.name;
            } else if (hasLetter(shown) && !marked(shown)) {
                unmarked.insert(std::string(over.name) + ": \"" + shown + "\"");
            }
        }
        EXPECT_TRUE(anyText) << over.name << " drew no text";
    }
    engine::useTranslation(nullptr);
    for (const std::string& text : unmarked) {
        ADD_FAILURE() << "not from the catalogue, on " << text;
    }
}

// A name the player chose, or a board's line the server sent, is the player's own text: it
// is drawn as it is even where it spells a text the catalogue knows, while the screen's own
// words around it are translated.
TEST(TranslatedScreens, APlayersNameIsNeverTranslatedEvenWhereTheCatalogueKnowsIt) {
    engine::Settings settings;
    QuietLog log;
    engine::ServiceQueue queue;
    app::LeaderboardDatabase scores(":memory:");
    app::LeaderboardScreen screen(scores, app::leaderboardBoards(settings));
    // A second copy of the German catalogue, used to work out expected texts, apart from the one
    // installed for drawing.
    const engine::Translation german(catalogueOf("de"));
    engine::useTranslation(std::make_shared<engine::Translation>(catalogueOf("de")));
    // Texts the catalogue knows, used as player names. "LEADERBOARDS" is the hardest case, since
    // it is also the screen's own title.
    for (const char* chosen : {"Jump", "Top", "LEADERBOARDS"}) {
        const std::string name = chosen;
        app::LocalLeaderboard boards(queue, log, scores, screen, name, [] { return 1000; });
        boards.showLeaderboardScreen();
        engine::DrawList drawn;
        // Translates on the way into the list, so the recorded names are the final texts. The
        // tests above translate afterwards instead, which would hide whether the screen flagged
        // the name properly.
        engine::TranslatingCanvas translating(drawn);
        screen.draw(translating, 0);
        // A multiset, because the checks below count how often a text was drawn.
        std::multiset<std::string> texts;
        for (const engine::DrawCommand& command : drawn.commands()) {
            texts.insert(command.name);
        }
        EXPECT_EQ(texts.count(name), 1u) << "the name as it is: " << name;
        // The title is translated, and the name beside it is not, even when it is the title.
        EXPECT_EQ(texts.count("BESTENLISTEN"), 1u) << name;
        // Looks for the name's translation. For "Jump" it must not appear at all. For
        // "LEADERBOARDS" it is "BESTENLISTEN", which the title draws once, so a count of 2 would
        // mean the name was translated too.
        EXPECT_EQ(texts.count(german.translate(name)), name == "LEADERBOARDS" ? 1u : 0u) << name;
    }
    engine::useTranslation(nullptr);
}

// One row of the table: a language, a number and the whole sentence expected for it.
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
    // English needs no catalogue file: an empty translation gives the text back as written.
    engine::Translation translation = std::string(row.language) == "en"
                                          ? engine::Translation()
                                          : engine::Translation(catalogueOf(row.language));
    // Builds the finished English sentence, number included, and that is what gets translated. For
    // 0 the English is plural, "0 more crystals", yet French must answer with the singular "0
    // cristal", so the form has to follow the number and not the English wording.
    std::string english = engine::englishPlural("You need {n} more crystal for this",
                                                "You need {n} more crystals for this", row.n);
    EXPECT_EQ(translation.translate(english), row.shown) << row.language << " " << row.n;
}

// 0 is the row that separates the rules: plural in German, singular in French. 2 and 5 check that
// both languages use the plural above 1.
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
    // The part before the colon is translated, while "K" isn't in the catalogue and stays.
    EXPECT_EQ(german.translate("Jump: K"), "Springen: K");
    EXPECT_EQ(german.translate("Up, W"), "Hoch, W");
    EXPECT_EQ(german.translate("On *"), "An *");
    // Two action names sit inside one sentence, and each is translated in its own place.
    EXPECT_EQ(german.translate("D is Fire's. Move it to Jump?"),
              "D gehört zu Feuer. Zu Springen verschieben?");
    EXPECT_EQ(german.translate("Shield: 6 seconds safe, then it recharges."),
              "Schild: 6 Sekunden sicher, dann lädt er nach.");
    // Both sides of the slash are translated, and the space before the colon is dropped in German.
    EXPECT_EQ(german.translate("Lab/Hard Wins : 12"), "Labor/Schwer Siege: 12");
    EXPECT_EQ(german.translate("Survival record : 7"), "Überlebensrekord: 7");
    EXPECT_EQ(german.translate("Video ends in 3"), "Video endet in 3"); // a screen over the game
    EXPECT_EQ(german.translate("Progress is not being saved: the disk is full"),
              "Der Fortschritt wird nicht gespeichert: die Platte ist voll");
    // The address has colons of its own, and the sentence around it must still be recognised as
    // one text.
    EXPECT_EQ(german.translate("Only local scores: http://192.0.2.7:8080 is plain http:// to "
                               "another machine"),
              "Nur lokale Punkte: http://192.0.2.7:8080 ist unverschlüsseltes http:// zu einem "
              "anderen Rechner"); // the address as it is
    // Has the shape of a label with a value, but neither part is known, so the split must leave it
    // unchanged.
    EXPECT_EQ(german.translate("Nothing like this: here"), "Nothing like this: here");
    EXPECT_EQ(german.translate("1250"), "1250");
}

} // namespace
