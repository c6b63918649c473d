/*
 * Takes a test world from a fresh start through the menu into the play scene, then reports what is
 * visible there. A test looks up an entry of the fixed table by name and hands it to startCourse,
 * which fills the store, starts the menu, seeds the random draws and clicks through. After that,
 * the scene can be queried frame by frame: things classifies objects by component, shown filters
 * them by activity and view, and riderBoxes gives the rider's two boxes.
 */
#include "PlayCourse.hpp"

#include "game/enemies/CrystalCoinsScript.hpp"
#include "game/enemies/Enemy1Script.hpp"
#include "game/enemies/Enemy2Script.hpp"
#include "game/enemies/Enemy3Script.hpp"
#include "game/shop/CoinsScript.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace playcourse {

const std::vector<Course>& courses() {
    static const std::vector<Course> all = {
        {"Lab1", {"PlayButton", "LabWorldButton", "LabLevel1"}, "walker"},
        {"Lab2", {"PlayButton", "LabWorldButton", "Lab2"}, "walker"},
        {"Lab3", {"PlayButton", "LabWorldButton", "Lab3"}, "crystal"},
        {"Snow1", {"PlayButton", "IceCaveWorldButton", "IceCaveLevel1"}, "walker"},
        {"Snow2", {"PlayButton", "IceCaveWorldButton", "IceCave2"}, "crystal"},
        {"Snow3", {"PlayButton", "IceCaveWorldButton", "IceCave3"}, "flyer"},
        {"Cave1", {"PlayButton", "CaveWorldButton", "CaveLevel1"}, "walker"},
        {"Cave2", {"PlayButton", "CaveWorldButton", "Cave2"}, "crystal"},
        {"Cave3", {"PlayButton", "CaveWorldButton", "Cave3"}, "flyer"},
        {"Survival", {"PlayButton", "SurvivalButton"}, ""},
        {"FightLab", {"PlayButton", "FightLabButton"}, ""},
        {"FightSnow", {"PlayButton", "FightSnowButton"}, ""},
        {"FightCave", {"PlayButton", "FightCaveButton"}, ""},
        {"FightTrain", {"PlayButton", "FightTrainButton"}, ""},
    };
    return all;
}

// The reference points into the static table, so it stays valid for later calls. An unknown name
// throws instead of returning a default.
const Course& course(const std::string& name) {
    for (const Course& each : courses()) {
        if (each.name == name) {
            return each;
        }
    }
    throw std::invalid_argument("no course " + name);
}

// A failed ASSERT returns from this function alone; the calling test carries on with the world as
// it stands.
void startCourse(support::World& world, const Course& course, int seed) {
    // The counts go in before the menu starts. Nine is enough for the next level: in the win tests
    // a ninth win on Lab1 opens level 2.
    for (const char* key :
         {"LabEasy", "LabMedium", "IceEasy", "IceMedium", "CaveEasy", "CaveMedium"}) {
        world.store->setInt(key, 9);
    }
    for (const char* key : {"SNB", "CVB", "SVB"}) {
        world.store->setInt(key, 1);
    }
    world.start(1);
    world.engine->random().seed(static_cast<std::uint64_t>(seed));
    world.frames(2);
    for (const std::string& name : course.clicks) {
        ASSERT_TRUE(world.click(name)) << course.name << ": " << name << " took no click";
    }
    world.frames(1);
    ASSERT_EQ(world.sceneIndex(), 2) << course.name;
}

bool inView(const engine::Box& box) {
    // The view is centred on the origin, 17.8 by 10 units, and a box partly inside it counts.
    return box.overlaps(engine::Box{{0, 0}, {2 * viewHalfWidth, 2 * viewHalfHeight}});
}

// The chain gives an object at most one entry, under the first component that matches. The
// pointers don't own their objects, so call this again after a frame or scene change.
std::vector<Thing> things(const support::World& world) {
    std::vector<Thing> found;
    for (const auto& object : world.engine->scene().objects()) {
        if (object->getComponent<game::Enemy1Script>() != nullptr) {
            found.push_back({object.get(), Kind::Spiked});
        } else if (object->getComponent<game::Enemy3Script>() != nullptr) {
            found.push_back({object.get(), Kind::Walker});
        } else if (object->getComponent<game::Enemy2Script>() != nullptr) {
            found.push_back({object.get(), Kind::Flyer});
        } else if (object->getComponent<game::CrystalCoinsScript>() != nullptr) {
            found.push_back({object.get(), Kind::Crystal});
        }
    }
    return found;
}

bool shown(const Thing& thing) {
    return thing.object->activeInHierarchy() && inView(thing.object->worldBox());
}

const char* kindName(Kind kind) {
    switch (kind) {
    case Kind::Spiked:
        return "spiked ball";
    case Kind::Walker:
        return "walker";
    case Kind::Flyer:
        return "flyer";
    case Kind::Crystal:
        return "crystal";
    }
    return "";
}

std::vector<engine::Box> riderBoxes(const support::World& world) {
    return {world.get("Player").worldBox(), world.get("Head").worldBox()};
}

} // namespace playcourse
