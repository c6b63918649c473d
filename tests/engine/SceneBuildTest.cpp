// A scene is built from its checked description: every part the file gives reaches the
// object, and object references bind by the name given or, for a class that declares
// it, by the field's own name.
#include "engine/Component.hpp"
#include "engine/Registry.hpp"
#include "support/World.hpp"

#include <gtest/gtest.h>

namespace {

// Binds the object-reference fields a scene leaves out to the objects of their names.
class LinkedProbe : public engine::Component {
  public:
    // Starts as null, so a pointer found here after the scene starts can only have come from the
    // binding.
    engine::Object* Target = nullptr;
    engine::Object* Spare = nullptr;
    int Count = 0;
};

// Leaves them null.
class LooseProbe : public engine::Component {
  public:
    engine::Object* Target = nullptr;
};

} // namespace

// The same-name rule covers both object fields: a scene that leaves out Target has it looked up as
// "Target", and likewise for Spare. Count is a plain value, so leaving it out names no object.
REGISTER_COMPONENT(LinkedProbe) {
    c.objectFieldsDefaultToSameName();
    c.object("Target", &LinkedProbe::Target);
    c.object("Spare", &LinkedProbe::Spare);
    c.field("Count", &LinkedProbe::Count);
}

// Shares the field name "Target" with LinkedProbe but doesn't ask for the same-name rule, so a
// difference between the two in these tests comes from that one call.
REGISTER_COMPONENT(LooseProbe) {
    c.object("Target", &LooseProbe::Target);
}

namespace {

// The index has to be the same in useScene and start, or the world would start a scene other than
// the one given here.
constexpr int scene = 2;

// One scene covers the long form of each part on Card, the short forms on Area and the defaults on
// Bare.
TEST(SceneBuild, EveryPartTheFileGivesReachesTheObject) {
    support::World world;
    // The order of the objects matters. Card refers to Area, which comes later in the file, and to
    // Target, which is its own child, so references must be resolved against the whole scene and
    // not just the objects built so far. Card is also inactive, which must not keep its parts or
    // its bindings from being set.
    world.useScene(scene, R"({ "objects": [
      { "name": "Card", "tag": "Shop", "active": false, "position": [1, 2], "scale": [3, 4],
        "size": [5, 6], "sprite": "ad_art_cave", "color": [0.1, 0.2, 0.3], "order": 7,
        "text": { "value": "Hi", "size": 0.8, "align": "right", "color": [1, 0, 0, 0.5] },
        "button": { "interactable": false, "onClick": ["ProbeScript.Mark@Area"] },
        "trigger": { "offset": [0.5, 0] },
        "audio": { "clip": "Coins", "loop": true, "volume": 0.25 },
        "components": [{ "class": "LinkedProbe", "fields": { "Count": 3, "Spare": "Area" } }],
        "children": [{ "name": "Target", "trigger": true, "size": [2, 2] }] },
      { "name": "Area", "text": "Plain", "trigger": { "size": [9, 8] },
        "animator": { "play": "Lift", "states": { "Lift": { "length": 1,
                      "position": [[0, [4, 5]], [1, [6, 7]]] } } } },
      { "name": "Bare", "trigger": false }
    ] })");
    world.start(scene);

    engine::Object& card = world.get("Card");
    EXPECT_EQ(card.tag, "Shop");
    EXPECT_FALSE(card.activeSelf());
    EXPECT_EQ(card.position.x, 1);
    EXPECT_EQ(card.position.y, 2);
    EXPECT_EQ(card.scale.x, 3);
    EXPECT_EQ(card.scale.y, 4);
    EXPECT_EQ(card.sprite, "ad_art_cave");
    // 0.3 has no exact binary form, so this exact comparison holds only while the colour is kept
    // as a double; a float on the way would fail it.
    EXPECT_EQ(card.color.b, 0.3);
    // The file gives three colour numbers, and the missing fourth, the alpha, becomes 1. The
    // text's colour gives all four and keeps its 0.5.
    EXPECT_EQ(card.color.a, 1);
    EXPECT_EQ(card.drawOrder, 7);
    ASSERT_TRUE(card.text);
    EXPECT_EQ(card.text->value, "Hi");
    EXPECT_EQ(card.text->size, 0.8);
    EXPECT_EQ(card.text->align, engine::TextAlign::Right);
    EXPECT_EQ(card.text->color.a, 0.5);
    ASSERT_TRUE(card.button);
    EXPECT_FALSE(card.button->interactable);
    // Stops the test on a wrong count, since reading onClick[0] of an empty list is undefined.
    ASSERT_EQ(card.button->onClick.size(), 1u);
    EXPECT_EQ(card.button->onClick[0].targetObject, "Area");
    // The trigger gives only an offset, so its size must be the object's [5, 6].
    ASSERT_TRUE(card.trigger) << "a trigger without a size takes the object's size";
    EXPECT_EQ(card.trigger->size.x, 5);
    EXPECT_EQ(card.trigger->size.y, 6);
    EXPECT_EQ(card.trigger->offset.x, 0.5);
    ASSERT_TRUE(card.audio);
    EXPECT_EQ(card.audio->clip.name, "Coins");
    EXPECT_TRUE(card.audio->loop);
    EXPECT_EQ(card.audio->volume, 0.25);

    auto* probe = card.getComponent<LinkedProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->Count, 3);
    // No object is called "Spare" in this scene, so falling back to the field's name would find
    // nothing.
    EXPECT_EQ(probe->Spare, world.find("Area")) << "a name the file gives wins";
    EXPECT_EQ(probe->Target, world.find("Target")) << "a field left out binds by its name";
    EXPECT_EQ(world.get("Target").parent(), &card);
    // "trigger": true gives no numbers at all, so the size is the child's own [2, 2].
    ASSERT_TRUE(world.get("Target").trigger);
    EXPECT_EQ(world.get("Target").trigger->size.x, 2);

    engine::Object& area = world.get("Area");
    // A bare string is the short form of a text and leaves the alignment at its default, the
    // centre.
    EXPECT_EQ(area.textValue(), "Plain");
    EXPECT_EQ(area.text->align, engine::TextAlign::Center);
    ASSERT_TRUE(area.trigger);
    EXPECT_EQ(area.trigger->size.x, 9);
    EXPECT_EQ(area.trigger->size.y, 8);
    ASSERT_TRUE(area.animator);
    EXPECT_EQ(area.animator->currentState(), "Lift");
    // Area has no position of its own. Its state has the key [4, 5] at time 0 and [6, 7] at time
    // 1, so x is 4 before any time has passed.
    EXPECT_EQ(area.position.x, 4) << "the first state is applied as the scene loads";

    engine::Object& bare = world.get("Bare");
    // "trigger": false means the same as leaving the trigger out. The lines below fix what an
    // object with nothing but a name gets: no parts, active, and a width of 1.
    EXPECT_FALSE(bare.trigger);
    EXPECT_FALSE(bare.text);
    EXPECT_FALSE(bare.button);
    EXPECT_FALSE(bare.animator);
    EXPECT_FALSE(bare.audio);
    EXPECT_TRUE(bare.activeSelf());
    EXPECT_EQ(bare.size.x, 1);
}

// An object named "Target" does exist here, so the null is due to the class and not to a lack of
// something to bind.
TEST(SceneBuild, AFieldLeftOutStaysNullForAClassThatDoesNotBindBySameName) {
    support::World world;
    world.useScene(scene, R"({ "objects": [
      { "name": "Holder", "components": ["LooseProbe"] },
      { "name": "Target" }
    ] })");
    world.start(scene);
    auto* probe = world.get("Holder").getComponent<LooseProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->Target, nullptr);
}

// "Target" exists, so of the two fields left out only Spare fails.
TEST(SceneBuild, AFieldLeftOutWithNoObjectOfItsNameIsRefusedAtItsComponent) {
    engine::ContentCatalogue content = engine::ContentCatalogue::scan(support::contentDir());
    try {
        engine::SceneLibrary::parse("{ \"objects\": [\n { \"name\": \"Target\" },\n"
                                    " { \"name\": \"Holder\", \"components\": [\n"
                                    "   { \"class\": \"LinkedProbe\" } ] } ] }",
                                    "linked.json", scene, support::contentDir() + "/scenes",
                                    content);
        FAIL() << "a scene without an object \"Spare\" was accepted";
    } catch (const engine::SceneError& error) {
        EXPECT_EQ(error.file, "linked.json");
        EXPECT_EQ(error.line, 4);
        EXPECT_NE(std::string(error.what()).find("no object named \"Spare\""), std::string::npos)
            << error.what();
        EXPECT_NE(std::string(error.what()).find("\"fields\""), std::string::npos)
            << "the message says how to mend it: " << error.what();
    }
}

} // namespace
