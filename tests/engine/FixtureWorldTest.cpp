// A test on fixture scenes reads none of the content's scene files: a world of fixtures
// builds from a content folder that holds only what its fixture uses, where a world on
// the content's scenes stops at their fault.
#include "support/TempPath.hpp"
#include "support/World.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr const char* fixture =
    R"({ "objects": [ { "name": "Marker", "sprite": "marker", "text": "fixture" } ] })";

// Parent folders come first, since an ofstream does not create them and would fail silently. The
// temporary stream closes at the end of its statement, so the file is complete on return.
void write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

struct ContentCase {
    const char* name;
    std::function<void(const fs::path& content)> addScenes;
    const char* fault; // part of the content world's error
};

class FixtureOnlyContent : public ::testing::TestWithParam<ContentCase> {
  protected:
    void SetUp() override {
        // remove_all does nothing on a missing folder, so this serves a first run and one that
        // follows leftovers alike.
        fs::remove_all(content);
        // The only sprite in the folder: enough for the fixture, and the reason "missing_logo" is
        // a fault.
        write(content / "sprites" / "marker.svg",
              R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1 1"/>)");
        GetParam().addScenes(content);
    }
    void TearDown() override { fs::remove_all(content); }

    const fs::path content = support::tempPath("fixture-only-content");
};

TEST_P(FixtureOnlyContent, AFixtureWorldBuildsAndPlaysWhereAContentWorldStops) {
    SCOPED_TRACE(GetParam().name);
    support::World fixtureWorld(":memory:", content.string());
    // Gives scene 0 its text before start asks for it, so the folder's scenes are not needed.
    fixtureWorld.useScene(0, fixture);
    fixtureWorld.start(0);
    fixtureWorld.frames(1);
    EXPECT_EQ(fixtureWorld.label("Marker"), "fixture");
    EXPECT_EQ(fixtureWorld.get("Marker").sprite, "marker");

    // Built outside the try, so an exception from the constructor is not taken for the expected
    // scene fault.
    support::World contentWorld(":memory:", content.string());
    try {
        contentWorld.start(0);
        ADD_FAILURE() << "the content's scenes were read without a fault";
    } catch (const engine::SceneError& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().fault), std::string::npos)
            << error.what();
    }
}

// Tests are named by index because gtest allows no spaces in test names; SCOPED_TRACE shows the
// readable name on a failure.
INSTANTIATE_TEST_SUITE_P(
    Content, FixtureOnlyContent,
    ::testing::Values(ContentCase{"no scene files", [](const fs::path&) {}, "no scene files"},
                      ContentCase{"a scene naming a missing sprite",
                                  [](const fs::path& content) {
                                      write(content / "scenes" / "0-splash.json",
                                            R"({ "objects": [ { "name": "Logo", )"
                                            R"("sprite": "missing_logo" } ] })");
                                  },
                                  "0-splash.json"}),
    [](const ::testing::TestParamInfo<ContentCase>& info) { return std::to_string(info.index); });

} // namespace
