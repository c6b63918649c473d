// Includes with parameters: one fragment stands for many objects, and every slip in the
// values (a misspelt placeholder, a value nothing uses) is refused with its file and line.
#include "Probe.hpp"
#include "engine/SceneLoader.hpp"
#include "support/TempPath.hpp"
#include "support/World.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// A scenes folder of its own, holding the fragments a test writes.
class IncludeParametersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Names are relative to folder_, the folder that parse searches for includes, so an include
    // entry can name its file bare. The stream is closed before the function returns, so a parse
    // that follows reads the full text.
    std::string write(const std::string& name, const std::string& text) const {
        std::ofstream(folder_ + "/" + name) << text;
        return folder_ + "/" + name;
    }

    // "scene.json" is only the name that errors show for this text; no such file is written.
    // Fragments do lie on disk, which is why their faults carry the folder and those of the scene
    // do not.
    engine::SceneDescription parse(const std::string& text) const {
        return engine::SceneLibrary::parse(text, "scene.json", 1, folder_, content_);
    }

    std::string folder_ = support::tempPath("include-parameters");
    // Scanned from the content folder and not from folder_, so a sprite named in a test is checked
    // against the content's art.
    engine::ContentCatalogue content_ = engine::ContentCatalogue::scan(support::contentDir());
};

// Placeholders stand here in names, texts, a position, a draw order and a binding. "${X}" and
// "${Order}" fill their whole string; the others are part of a longer one.
const char* const card = R"({ "objects": [
  { "name": "Card${Level}", "position": ["${X}", 0.95], "order": "${Order}",
    "text": { "value": "x ${Target}", "size": 0.45 },
    "button": { "onClick": ["ProbeScript.${Operation}"] },
    "children": [ { "name": "Card${Level}Caption", "text": "LEVEL ${Level} of ${World}" } ] }
] })";

// The same fragment is included twice, so each copy must be filled from its own values. Target is
// a number in one and a string in the other, since a longer text accepts both.
TEST_F(IncludeParametersTest, FillNamesTextsNumbersAndBindingsOfEachCopy) {
    write("card.json", card);
    engine::SceneDescription scene = parse(R"({ "objects": [
      { "include": "card.json", "with": { "Level": 1, "X": -5.2, "Order": 42, "Target": 7,
                                          "Operation": "Mark", "World": "Lab" } },
      { "include": "card.json", "with": { "Level": 2, "X": 0, "Order": 43, "Target": "ten",
                                          "Operation": "Hide", "World": "Cave" } }
    ] })");

    ASSERT_EQ(scene.objects.size(), 2u);
    const engine::ObjectDescription& first = scene.objects[0];
    EXPECT_EQ(first.name, "Card1");
    // A string that is nothing but a placeholder becomes the value with its own type: "${X}" turns
    // into the number -5.2 and "${Order}" into 42, as position and order need. Inside a longer
    // string the value is written out, so "x ${Target}" gives "x 7".
    EXPECT_EQ(first.position.value().x, -5.2);
    EXPECT_EQ(first.drawOrder.value(), 42);
    EXPECT_EQ(first.text.value().value, "x 7");
    ASSERT_EQ(first.button.value().onClick.size(), 1u);
    EXPECT_EQ(first.button.value().onClick[0].operation, "Mark");
    // The values reach nested objects too: with Level 1, "Card${Level}Caption" becomes
    // "Card1Caption".
    ASSERT_EQ(first.children.size(), 1u);
    EXPECT_EQ(first.children[0].name, "Card1Caption");
    EXPECT_EQ(first.children[0].text.value().value, "LEVEL 1 of Lab");

    // Nothing of the first copy may remain in the second, neither in its own members nor in those
    // of its child.
    const engine::ObjectDescription& second = scene.objects[1];
    EXPECT_EQ(second.name, "Card2");
    EXPECT_EQ(second.text.value().value, "x ten");
    EXPECT_EQ(second.button.value().onClick[0].operation, "Hide");
    EXPECT_EQ(second.children[0].text.value().value, "LEVEL 2 of Cave");
}

TEST_F(IncludeParametersTest, ReachAnIncludeAmongChildrenAndPassOnOnlyWhatIsGiven) {
    write("card.json", card);
    // The row passes its own values on under other names; the card sees only those.
    write("row.json", R"({ "objects": [
      { "include": "card.json", "with": { "Level": "${Row}1", "X": "${Left}", "Order": 40,
                                          "Target": 5, "Operation": "Show", "World": "${Row}" } },
      { "name": "${Row}Stat", "position": "${Stat}" } ] })");
    // Values pass through two levels. Row is "Snow", so the row hands the card "${Row}1" as Level,
    // which makes "Snow1", and the card names itself "CardSnow1". Stat is an array and fills the
    // whole of "${Stat}", so it arrives as a position.
    engine::SceneDescription scene = parse(R"({ "objects": [
      { "name": "Panel", "children": [
        { "name": "Title" },
        { "include": "row.json", "with": { "Row": "Snow", "Left": 1.5, "Stat": [2, -3.2] } },
        { "name": "Back" } ] } ] })");

    ASSERT_EQ(scene.objects.size(), 1u);
    const auto& children = scene.objects[0].children;
    // The include entry is replaced on the spot by the two objects of the row, so Title,
    // CardSnow1, SnowStat and Back make four and keep their order.
    ASSERT_EQ(children.size(), 4u);
    EXPECT_EQ(children[0].name, "Title");
    EXPECT_EQ(children[1].name, "CardSnow1");
    EXPECT_EQ(children[1].position.value().x, 1.5);
    EXPECT_EQ(children[1].children[0].text.value().value, "LEVEL Snow1 of Snow");
    EXPECT_EQ(children[2].name, "SnowStat");
    EXPECT_EQ(children[2].position.value().y, -3.2);
    EXPECT_EQ(children[3].name, "Back");
}

// A scene and a fragment with one fault between them, and where that fault must be reported.
struct BrokenInclude {
    const char* what;
    const char* scene;
    const char* fragment; // written to part.json
    // A bare name; the test puts folder_ before it unless it is "scene.json".
    const char* file;     // where the fault is reported
    // Counted from 1 within that file. The texts hold their line breaks as \n, so moving one
    // changes the number expected here.
    int line;
    const char* message;
};

// Takes the parameter through WithParamInterface because the fixture already derives from
// testing::Test; TestWithParam would bring in that base a second time.
class BrokenIncludeTest : public IncludeParametersTest,
                          public ::testing::WithParamInterface<BrokenInclude> {};

TEST_P(BrokenIncludeTest, IsRefusedWithTheFileAndLine) {
    const BrokenInclude& c = GetParam();
    write("part.json", c.fragment);
    // Written for every case, though only the nested include uses it. It needs World, which the
    // part that includes it has but does not pass on.
    write("inner.json", "{ \"objects\": [\n { \"name\": \"In${World}\" } ] }");
    try {
        parse(c.scene);
        // Reached only if parse accepts the scene. FAIL records the failure and returns from the
        // test, so the handler below does not run.
        FAIL() << c.what << " was accepted";
    } catch (const engine::SceneError& error) {
        std::string file = c.file;
        EXPECT_EQ(error.file, file == "scene.json" ? file : folder_ + "/" + file)
            << c.what << ": " << error.what();
        EXPECT_EQ(error.line, c.line) << c.what << ": " << error.what();
        // Looks for a part of the message, so a case can leave out paths that differ between
        // machines.
        EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
            << c.what << ": " << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenIncludeTest,
    ::testing::Values(
        BrokenInclude{"a misspelt placeholder",
                      "{ \"objects\": [\n { \"include\": \"part.json\",\n \"with\": { \"Level\": "
                      "1 } } ] }",
                      "{ \"objects\": [\n { \"name\": \"Card\",\n \"text\": \"${Levle}\" } ] }",
                      "part.json", 3,
                      "placeholder ${Levle} has no value (the include at scene.json:3 "
                      "gives Level)"},
        BrokenInclude{"a placeholder in a file included without values",
                      "{ \"objects\": [\n { \"include\": \"part.json\" } ] }",
                      "{ \"objects\": [\n { \"name\": \"Card\",\n \"text\": \"LEVEL ${Level}\" } "
                      "] }",
                      "part.json", 3, "placeholder ${Level} has no value"},
        BrokenInclude{"a placeholder in the scene file itself",
                      "{ \"objects\": [\n { \"name\": \"Card${Level}\" } ] }", "{}", "scene.json",
                      2, "placeholders take their values from the \"with\" of an include"},
        BrokenInclude{"a value nothing uses",
                      "{ \"objects\": [\n { \"include\": \"part.json\", \"with\": {\n \"Level\": "
                      "1,\n \"Colour\": [1, 0, 0] } } ] }",
                      "{ \"objects\": [\n { \"name\": \"Card${Level}\" } ] }", "scene.json", 4,
                      "parameter \"Colour\" is not used by "},
        BrokenInclude{"a value that does not reach a nested include",
                      "{ \"objects\": [\n { \"include\": \"part.json\", \"with\": { \"World\": "
                      "\"Lab\" } } ] }",
                      "{ \"objects\": [\n { \"name\": \"${World}\" },\n { \"include\": "
                      "\"inner.json\" } ] }",
                      "inner.json", 2, "placeholder ${World} has no value"},
        BrokenInclude{"an array inside a longer string",
                      "{ \"objects\": [\n { \"include\": \"part.json\", \"with\": { \"At\": [1, "
                      "2] } } ] }",
                      "{ \"objects\": [\n { \"name\": \"Card\",\n \"text\": \"at ${At}\" } ] }",
                      "part.json", 3, "${At} is an array: only a string or a number"},
        BrokenInclude{"a placeholder left open",
                      "{ \"objects\": [\n { \"include\": \"part.json\", \"with\": { \"Level\": "
                      "1 } } ] }",
                      "{ \"objects\": [\n { \"name\": \"Card${Level\" } ] }", "part.json", 2,
                      "that no \"}\" closes"},
        BrokenInclude{"a placeholder that is not a name",
                      "{ \"objects\": [\n { \"include\": \"part.json\", \"with\": { \"Level\": "
                      "1 } } ] }",
                      "{ \"objects\": [\n { \"name\": \"Card${Level}\",\n \"tag\": \"${1st}\" } "
                      "] }",
                      "part.json", 3, "\"${1st}\" is not a placeholder"},
        BrokenInclude{"values that are not an object",
                      "{ \"objects\": [\n { \"include\": \"part.json\",\n \"with\": [\"Lab\"] "
                      "} ] }",
                      "{ \"objects\": [] }", "scene.json", 3,
                      "\"with\" is an object of parameters"},
        BrokenInclude{"a value of the wrong kind for its member",
                      "{ \"objects\": [\n { \"include\": \"part.json\", \"with\": { \"At\": "
                      "\"left\" } } ] }",
                      "{ \"objects\": [\n { \"name\": \"Card\",\n \"position\": \"${At}\" } ] }",
                      "part.json", 3, "expected [x, y]"},
        BrokenInclude{"a value checked like a written one, named with its include",
                      "{ \"objects\": [\n { \"include\": \"part.json\",\n \"with\": { \"Art\": "
                      "\"no_such_art\" } } ] }",
                      "{ \"objects\": [\n { \"name\": \"Card\",\n \"sprite\": \"${Art}\" } ] }",
                      "part.json", 3, "no_such_art.svg) (included with values at scene.json:3)"},
        BrokenInclude{"two members that become one",
                      "{ \"objects\": [\n { \"include\": \"part.json\", \"with\": { \"A\": "
                      "\"value\", \"B\": \"value\" } } ] }",
                      "{ \"objects\": [\n { \"name\": \"Card\", \"text\": {\n \"${A}\": \"a\",\n "
                      "\"${B}\": \"b\" } } ] }",
                      "part.json", 3, "member \"value\" appears twice"},
        BrokenInclude{"an include entry with another member",
                      "{ \"objects\": [\n { \"include\": \"part.json\", \"width\": { } } ] }",
                      "{ \"objects\": [] }", "scene.json", 2, "an include entry holds only"}));

} // namespace
