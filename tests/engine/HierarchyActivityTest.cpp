// Whether an object is active in its hierarchy is kept between questions and found again
// after any change of an active flag or a parent: a kept answer that missed a change
// would leave a panel drawn after it closed, or a script running under a hidden parent.
#include "engine/DrawList.hpp"
#include "support/World.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::DrawList;
using engine::Object;

// Title has two ancestors that can close above it, and Frame, the one in between, draws a sprite
// of its own. Gem starts outside Panel, so its spike_ice stays listed while Panel is closed and
// shows that only the closed branch went. Shelf starts closed and draws nothing itself, which
// makes it a parent that can hide whatever is moved under it.
constexpr const char* panels = R"({ "objects": [
  { "name": "Panel", "children": [
      { "name": "Frame", "sprite": "crystal_gem", "children": [
          { "name": "Title", "text": "Paused", "position": [0, 1] } ] } ] },
  { "name": "Shelf", "active": false },
  { "name": "Gem", "sprite": "spike_ice", "position": [2, 0] }
] })";

// The sprites and texts a frame lists, in order.
std::vector<std::string> listed(const support::World& world) {
    DrawList list;
    // The list is new for each call, so the names come from this walk of the scene alone and
    // nothing is carried over from an earlier call.
    engine::drawScene(world.engine->scene(), list);
    std::vector<std::string> names;
    for (const auto& command : list.commands()) {
        names.push_back(command.name);
    }
    return names;
}

// One step of a running story: each change acts on the scene as the steps before it left it, so
// the expected names depend on the order of the table.
struct Change {
    const char* what;
    std::function<void(support::World&)> make;
    std::vector<std::string> listedAfter;
    bool titleActive;
};

TEST(HierarchyActivity, EveryChangeOfAFlagOrAParentIsSeenByTheNextFrame) {
    const std::vector<Change> changes = {
        {"the grandparent closes",
         [](auto& w) { w.get("Panel").setActive(false); },
         {"spike_ice"},
         false},
        {"the grandparent opens again",
         [](auto& w) { w.get("Panel").setActive(true); },
         {"crystal_gem", "Paused", "spike_ice"},
         true},
        {"the parent closes",
         [](auto& w) { w.get("Frame").setActive(false); },
         {"spike_ice"},
         false},
        {"a closed parent is closed again",
         [](auto& w) { w.get("Frame").setActive(false); },
         {"spike_ice"},
         false},
        {"the parent opens again",
         [](auto& w) { w.get("Frame").setActive(true); },
         {"crystal_gem", "Paused", "spike_ice"},
         true},
        {"the title moves under a closed shelf",
         [](auto& w) { w.get("Title").setParent(&w.get("Shelf")); },
         {"crystal_gem", "spike_ice"},
         false},
        {"the shelf opens",
         [](auto& w) { w.get("Shelf").setActive(true); },
         {"crystal_gem", "Paused", "spike_ice"},
         true},
        {"the gem moves under the closed shelf",
         [](auto& w) {
             // Shelf was opened by the step before and still holds Title. Closing it takes Paused
             // off the list, and moving Gem there takes spike_ice off too, so crystal_gem alone is
             // left.
             w.get("Shelf").setActive(false);
             w.get("Gem").setParent(&w.get("Shelf"));
         },
         {"crystal_gem"},
         false},
        {"the title and the gem leave it for the top",
         [](auto& w) {
             // Neither object's own flag was touched while it sat under Shelf, so leaving the
             // closed parent is enough to make both active again. Shelf itself stays closed.
             w.get("Title").setParent(nullptr);
             w.get("Gem").setParent(nullptr);
         },
         {"crystal_gem", "Paused", "spike_ice"},
         true},
        {"the title closes itself",
         [](auto& w) { w.get("Title").setActive(false); },
         {"crystal_gem", "spike_ice"},
         false},
    };
    support::World world;
    world.useScene(0, panels);
    world.start(0);
    // The table's first step counts on this starting state, so the test ends here if the scene
    // does not list it.
    ASSERT_EQ(listed(world), (std::vector<std::string>{"crystal_gem", "Paused", "spike_ice"}));
    for (const Change& change : changes) {
        // Asked before the change, so that an answer is kept, and once more after it.
        (void)world.get("Title").activeInHierarchy();
        (void)listed(world);
        change.make(world);
        EXPECT_EQ(world.get("Title").activeInHierarchy(), change.titleActive) << change.what;
        EXPECT_EQ(listed(world), change.listedAfter) << change.what;
        // The checks above ask straight after the change, with no frame run in between. This one
        // runs a frame and asks again, to catch an answer that goes wrong only once the engine has
        // moved on.
        world.frames(1);
        EXPECT_EQ(listed(world), change.listedAfter) << change.what << ", a frame later";
    }
}

// Both worlds hold the same scene with the same names, and the changes alternate between them. A
// kept answer that is refreshed, or left stale, because of the other scene's change would show
// here.
TEST(HierarchyActivity, AChangeInAnotherSceneLeavesTheAnswersRight) {
    support::World first;
    first.useScene(0, panels);
    first.start(0);
    support::World second;
    second.useScene(0, panels);
    second.start(0);
    EXPECT_TRUE(first.get("Title").activeInHierarchy());
    second.get("Panel").setActive(false);
    EXPECT_TRUE(first.get("Title").activeInHierarchy());
    EXPECT_FALSE(second.get("Title").activeInHierarchy());
    // Each Title is now hidden by a different ancestor: Frame in the first world, Panel in the
    // second. Opening the second Panel below must therefore bring back the second Title only.
    first.get("Frame").setActive(false);
    EXPECT_FALSE(first.get("Title").activeInHierarchy());
    EXPECT_FALSE(second.get("Title").activeInHierarchy());
    second.get("Panel").setActive(true);
    EXPECT_TRUE(second.get("Title").activeInHierarchy());
    EXPECT_FALSE(first.get("Title").activeInHierarchy());
}

} // namespace
