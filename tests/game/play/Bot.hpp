#pragma once
// A player that sees the view and presses only the on-screen buttons, 60 frames a second,
// with one of a few simple ways of playing.
#include "PlayCourse.hpp"

#include <string>

namespace playcourse {

enum class Strategy {
    StandStill,   // presses nothing
    FireOnSight,  // fires whenever an enemy is in view
    JumpAndFire,  // fires at what is close, jumps what would hit, jumps into crystals
    TapFire,      // a duel: fire on a rhythm, nothing else
    Fight,        // a duel: fire, jump the opponent's fire, shield and power when ready
};
const char* strategyName(Strategy strategy);

struct Outcome {
    int scene = 2;        // 3 won, 4 lost, 2 still playing at the time limit
    double seconds = 0;   // until the result scene
    bool unseenDeath = false; // lost with no shown enemy at the rider
    std::string death;    // what was at the rider, for messages
    double targetShare = 0;  // of the time, with something counting on screen
    double longestWait = 0;  // seconds with nothing counting on screen
    std::string firstArrivals; // what came into view first, in order, for comparisons
};

Outcome play(const Course& course, Strategy strategy, double timeLimitSeconds);

// How much of the time something that counts for the level is in view, and the longest
// wait for one, on the course as it runs when nothing is hit (the rider shielded).
struct Presence {
    double share = 0;
    double longestWait = 0;
};
Presence presence(const Course& course, double seconds);

} // namespace playcourse
