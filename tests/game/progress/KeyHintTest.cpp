// Every key hint names the key bound to its control, and shows the controller's button as
// its picture once a controller was used last; a button with no picture keeps its name.
// Played on the real scenes: the How to play page and the duel's shield caption.
#include "../play/PlayCourse.hpp"
#include "game/progress/KeyHintScript.hpp"

#include "engine/Preferences.hpp"
#include "support/World.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

struct HintCase {
    const char* what;
    engine::InputKind lastUsed;
    const char* binding; // settings key rebound first, or empty
    const char* bound;
    const char* name;  // the hint's words
    const char* glyph; // the picture shown, or empty: the key cap with the name
};

void expectHint(const support::World& world, const std::string& hint, const std::string& cap,
                const HintCase& row) {
    EXPECT_EQ(world.label(hint + "Name"), row.name) << row.what;
    const engine::Object& glyph = world.get(hint + "Glyph");
    if (*row.glyph == '\0') {
        EXPECT_TRUE(world.get(cap).activeInHierarchy()) << row.what;
        EXPECT_FALSE(glyph.activeInHierarchy()) << row.what;
    } else {
        EXPECT_FALSE(world.get(cap).activeInHierarchy()) << row.what << ": the cap gives way";
        EXPECT_TRUE(glyph.activeInHierarchy()) << row.what;
        EXPECT_EQ(glyph.sprite, row.glyph) << row.what;
    }
}

const HintCase rulesCases[] = {
    {"keys", engine::InputKind::Keyboard, "", "", "UP", ""},
    {"a key chosen", engine::InputKind::Keyboard, "keys.up", "J,W", "J", ""},
    {"a controller", engine::InputKind::Controller, "", "", "D-pad \u2191", "pad_up"},
    {"a face button chosen", engine::InputKind::Controller, "controller.up", "y", "Y", "pad_y"},
    {"a button with no picture", engine::InputKind::Controller, "controller.up", "misc1", "Share",
     ""},
    {"nothing bound", engine::InputKind::Controller, "controller.up", "", "-", ""},
};

TEST(KeyHints, TheHowToPlayPageShowsTheKeyOrTheButtonsPictureByTheLastDevice) {
    for (const HintCase& row : rulesCases) {
        support::World world;
        world.start(1);
        world.frames(2);
        if (*row.binding != '\0') {
            ASSERT_TRUE(world.engine->preferences().change(row.binding, row.bound)) << row.what;
        }
        world.engine->preferences().noteInput(row.lastUsed);
        world.call("MainMenuScript", "ShowRules");
        world.frames(1);
        expectHint(world, "RulesKey1", "RulesKey1", row);
    }
}

// The same page follows the device as it changes, without being opened again.
TEST(KeyHints, SwitchBackAndForthWhileThePageShows) {
    support::World world;
    world.start(1);
    world.frames(2);
    world.call("MainMenuScript", "ShowRules");
    for (engine::InputKind kind : {engine::InputKind::Controller, engine::InputKind::Keyboard,
                                   engine::InputKind::Controller}) {
        world.engine->preferences().noteInput(kind);
        world.frames(1);
        bool pad = kind == engine::InputKind::Controller;
        EXPECT_EQ(world.get("RulesKey5Glyph").activeInHierarchy(), pad);
        EXPECT_EQ(world.get("RulesKey5").activeInHierarchy(), !pad);
        EXPECT_EQ(world.label("RulesKey5Name"), pad ? "RB" : "P");
    }
    EXPECT_EQ(world.get("RulesKey5Glyph").sprite, "pad_rb");
}

// Where a duel's arena has no shield control, the caption names what raises the shield.
TEST(KeyHints, TheDuelsShieldCaptionNamesTheShieldsKeyOrButton) {
    const HintCase cases[] = {
        {"keys", engine::InputKind::Keyboard, "", "", "DOWN", ""},
        {"a key chosen", engine::InputKind::Keyboard, "keys.down", "K", "K", ""},
        {"a controller", engine::InputKind::Controller, "", "", "D-pad \u2193", "pad_down"},
        {"a shoulder chosen", engine::InputKind::Controller, "controller.down", "leftshoulder",
         "LB", "pad_lb"},
    };
    for (const HintCase& row : cases) {
        support::World world;
        playcourse::startCourse(world, playcourse::course("FightSnow"));
        if (*row.binding != '\0') {
            ASSERT_TRUE(world.engine->preferences().change(row.binding, row.bound)) << row.what;
        }
        world.engine->preferences().noteInput(row.lastUsed);
        world.frames(30);
        ASSERT_TRUE(world.get("ShieldKeyOnly").activeInHierarchy());
        EXPECT_EQ(world.label("ShieldKeyOnlyKeyName"), row.name) << row.what;
        const engine::Object& glyph = world.get("ShieldKeyOnlyGlyph");
        EXPECT_EQ(glyph.activeInHierarchy(), *row.glyph != '\0') << row.what;
        EXPECT_EQ(world.get("ShieldKeyOnlyKey").activeInHierarchy(), *row.glyph == '\0')
            << row.what;
        if (*row.glyph != '\0') {
            EXPECT_EQ(glyph.sprite, row.glyph) << row.what;
        }
    }
}

// Each button the game can picture has its picture among the sprites.
TEST(KeyHints, EveryPicturedButtonHasItsSprite) {
    for (const char* button :
         {"a", "b", "x", "y", "back", "guide", "start", "leftstick", "rightstick", "leftshoulder",
          "rightshoulder", "dpup", "dpdown", "dpleft", "dpright", "misc1", "touchpad", "paddle1"}) {
        std::string sprite = game::buttonGlyph(button);
        if (sprite.empty()) {
            continue;
        }
        EXPECT_TRUE(std::filesystem::exists(support::contentDir() + "/sprites/" + sprite + ".svg"))
            << button << ": " << sprite;
    }
}

} // namespace
