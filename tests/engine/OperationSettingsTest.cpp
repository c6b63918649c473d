// The operations the back control and the pause on focus loss press buttons for must be
// real ones: in the game's own settings a wrong name stops the start with the file and
// line; in the player's file it is reported and the game's list is kept.
#include "app/SettingsSchema.hpp"
#include "engine/Settings.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// TEST_FIXTURE_DIR is a string macro that has to be defined for the build. The same path is also
// the start of each expected message.
std::string fixture(const std::string& name) {
    return std::string(TEST_FIXTURE_DIR) + "/settings/" + name;
}

// One row serves both tests: the strict one expects the path and the fault alone, the lenient one
// expects the same text with "; the default is kept" after it.
struct WrongOperation {
    const char* file;
    const char* key;
    const char* fault; // after "path:"
};

class WrongOperations : public testing::TestWithParam<WrongOperation> {};

TEST_P(WrongOperations, InTheGamesOwnFileAreAnErrorNamingTheFileAndLine) {
    const WrongOperation& c = GetParam();
    engine::Settings settings;
    // A marker that none of the fixtures is expected to supply, so finding it afterwards shows
    // that the refused merge left the key untouched.
    settings.set(c.key, "Before.Value");
    const std::optional<std::string> error =
        settings.mergeDefaults(fixture(c.file), app::settingsSchema());
    ASSERT_TRUE(error.has_value()) << c.file << " was accepted";
    EXPECT_EQ(*error, fixture(c.file) + ":" + c.fault);
    EXPECT_EQ(settings.get(c.key), "Before.Value") << "nothing of a refused file applies";
}

TEST_P(WrongOperations, InThePlayersFileAreReportedAndTheGamesListIsKept) {
    const WrongOperation& c = GetParam();
    engine::Settings settings;
    settings.set(c.key, "GameScript.PauseGame");
    std::vector<std::string> problems;
    // No error comes back even though a value is refused: for the player's file the fault goes to
    // the problems list, and the start can go on.
    ASSERT_EQ(settings.mergeFile(fixture(c.file), &app::settingsSchema(), &problems), std::nullopt);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], fixture(c.file) + ":" + c.fault + "; the default is kept");
    EXPECT_EQ(settings.get(c.key), "GameScript.PauseGame");
}

// Each fault opens with line and column, as in 3:14. The rows cover an unknown class, a known
// class with an unknown operation, a name with an object attached, and the same class check on the
// second key.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, WrongOperations,
    testing::Values(
        WrongOperation{"back-unknown-class.toml", "back.operations",
                       "3:14: back.operations: unknown component class \"GameScrip\""},
        WrongOperation{"back-unknown-operation.toml", "back.operations",
                       "3:14: back.operations: class GameScript has no operation \"PauseGam\""},
        WrongOperation{"back-with-object.toml", "back.operations",
                       "3:14: back.operations: \"GameScript.PauseGame@PauseButton\" is not "
                       "\"Class.Operation\""},
        WrongOperation{"pause-unknown-class.toml", "focus.pause_operations",
                       "3:20: focus.pause_operations: unknown component class \"PauseScript\""}));

TEST(OperationSettings, TheGamesOwnFileFitsWhole) {
    engine::Settings settings;
    EXPECT_EQ(settings.mergeDefaults(std::string(HOVERBOARD_CONTENT_DIR) + "/settings.toml",
                                     app::settingsSchema()),
              std::nullopt);
    // The value is searched rather than compared, so the list may name other operations too.
    EXPECT_NE(settings.get("back.operations").find("GameScript.PauseGame"), std::string::npos);
}

} // namespace
