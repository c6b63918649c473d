// What a class registration can carry besides plain members: operations that are table
// rows, static operations that get the engine, references held in arrays, a base class's
// description, and statics and clips that go back to their launch values between runs.
#include "engine/ClipSet.hpp"
#include "engine/Registry.hpp"
#include "engine/SceneLoader.hpp"
#include "support/World.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace registration {

// A base with an operation and a field, described once for every class built on it.
class CounterBase : public engine::Component {
  public:
    int step = 1;
    int total = 0;
    void Add() { total += step; }

    // The derived class passes the name under which Add is registered, so classes sharing this
    // base can each call it something else. The field name "Step" is the same for all of them.
    static void describe(engine::ClassBuilder<CounterBase>& c, const char* operation) {
        c.operation(operation, &CounterBase::Add);
        c.field("Step", &CounterBase::step);
    }
};

class TallyScript : public CounterBase {
  public:
    static inline int Tally = 7;
    static inline std::string Mood = "calm";
    // Registered with a launch value only, so it is reset between runs but does not appear among
    // the listed statics.
    static inline int hidden = 3;
    static inline engine::AudioClip Ding;
    static inline engine::AudioClip Missing;
    // Points at the source of an object in the running scene and does not own it. It has to be
    // null again once that object is gone.
    static inline engine::AudioSource* audioSrc = nullptr;

    std::array<engine::Object*, 3> marks{};

    void Awake() override;
    void OnDestroy() override;
};

// Holds the addresses of the statics, not their values, so loading and releasing write straight
// into TallyScript. "Nope" names no clip, which leaves Missing invalid and puts a line in the log.
const engine::ClipSet sounds{&TallyScript::audioSrc,
                             {{&TallyScript::Ding, "Coins"}, {&TallyScript::Missing, "Nope"}}};

void TallyScript::Awake() {
    sounds.load(*this);
}
void TallyScript::OnDestroy() {
    sounds.release(*this);
}

struct Bump {
    const char* operation;
    int amount;
};
// The registered operations refer to these rows for as long as they exist, so the table must have
// static storage.
constexpr Bump bumps[] = {{"BumpSmall", 1}, {"BumpLarge", 50}};

constexpr std::array<const char*, 3> markNames{"MarkA", "MarkB", "MarkC"};

} // namespace registration

using registration::TallyScript;
REGISTER_COMPONENT(TallyScript) {
    c.inherit(&registration::CounterBase::describe, "Count");
    for (const registration::Bump& bump : registration::bumps) {
        // The loop variable is itself a reference, so the capture refers to the row in the table
        // and stays valid after the loop. A loop over copies would leave every operation with a
        // dangling reference.
        c.staticOperation(bump.operation, [&bump] { TallyScript::Tally += bump.amount; });
    }
    c.staticOperation("NameScene", [](engine::Engine& platform) {
        TallyScript::Mood = "scene ";
        TallyScript::Mood += std::to_string(platform.sceneIndex());
    });
    c.operation("Double", [](TallyScript& self) { self.total *= 2; });
    // Names and elements are paired by position: "MarkB" is at index 1 and fills marks[1].
    c.objects(registration::markNames, &TallyScript::marks);
    c.staticField("Tally", &TallyScript::Tally, 7);
    c.staticField("Mood", &TallyScript::Mood, "calm");
    c.launchValue(&TallyScript::hidden, 3);
    c.clips(registration::sounds);
}

namespace {

// The empty "audio" entry gives the object a source, which the clip set takes when the component
// wakes. Step is 5 here to differ from the default of 1.
const char* tallyScene = R"({ "objects": [
  { "name": "MarkA" }, { "name": "MarkB" }, { "name": "MarkC" },
  { "name": "Tally", "audio": {}, "components": [ { "class": "TallyScript", "fields": {
      "Step": 5, "MarkA": "MarkA", "MarkB": "MarkB", "MarkC": "MarkC" } } ] }
] })";

const char* emptyScene = R"({ "objects": [ { "name": "Nothing" } ] })";

// Scene 2 is the one under test and scene 3 is an empty one to leave for. Both are supplied before
// the start.
struct TallyWorld : support::World {
    explicit TallyWorld(const char* scene = tallyScene) {
        useScene(2, scene);
        useScene(3, emptyScene);
        start(2);
    }
    // The cast is unchecked: it holds only while the tally scene is loaded and TallyScript is the
    // first component of the object.
    TallyScript& tally() const { return static_cast<TallyScript&>(*get("Tally").components()[0]); }
};

TEST(TableRows, EachRowIsAnOperationWithItsOwnData) {
    TallyWorld world(emptyScene);
    ASSERT_TRUE(world.call("TallyScript", "BumpLarge")) << "a static row needs no instance";
    ASSERT_TRUE(world.call("TallyScript", "BumpSmall"));
    ASSERT_TRUE(world.call("TallyScript", "BumpLarge"));
    // Starts from the launch value 7 and comes to 108.
    EXPECT_EQ(TallyScript::Tally, 7 + 50 + 1 + 50);
}

TEST(StaticOperations, GetTheEngineThatCallsThem) {
    TallyWorld world;
    ASSERT_TRUE(world.call("TallyScript", "NameScene"));
    EXPECT_EQ(TallyScript::Mood, "scene 2");
    world.engine->requestLoad(3);
    // requestLoad only asks for the scene; the change is made while the next frame runs, so the
    // operation is called after it.
    world.frames(1);
    ASSERT_TRUE(world.call("TallyScript", "NameScene"));
    EXPECT_EQ(TallyScript::Mood, "scene 3");
}

TEST(Inheritance, TheBaseOperationAndFieldWorkOnTheDerivedClass) {
    TallyWorld world;
    ASSERT_TRUE(world.call("TallyScript", "Count"));
    ASSERT_TRUE(world.call("TallyScript", "Count"));
    ASSERT_TRUE(world.call("TallyScript", "Double"));
    EXPECT_EQ(world.tally().total, 20) << "Step 5 from the scene, counted twice, then doubled";
}

TEST(ObjectArrays, EachElementTakesTheObjectOfItsOwnName) {
    TallyWorld world;
    for (std::size_t i = 0; i < registration::markNames.size(); ++i) {
        EXPECT_EQ(world.tally().marks[i], &world.get(registration::markNames[i])) << i;
    }
}

TEST(ObjectArrays, ANameBeyondTheArrayIsRefusedWithItsLine) {
    engine::ContentCatalogue content = engine::ContentCatalogue::scan(support::contentDir());
    const std::string scene = "{ \"objects\": [ { \"name\": \"T\", \"components\": [\n"
                              "  { \"class\": \"TallyScript\", \"fields\": {\n"
                              "    \"MarkD\": \"T\" } } ] } ] }";
    try {
        engine::SceneLibrary::parse(scene, "marks.json", 2, support::contentDir() + "/scenes",
                                    content);
        FAIL() << "a fourth mark was accepted";
    } catch (const engine::SceneError& error) {
        EXPECT_EQ(error.file, "marks.json");
        EXPECT_EQ(error.line, 3);
        EXPECT_NE(std::string(error.what()).find("has no field \"MarkD\""), std::string::npos)
            << error.what();
    }
}

TEST(ClipSets, LoadEveryClipByNameAndTakeTheInstancesSource) {
    TallyWorld world;
    EXPECT_EQ(TallyScript::Ding, engine::AudioClip{"Coins"});
    EXPECT_FALSE(TallyScript::Missing.valid());
    EXPECT_TRUE(world.logged("No sound clip \"Nope\""));
    // The audio member is dereferenced first, so that the address compared is that of the source
    // and not of its holder.
    EXPECT_EQ(TallyScript::audioSrc, &*world.get("Tally").audio);
    world.engine->requestLoad(3);
    world.frames(1);
    EXPECT_EQ(TallyScript::audioSrc, nullptr) << "the source ended with its scene";
}

TEST(LaunchValues, StaticsChangedDuringARunAreBackAfterTheReset) {
    TallyWorld world;
    world.call("TallyScript", "BumpLarge");
    world.call("TallyScript", "NameScene");
    // Changed by hand, as no registered operation touches it.
    TallyScript::hidden = 40;
    ASSERT_NE(TallyScript::Tally, 7);
    ASSERT_TRUE(TallyScript::Ding.valid());
    ASSERT_NE(TallyScript::audioSrc, nullptr);

    // The world is still alive and its component has not been destroyed, so the null source seen
    // below comes from this reset and not from OnDestroy.
    engine::Registry::instance().resetAllStatics();

    EXPECT_EQ(TallyScript::Tally, 7);
    EXPECT_EQ(TallyScript::Mood, "calm");
    EXPECT_EQ(TallyScript::hidden, 3);
    EXPECT_FALSE(TallyScript::Ding.valid());
    EXPECT_EQ(TallyScript::audioSrc, nullptr);
}

TEST(LaunchValues, OnlyDumpedStaticsAreListed) {
    const engine::ClassInfo* info = engine::Registry::instance().find("TallyScript");
    ASSERT_NE(info, nullptr);
    // Statics are listed in the order of registration, with the class name in front.
    ASSERT_EQ(info->statics.size(), 2u) << "launch values alone are not in the dump";
    EXPECT_EQ(info->statics[0].name, "TallyScript.Tally");
    EXPECT_EQ(info->statics[1].name, "TallyScript.Mood");
}

} // namespace
