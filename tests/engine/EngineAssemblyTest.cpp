// The engine's one assembly: which scene files it reads, what it makes for the parts a
// caller leaves out, and that a part brought in replaces only itself.
#include "engine/EngineAssembly.hpp"
#include "support/World.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A choice of scene files and the scene numbers that must come out of it.
struct SceneFilesCase {
    const char* name;
    engine::SceneFiles files;
    std::vector<int> indices;
};

TEST(EngineAssembly, ReadsTheSceneFilesItIsAskedFor) {
    const SceneFilesCase cases[] = {
        {"all", engine::SceneFiles::all(5), {0, 1, 2, 3, 4}},
        {"only two", engine::SceneFiles::only({"2-play.json", "0-splash.json"}), {0, 2}},
        {"none", engine::SceneFiles::none(), {}},
    };
    for (const SceneFilesCase& c : cases) {
        // The files were asked for as 2 then 0, yet the numbers come back in rising order.
        engine::ContentFolder content = engine::ContentFolder::read(support::contentDir(), c.files);
        EXPECT_EQ(content.scenes.indices(), c.indices) << c.name;
        // Sound clips are read whatever the choice of scenes, even with none.
        EXPECT_EQ(content.catalogue.clips.count("Jump"), 1u) << c.name;
    }
}

// The number at the front of the name is the scene's index, so "play.json" has no place to go.
TEST(EngineAssembly, ASceneFileWithoutItsNumberIsRefusedByName) {
    try {
        engine::ContentFolder::read(support::contentDir(), engine::SceneFiles::only({"play.json"}));
        // Reached when nothing was thrown; without it the test would pass silently.
        ADD_FAILURE() << "read a scene file with no number";
    } catch (const engine::SceneError& error) {
        EXPECT_NE(error.file.find("scenes/play.json"), std::string::npos) << error.what();
    }
}

// No scenes are read, since none of these parts needs one.
TEST(EngineAssembly, MakesWhatTheCallerLeavesOut) {
    engine::AssembledEngine assembly(
        engine::ContentFolder::read(support::contentDir(), engine::SceneFiles::none()));
    engine::Engine& game = assembly.engine();
    EXPECT_TRUE(game.sounds().hasClip("Jump")) << "the silent output knows the folder's clips";
    EXPECT_FALSE(game.sounds().hasClip("NoSuchClip"));
    EXPECT_FALSE(assembly.settings().get("store.package_id").empty())
        << "the folder's settings.toml is read";
    EXPECT_FALSE(assembly.log().echoes());
    // Compares addresses: the game must use the assembly's own store, not a second one with equal
    // contents.
    EXPECT_EQ(&game.store(), &assembly.store());
    EXPECT_TRUE(game.services().system->networkReachable());
}

TEST(EngineAssembly, ABroughtServiceReplacesOnlyItself) {
    // Declared before the assembly, which is given pointers to both objects, so they outlive it.
    engine::ServiceQueue queue;
    engine::ScriptedServices brought(queue);
    // Differs from the reachable network of the default service, so the answer below shows which
    // one is in use.
    brought.network = false;
    engine::AssembledEngine assembly(
        engine::ContentFolder::read(support::contentDir(), engine::SceneFiles::none()),
        {.serviceQueue = &queue, .services = {.system = &brought}});
    engine::Engine& game = assembly.engine();
    EXPECT_FALSE(game.services().system->networkReachable()) << "the brought system service";
    // Advertising was not brought, so the request must be recorded by the assembly's own services
    // and leave the brought object's list empty, although that object could have recorded it too.
    game.services().advertising->initialize([] {});
    EXPECT_EQ(assembly.scriptedServices().requests,
              std::vector<std::string>{"adverts initialised"});
    EXPECT_TRUE(brought.requests.empty());
    EXPECT_EQ(&assembly.serviceQueue(), &queue);
}

} // namespace
