// Choosing keys on the options screen: a free key is taken, a key of another control is
// moved only with the player's say (that control takes the old key), a key the menus work
// with is refused, a key the player's own file sets is left alone, and a reset gives back
// the defaults.
#include "engine/Rebinding.hpp"
#include "app/SettingsSchema.hpp"
#include "engine/Preferences.hpp"
#include "engine/Settings.hpp"
#include "game/progress/OptionsScript.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using engine::InputKind;
using engine::RebindOutcome;

// The defaults as the content folder ships them, so the rows below depend on that file: a changed
// default key there changes what they must expect. EXPECT and not ASSERT, because ASSERT can be
// used only in functions that return nothing.
engine::Settings defaults() {
    engine::Settings settings;
    EXPECT_EQ(settings.mergeDefaults(std::string(HOVERBOARD_CONTENT_DIR) + "/settings.toml",
                                     app::settingsSchema()),
              std::nullopt);
    return settings;
}

// One press on the options screen and the plan it must lead to.
struct RebindCase {
    const char* what;
    InputKind kind;
    const char* control;
    const char* pressed;
    // Full settings keys such as "keys.up", whereas `control` is the bare name. The prefix follows
    // from the kind: "keys." for the keyboard, "controller." for a controller.
    std::set<std::string> fixedKeys; // set by the player's hand-written file
    RebindOutcome outcome;
    // The control or menu action that already holds the pressed key. It is named for a clash and
    // for a refusal by the menus, and also when that control is the fixed one.
    const char* otherControl;
    // New values by settings key, each the control's whole list and not an addition to it.
    std::map<std::string, std::string> changes;
};

class Rebinding : public testing::TestWithParam<RebindCase> {};

TEST_P(Rebinding, PlansWhatThePressDoes) {
    const RebindCase& row = GetParam();
    engine::Settings settings = defaults();
    engine::Preferences preferences(settings);
    // This is where the plan learns which keys are fixed; the current values serve as the
    // defaults.
    preferences.keepIn("", app::settingsSchema(), settings.values(), {}, row.fixedKeys,
                       "settings.toml");
    // The controls are those of the game's own options screen. Only the plan is looked at: the
    // test applies none of its changes.
    engine::RebindPlan plan = engine::planRebind(preferences, game::OptionsScript::controlSet(),
                                                 {row.control, row.kind, row.pressed});
    EXPECT_EQ(plan.outcome, row.outcome) << row.what;
    EXPECT_EQ(plan.otherControl, row.otherControl) << row.what;
    // For the other outcomes the row's `changes` are not compared.
    if (row.outcome == RebindOutcome::Bound || row.outcome == RebindOutcome::Clash) {
        EXPECT_EQ(plan.changes, row.changes) << row.what;
    }
}

// A press replaces the control's whole list: "up" starts with "Up,W" and J leaves it with "J"
// alone. In a clash the other control gets just one of the old keys. When "up" takes D, "right"
// becomes "Up,Right", and W is in neither list. The small "w" counts as a key the control has, so
// case does not matter. A clash with a control that the player's file sets comes out as Fixed, not
// as Clash, since half of the exchange could not be made.
INSTANTIATE_TEST_SUITE_P(
    Table, Rebinding,
    testing::Values(RebindCase{"a free key",
                               InputKind::Keyboard,
                               "up",
                               "J",
                               {},
                               RebindOutcome::Bound,
                               "",
                               {{"keys.up", "J"}}},
                    RebindCase{"a key the control has",
                               InputKind::Keyboard,
                               "up",
                               "w",
                               {},
                               RebindOutcome::AlreadyBound,
                               "",
                               {}},
                    // Fire's D moves to Jump; Fire keeps its Right and takes Jump's Up.
                    RebindCase{"another control's key",
                               InputKind::Keyboard,
                               "up",
                               "D",
                               {},
                               RebindOutcome::Clash,
                               "right",
                               {{"keys.up", "D"}, {"keys.right", "Up,Right"}}},
                    RebindCase{"the pause key",
                               InputKind::Keyboard,
                               "p",
                               "Escape",
                               {},
                               RebindOutcome::Clash,
                               "back",
                               {{"keys.p", "Escape"}, {"keys.back", "P,AC Back"}}},
                    RebindCase{"the key that presses the focused button",
                               InputKind::Keyboard,
                               "up",
                               "Space",
                               {},
                               RebindOutcome::UsedByMenus,
                               "press",
                               {}},
                    RebindCase{"the key that moves the focus",
                               InputKind::Keyboard,
                               "down",
                               "Tab",
                               {},
                               RebindOutcome::UsedByMenus,
                               "next",
                               {}},
                    RebindCase{"the fullscreen key",
                               InputKind::Keyboard,
                               "left",
                               "F11",
                               {},
                               RebindOutcome::UsedByMenus,
                               "fullscreen",
                               {}},
                    // A controller's A presses the focused button only where play stands still, and
                    // jumps by default: its buttons are shared as the defaults share them.
                    RebindCase{"a controller button of another control",
                               InputKind::Controller,
                               "down",
                               "a",
                               {},
                               RebindOutcome::Clash,
                               "up",
                               {{"controller.down", "a"}, {"controller.up", "dpdown,dpup"}}},
                    RebindCase{"a free controller button",
                               InputKind::Controller,
                               "p",
                               "leftstick",
                               {},
                               RebindOutcome::Bound,
                               "",
                               {{"controller.p", "leftstick"}}},
                    RebindCase{"a control the player's file sets",
                               InputKind::Keyboard,
                               "up",
                               "J",
                               {"keys.up"},
                               RebindOutcome::Fixed,
                               "",
                               {}},
                    RebindCase{"a clash with a control the player's file sets",
                               InputKind::Keyboard,
                               "up",
                               "D",
                               {"keys.right"},
                               RebindOutcome::Fixed,
                               "right",
                               {}}));

TEST(RebindingReset, GivesBackEveryDefaultButWhatThePlayersFileSets) {
    engine::Settings settings = defaults();
    engine::Preferences preferences(settings);
    // Takes the values before any change, so these are what the reset returns to, and marks one
    // key as fixed.
    preferences.keepIn("", app::settingsSchema(), settings.values(), {}, {"keys.back"},
                       "settings.toml");
    // One key and one controller button, so the reset has to cover both kinds. ASSERT, because
    // after a refused change the checks below would find the defaults without any reset.
    ASSERT_TRUE(preferences.change({{"keys.up", "J"}, {"controller.p", "leftstick"}}));
    // Goes straight to the settings, since the preferences refuse to change a fixed key. "Q"
    // differs from the value handed to keepIn, so a reset that ignored the mark would show.
    settings.set("keys.back", "Q"); // as the player's file had it
    // Given the same set of controls as the plans above; the keys to reset follow from it.
    engine::resetBindings(preferences, game::OptionsScript::controlSet());
    EXPECT_EQ(settings.get("keys.up"), "Up,W");
    // The whole list is back, both buttons in their order, not just the one that was replaced.
    EXPECT_EQ(settings.get("controller.p"), "rightshoulder,leftshoulder");
    EXPECT_EQ(settings.get("keys.back"), "Q");
}

} // namespace
