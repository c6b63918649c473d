// A broken scene file is refused at load with its file and line, never run in part.
#include "engine/SceneLoader.hpp"
#include "Probe.hpp"
#include "support/World.hpp"

#include <gtest/gtest.h>

namespace {

// One faulty scene and the report it must give.
struct BrokenScene {
    const char* what;
    const char* text;
    // Counted from 1, with the line breaks inside the text.
    int line;
    // A part of the error's text, so the rest of the wording may change without breaking the case.
    const char* message;
};

class BrokenSceneTest : public ::testing::TestWithParam<BrokenScene> {};

// parse must throw a SceneError. If it returns, FAIL ends the test, and an exception of another
// type isn't caught here and fails the test as well.
TEST_P(BrokenSceneTest, IsRefusedWithTheFileAndLine) {
    const BrokenScene& c = GetParam();
    engine::ContentCatalogue content = engine::ContentCatalogue::scan(support::contentDir());
    try {
        // The name is only a label for the error, as the scene comes from the text; the folder is
        // where includes are looked up.
        engine::SceneLibrary::parse(c.text, "broken.json", 2, support::contentDir() + "/scenes",
                                    content);
        FAIL() << c.what << " was accepted";
    } catch (const engine::SceneError& error) {
        EXPECT_EQ(error.file, "broken.json") << c.what;
        EXPECT_EQ(error.line, c.line) << c.what << ": " << error.what();
        EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenSceneTest,
    ::testing::Values(
        BrokenScene{"a missing comma",
                    "{ \"objects\": [\n { \"name\": \"A\" }\n { \"name\": \"B\" } ] }", 3,
                    "expected ',' or ']'"},
        BrokenScene{
            "an unknown class",
            "{ \"objects\": [\n { \"name\": \"A\",\n \"components\": [\"NoSuchScript\"] } ] }", 3,
            "unknown component class \"NoSuchScript\""},
        BrokenScene{"a binding to a missing operation",
                    "{ \"objects\": [\n { \"name\": \"A\", \"button\": {\n \"onClick\": "
                    "[\"ProbeScript.Nope\"] } } ] }",
                    3, "has no operation \"Nope\""},
        BrokenScene{"an unknown sprite",
                    "{ \"objects\": [\n { \"name\": \"A\",\n \"sprite\": \"no_such_art\" } ] }", 3,
                    "unknown sprite \"no_such_art\""},
        BrokenScene{"an unknown field",
                    "{ \"objects\": [\n { \"name\": \"A\", \"components\": [\n { \"class\": "
                    "\"ProbeScript\", "
                    "\"fields\": { \"Speed\": 2 } } ] } ] }",
                    3, "has no field \"Speed\""},
        BrokenScene{"an unknown member",
                    "{ \"objects\": [\n { \"name\": \"A\",\n \"colour\": [1, 1, 1] } ] }", 3,
                    "unknown member \"colour\""},
        BrokenScene{"a missing include",
                    "{ \"objects\": [\n { \"include\": \"play/nothing.json\" } ] }", 2,
                    "does not exist"},
        BrokenScene{"a binding to a missing object",
                    "{ \"objects\": [\n { \"name\": \"A\", \"button\": { \"onClick\": [\n "
                    "\"ProbeScript.Mark@Nobody\"] } } ] }",
                    3, "no object named \"Nobody\""},
        BrokenScene{"an object without a name", "{ \"objects\": [\n { \"tag\": \"Player\" } ] }", 2,
                    "needs a \"name\""},
        BrokenScene{"a wrong value type",
                    "{ \"objects\": [\n { \"name\": \"A\",\n \"position\": [1] } ] }", 3,
                    "expected [x, y]"}));

// Loads the shipped content with no fault planted, so a mistake in any of its scenes throws and
// fails here.
TEST(SceneLibrary, TheRealScenesLoad) {
    engine::ContentCatalogue content = engine::ContentCatalogue::scan(support::contentDir());
    engine::SceneLibrary library = engine::SceneLibrary::load(support::contentDir(), content);
    // Compares the order as well as the numbers; adding or removing a scene means changing this
    // list.
    EXPECT_EQ(library.indices(), (std::vector<int>{0, 1, 2, 3, 4}));
}

} // namespace
