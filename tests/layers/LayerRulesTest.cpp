// The include rule between the layers, on a small tree that breaks it every way it can be
// broken, beside includes that are allowed and must not be reported.
#include "LayerRules.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Runs the layer check over a small fixture tree and compares its findings, as text, with the
// complete expected list. A second test points the check at a folder without layers and expects an
// exception.
const std::filesystem::path fixtureTree = std::filesystem::path(TEST_FIXTURE_DIR) / "layers";

// Turns each finding into its printed line and keeps the order, so a failed comparison shows
// readable text.
std::vector<std::string> described(const std::vector<layers::UpwardInclude>& found) {
    std::vector<std::string> lines;
    for (const layers::UpwardInclude& include : found) {
        lines.push_back(layers::describe(include));
    }
    return lines;
}

TEST(LayerRulesTest, EveryUpwardIncludeIsFoundByFileAndLineAndNothingElse) {
    // The whole list is compared, so a missing, extra, repeated or reordered finding fails.
    // Entries go by path, then by line number. Relative includes count by where they lead:
    // "../game/core/Thing.hpp" from engine/ is reported as game/. Files in engine/desktop/ belong
    // to that layer and not to engine/, which may not include them.
    const std::vector<std::string> expected{
        R"(app/Paths.hpp:2: app/ may not include bench/ ("bench/versus/GameRun.hpp"))",
        R"(boards/Server.hpp:3: boards/ may not include game/ ("game/core/Thing.hpp"))",
        R"(engine/Sibling.hpp:2: engine/ may not include game/ ("../game/core/Thing.hpp"))",
        R"(engine/Upward.hpp:3: engine/ may not include engine/desktop/ ("engine/desktop/Window.hpp"))",
        R"(engine/Upward.hpp:4: engine/ may not include game/ ("game/core/Thing.hpp"))",
        R"(engine/Upward.hpp:5: engine/ may not include an SDL header ("SDL.h"))",
        R"(engine/Upward.hpp:8: engine/ may not include boards/ ("boards/Server.hpp"))",
        R"(engine/Upward.hpp:9: engine/ may not include app/ ("app/Paths.hpp"))",
        R"(engine/desktop/Window.hpp:3: engine/desktop/ may not include game/ ("game/core/Thing.hpp"))",
        R"(game/core/Thing.hpp:2: game/ may not include app/ ("../../app/Paths.hpp"))",
        R"(game/core/Thing.hpp:3: game/ may not include app/ ("app/Paths.hpp"))",
        R"(game/core/Thing.hpp:5: game/ may not include engine/desktop/ ("engine/desktop/Window.hpp"))",
        R"(game/core/Thing.hpp:6: game/ may not include tests/ ("tests/support/World.hpp"))",
        R"(game/core/Thing.hpp:7: game/ may not include an SDL header ("SDL_mixer.h"))",
    };
    EXPECT_EQ(described(layers::findUpwardIncludes(fixtureTree)), expected);
}

TEST(LayerRulesTest, AFolderWithNoLayerInItIsAnErrorNotAPass) {
    // This folder exists but holds no layer folders. An empty result would look like a clean tree,
    // so a wrong path has to throw.
    EXPECT_THROW(layers::findUpwardIncludes(fixtureTree / "engine" / "desktop"),
                 std::runtime_error);
}

} // namespace
