#pragma once
// The real game started in one of its levels or duels through the menu's own controls,
// and what a player sees of it: the enemies, crystals and the rider, by their boxes.
#include "support/World.hpp"

#include <string>
#include <vector>

namespace playcourse {

struct Course {
    std::string name;                // "Lab1" ... "Cave3", "Survival", "FightLab" ...
    std::vector<std::string> clicks; // from the main menu to the play scene
    std::string target;              // "walker", "flyer", "crystal", "" (none)
};

// Every level, survival, and the four arenas.
const std::vector<Course>& courses();
const Course& course(const std::string& name);

// Every level open and every world bought; then the menu, its random draws seeded with
// `seed`, and the course's clicks.
void startCourse(support::World& world, const Course& course, int seed = 1);

// The view: 10 units high, 16:9.
constexpr double viewHalfWidth = 8.9;
constexpr double viewHalfHeight = 5.0;
bool inView(const engine::Box& box);

enum class Kind { Spiked, Walker, Flyer, Crystal };
struct Thing {
    engine::Object* object;
    Kind kind;
};

// The enemies (by their component class) and crystals of the scene, shown or not.
std::vector<Thing> things(const support::World& world);
bool shown(const Thing& thing);
const char* kindName(Kind kind);

// The boxes a contact with the rider is taken from.
std::vector<engine::Box> riderBoxes(const support::World& world);

} // namespace playcourse
