// A won level is counted once, the moment the win screen appears, and stored at once.
#include "game/progress/ProgressWorld.hpp"
#include "support/TempPath.hpp"

#include "game/progress/StarCountScript.hpp"

#include <array>

using game::StarCountScript;
using progress_test::fixture;
using progress_test::FixtureWorld;

namespace {

// Chooses a level in scene 1 and loads the win scene as scene 3, whose creation alone must add one
// to the level's counter and store it. These keys are the nine counters, three worlds by three
// difficulties; survival and the fight have none. The later tests check that the count survives an
// immediate restart, is posted once, and is still there when the store file is opened by a new
// world.
const std::array<const char*, 9> counterKeys{"LabEasy",  "LabMedium",  "LabHard",
                                             "IceEasy",  "IceMedium",  "IceHard",
                                             "CaveEasy", "CaveMedium", "CaveHard"};

struct CountCase {
    const char* levelSetter;
    const char* key; // empty: nothing is counted
};

class WinCount : public testing::TestWithParam<CountCase> {};

TEST_P(WinCount, AddsOneToTheLevelAndStoresItBeforeAnyFrame) {
    FixtureWorld world;
    world.useScene(1, fixture("empty.json"));
    world.useScene(3, fixture("win-count.json"));
    // A total that is already there shows that a win adds to the stored value: PlayCave3 has to
    // make it 3, while the other levels must leave it at 2.
    world.store->setInt("CaveHard", 2);
    world.start(1);
    world.call("ControlLevelsScript", GetParam().levelSetter);
    // No frame follows, so anything counted or stored later than creation would be missed by the
    // checks.
    world.load(3);
    const std::string counted = GetParam().key;
    for (const char* key : counterKeys) {
        const int before = std::string(key) == "CaveHard" ? 2 : 0;
        // For PlayLab1 this expects 1 for "LabEasy", 2 for "CaveHard" and 0 for the rest.
        const int expected = before + (counted == key ? 1 : 0);
        // When nothing is counted, the key must not even be created. "CaveHard" is left out
        // because the test stored it itself.
        if (counted.empty() && std::string(key) != "CaveHard") {
            EXPECT_FALSE(world.store->has(key)) << key;
        } else if (!counted.empty()) {
            EXPECT_EQ(world.store->getInt(key), expected) << key;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryLevel, WinCount,
    testing::Values(CountCase{"PlayLab1", "LabEasy"}, CountCase{"PlayLab2", "LabMedium"},
                    CountCase{"PlayLab3", "LabHard"}, CountCase{"PlaySnow1", "IceEasy"},
                    CountCase{"PlaySnow2", "IceMedium"}, CountCase{"PlaySnow3", "IceHard"},
                    CountCase{"PlayCave1", "CaveEasy"}, CountCase{"PlayCave2", "CaveMedium"},
                    CountCase{"PlayCave3", "CaveHard"}, CountCase{"PlaySurvival", ""},
                    CountCase{"PlayFight", ""}),
    [](const auto& info) { return std::string(info.param.levelSetter); });

TEST(WinCount, IsKeptWhenThePlayerRestartsStraightAway) {
    FixtureWorld world;
    world.useScene(1, fixture("empty.json"));
    world.useScene(2, fixture("empty.json"));
    world.useScene(3, fixture("win-count.json"));
    world.start(1);
    world.call("ControlLevelsScript", "PlaySnow2");
    for (int win = 1; win <= 3; ++win) {
        // Each load creates the win screen anew and counts one win, so three rounds give 3.
        world.load(3);
        world.load(2); // restart at once, no frame on the win screen
    }
    EXPECT_EQ(world.store->getInt("IceMedium"), 3);
    // The static counter and the stored one have to agree after the scene changes.
    EXPECT_EQ(StarCountScript::IceMedium, 3);
}

TEST(WinCount, AThirdLevelWinPostsTheNewTotalOnce) {
    FixtureWorld world;
    world.useScene(1, fixture("empty.json"));
    world.useScene(3, fixture("win-count.json"));
    world.store->setInt("LabHard", 4);
    world.start(1);
    world.call("ControlLevelsScript", "PlayLab3");
    world.load(3);
    world.seconds(1);
    EXPECT_EQ(world.countRequests("score 5 to board-lab-hard-wins"), 1);
    long posts = 0;
    // Counts posts to any board, so a second post under another name would fail the test too.
    for (const auto& request : world.services->requests) {
        posts += request.rfind("score ", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(posts, 1);
}

TEST(WinCount, SurvivesARestartOfTheProgram) {
    const std::string path = support::tempPath("win-count-store.db");
    // Removes a file left by an earlier run, which would otherwise raise the count above 1.
    std::remove(path.c_str());
    {
        // The inner scope destroys this world before the next one opens the same file, so the
        // value can come only from the file.
        FixtureWorld world(path);
        world.useScene(1, fixture("empty.json"));
        world.useScene(3, fixture("win-count.json"));
        world.start(1);
        world.call("ControlLevelsScript", "PlayCave1");
        world.load(3);
        // The program ends here, on the win screen.
    }
    FixtureWorld again(path);
    // Read without starting a scene, so no script has had a chance to write the counter.
    EXPECT_EQ(again.store->getInt("CaveEasy"), 1);
    std::remove(path.c_str());
}

} // namespace
