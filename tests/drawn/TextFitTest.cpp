// Every text with a room (a button's caption, a card's name, a caption under an icon) is
// drawn inside it, at the smallest window and at the default one, in every language: the
// renderer makes it smaller down to the readable floor, then narrows its letters a
// little, and leaves out a spare caption that still cannot fit. Drawn for real, under
// SDL's offscreen driver, with the real font.
#include "support/World.hpp"

#include "engine/Catalogue.hpp"
#include "engine/Log.hpp"
#include "engine/Translation.hpp"
#include "engine/desktop/Desktop.hpp"
#include "engine/desktop/SdlRenderer.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>

namespace {

struct FitCase {
    int width;
    int height;
    const char* language;
};

std::shared_ptr<engine::Translation> translationFor(const std::string& language) {
    if (language == "en") {
        return std::make_shared<engine::Translation>();
    }
    std::string error;
    std::optional<engine::Catalogue> catalogue = engine::Catalogue::read(
        std::string(HOVERBOARD_BUILD_LOCALE) + "/" + language + "/LC_MESSAGES/hoverboard.mo",
        error);
    EXPECT_TRUE(catalogue.has_value()) << error;
    return std::make_shared<engine::Translation>(catalogue ? *catalogue : engine::Catalogue());
}

struct Screen {
    const char* name;
    std::function<void(support::World&)> reach; // from the screen before
};

class TextFit : public testing::TestWithParam<FitCase> {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
};

TEST_P(TextFit, NoTextRunsPastItsRoom) {
    const FitCase& row = GetParam();
    const std::vector<Screen> screens = {
        {"the menu", [](support::World& world) { world.seconds(1.2); }},
        {"the worlds", [](support::World& world) { EXPECT_TRUE(world.click("PlayButton")); }},
        {"the lab", [](support::World& world) { EXPECT_TRUE(world.click("LabWorldButton")); }},
        {"the shop", [](support::World& world) { world.call("MainMenuScript", "ShowShop"); }},
        {"how to play", [](support::World& world) { world.call("MainMenuScript", "ShowRules"); }},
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
    auto desktop = engine::desktop::Desktop::open(std::move(options), log, error);
    ASSERT_TRUE(desktop) << error;
    engine::desktop::SdlRenderer& renderer = desktop->renderer();

    engine::useTranslation(translationFor(row.language));
    std::set<std::string> past;
    int leftOut = 0;
    for (const Screen& screen : screens) {
        screen.reach(world);
        world.frames(2);
        renderer.draw(world.engine->scene(), {});
        renderer.present();
        for (const std::string& text : renderer.lastFrame().textsPastTheirRoom) {
            past.insert(std::string(screen.name) + ": \"" + text + "\"");
        }
        leftOut += renderer.lastFrame().textsLeftOut;
        EXPECT_GT(renderer.lastFrame().texts, 0) << screen.name;
    }
    engine::useTranslation(nullptr);
    for (const std::string& text : past) {
        ADD_FAILURE() << "past its room at " << row.width << "x" << row.height << " in "
                      << row.language << ", on " << text;
    }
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
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height) + "_" + info.param.language;
                         });

} // namespace
