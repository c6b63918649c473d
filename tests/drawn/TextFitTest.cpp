// Every text with a room (a button's caption, a card's name, a caption under an icon) is
// drawn inside it, at the smallest window and at the default one, in every language: the
// renderer makes it smaller down to the readable floor, then narrows its letters a
// little, and leaves out a spare caption that still cannot fit. Drawn for real, under
// SDL's offscreen driver, with the real font. With HOVERBOARD_FIT_PICTURES=FOLDER each
// screen is also kept there as WIDTHxHEIGHT-LANGUAGE-NN.png, to be looked at.
#include "support/World.hpp"

#include "app/services/leaderboard/LeaderboardBoard.hpp"
#include "app/services/leaderboard/LeaderboardDatabase.hpp"
#include "app/services/leaderboard/LeaderboardScreen.hpp"
#include "app/services/leaderboard/LocalLeaderboard.hpp"

#include "engine/Catalogue.hpp"
#include "engine/Log.hpp"
#include "engine/Preferences.hpp"
#include "engine/Translation.hpp"
#include "engine/desktop/Desktop.hpp"
#include "engine/desktop/SdlRenderer.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>

namespace {

// One row of the case table at the end. The size and language together also make the test's name,
// so no two rows may hold the same three values.
struct FitCase {
    int width;
    int height;
    const char* language;
};

// A missing or unreadable catalogue is reported as a failure but does not stop the case: an empty
// catalogue stands in. ASSERT_TRUE could not be used here, since it returns without a value.
std::shared_ptr<engine::Translation> translationFor(const std::string& language) {
    if (language == "en") {
        // English needs no catalogue file; the other languages read the compiled one from the
        // build folder, so that has to be built first.
        return std::make_shared<engine::Translation>();
    }
    std::string error;
    std::optional<engine::Catalogue> catalogue = engine::Catalogue::read(
        std::string(HOVERBOARD_BUILD_LOCALE) + "/" + language + "/LC_MESSAGES/hoverboard.mo",
        error);
    EXPECT_TRUE(catalogue.has_value()) << error;
    return std::make_shared<engine::Translation>(catalogue ? *catalogue : engine::Catalogue());
}

// One step of a single walk through the game. The name only labels failures.
struct Screen {
    const char* name;
    std::function<void(support::World&)> reach; // from the screen before
    bool boards = false;                        // the leaderboards drawn over it
};

// The load is only requested here, so game time has to run before a caller clicks a button of the
// menu.
void backToTheMenu(support::World& world) {
    world.engine->requestLoad(1);
    world.seconds(1.2);
}

class TextFit : public testing::TestWithParam<FitCase> {
  protected:
    void SetUp() override {
        // The last argument replaces a value already in the environment. Both must be set before
        // the desktop is opened, as SDL picks its drivers when it starts.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
};

TEST_P(TextFit, NoTextRunsPastItsRoom) {
    const FitCase& row = GetParam();
    // The order matters: all steps act on one world, each starting where the last one ended, so
    // moving or removing one changes what the later ones find. The functions run in the loop
    // below, not here.
    const std::vector<Screen> screens = {
        {"the menu", [](support::World& world) { world.seconds(1.2); }},
        {"the worlds", [](support::World& world) { EXPECT_TRUE(world.click("PlayButton")); }},
        {"the lab", [](support::World& world) { EXPECT_TRUE(world.click("LabWorldButton")); }},
        {"the shop", [](support::World& world) { world.call("MainMenuScript", "ShowShop"); }},
        {"how to play", [](support::World& world) { world.call("MainMenuScript", "ShowRules"); }},
        {"how to play, a controller used last",
         [](support::World& world) {
             // No move to another screen: the same page is drawn again after a different kind of
             // input was noted.
             world.engine->preferences().noteInput(engine::InputKind::Controller);
         }},
        {"how to play, the keyboard again",
         [](support::World& world) {
             world.engine->preferences().noteInput(engine::InputKind::Keyboard);
         }},
        {"the options",
         [](support::World& world) {
             world.call("MainMenuScript", "BackToMenu");
             EXPECT_TRUE(world.click("OptionsButton"));
         }},
        {"the controls",
         [](support::World& world) { EXPECT_TRUE(world.click("OptionsControlsButton")); }},
        {"a level",
         [](support::World& world) {
             world.call("ControlLevelsScript", "PlayLab1");
             world.engine->requestLoad(2);
         }},
        {"the pause panel", [](support::World& world) { world.call("GameScript", "PauseGame"); }},
        {"the options over the pause panel",
         [](support::World& world) { EXPECT_TRUE(world.click("PauseOptionsButton")); }},
        {"the win screen",
         [](support::World& world) {
             world.engine->requestLoad(3);
             world.seconds(2);
         }},
        {"the game-over screen",
         [](support::World& world) {
             world.engine->requestLoad(4);
             world.seconds(2);
         }},
        {"the worlds again",
         [](support::World& world) {
             // The walk stands on the game-over screen here, and the button to click is on the
             // menu.
             backToTheMenu(world);
             EXPECT_TRUE(world.click("PlayButton"));
         }},
        {"the ice cave's levels",
         [](support::World& world) { EXPECT_TRUE(world.click("IceCaveWorldButton")); }},
        {"survival",
         [](support::World& world) {
             backToTheMenu(world);
             EXPECT_TRUE(world.click("PlayButton"));
             EXPECT_TRUE(world.click("SurvivalButton"));
             world.frames(20);
         }},
        {"a duel in the snow, with no shield control",
         [](support::World& world) {
             backToTheMenu(world);
             EXPECT_TRUE(world.click("PlayButton"));
             EXPECT_TRUE(world.click("FightSnowButton"));
             world.seconds(1);
         }},
        {"the leaderboards", [](support::World& world) { backToTheMenu(world); }, true},
    };

    support::World world;
    world.start(0);
    engine::Log log;
    log.setEcho(false);
    engine::desktop::DesktopOptions options;
    options.contentDir = support::contentDir();
    options.window.width = row.width;
    options.window.height = row.height;
    options.window.vsync = false;
    std::string error;
    // The options are moved from, so later code takes the size from the row. The ASSERT ends the
    // case when no desktop opens, before the pointer is used.
    auto desktop = engine::desktop::Desktop::open(std::move(options), log, error);
    ASSERT_TRUE(desktop) << error;
    engine::desktop::SdlRenderer& renderer = desktop->renderer();

    engine::Settings boardSettings;
    engine::ServiceQueue queue;
    // Kept in memory, so each case starts without scores and leaves no file behind.
    app::LeaderboardDatabase scores(":memory:");
    app::LeaderboardScreen boards(scores, app::leaderboardBoards(boardSettings));
    app::LocalLeaderboard local(queue, log, scores, boards, "Ada", [] { return 1000; });
    // Gives the leaderboards a score to draw; the queue is then run once, before any screen is
    // reached.
    local.reportScore(42, "board-survival-seconds", nullptr);
    queue.deliverDue();
    const char* pictures = std::getenv("HOVERBOARD_FIT_PICTURES");

    // Set for the whole process, and before the first screen is reached.
    engine::useTranslation(translationFor(row.language));
    // A set, so a text drawn twice on one screen is reported once, while the same text on two
    // screens is reported for each.
    std::set<std::string> past;
    int leftOut = 0;
    int number = 0;
    for (const Screen& screen : screens) {
        screen.reach(world);
        // Lets what the step clicked or requested take effect before the picture is drawn.
        world.frames(2);
        std::vector<engine::Overlay*> over;
        if (screen.boards) {
            local.showLeaderboardScreen();
            over.push_back(&boards);
        }
        renderer.draw(world.engine->scene(), over);
        renderer.present();
        ++number;
        if (pictures != nullptr) {
            char name[64];
            // The first screen of the 320x180 German case gives "/320x180-de-01.png", 18
            // characters, well within the buffer; the slash joins it to the folder.
            std::snprintf(name, sizeof name, "/%dx%d-%s-%02d.png", row.width, row.height,
                          row.language, number);
            std::string path = pictures;
            path += name;
            EXPECT_TRUE(renderer.screenshot(path)) << screen.name;
        }
        for (const std::string& text : renderer.lastFrame().textsPastTheirRoom) {
            past.insert(std::string(screen.name) + ": \"" + text + "\"");
        }
        leftOut += renderer.lastFrame().textsLeftOut;
        // A screen without any text would otherwise pass unnoticed, having nothing that could run
        // past its room.
        EXPECT_GT(renderer.lastFrame().texts, 0) << screen.name;
    }
    // Keeps this case's language from reaching the next test. The checks in the loop are all
    // EXPECT, which carry on after a failure; an ASSERT there would return early and skip this
    // line.
    engine::useTranslation(nullptr);
    for (const std::string& text : past) {
        ADD_FAILURE() << "past its room at " << row.width << "x" << row.height << " in "
                      << row.language << ", on " << text;
    }
    // Smaller windows may leave captions out, so the sum over all screens is checked only for the
    // 1280x720 rows.
    if (row.width >= 1280) {
        EXPECT_EQ(leftOut, 0) << "the default window has room for every caption";
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, TextFit,
                         testing::Values(FitCase{320, 180, "en"}, FitCase{320, 180, "de"},
                                         FitCase{320, 180, "fr"}, FitCase{640, 360, "en"},
                                         FitCase{640, 360, "de"}, FitCase{640, 360, "fr"},
                                         FitCase{1280, 720, "en"}, FitCase{1280, 720, "de"},
                                         FitCase{1280, 720, "fr"}),
                         [](const testing::TestParamInfo<FitCase>& info) {
                             // Gives names such as "320x180_de". GoogleTest accepts only letters,
                             // digits and underscores here, so a language code with a hyphen would
                             // need changing first.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height) + "_" + info.param.language;
                         });

} // namespace
