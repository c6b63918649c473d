#pragma once
// A player that sees the view and presses only the on-screen buttons, 60 frames a second,
// with one of a few simple ways of playing.
#include "PlayCourse.hpp"

#include <string>

namespace playcourse {

enum class Strategy {
    StandStill,  // presses nothing
    FireOnSight, // fires whenever an enemy is in view
    JumpAndFire, // fires at what is close, jumps what would hit, jumps into crystals
    TapFire,     // a duel: fire on a rhythm, nothing else
    Fight,       // a duel: fire, jump the opponent's fire, shield and power when ready
    Novice,      // as JumpAndFire (Fight in a duel), but late, imprecise, with lapses
    Masher,      // presses a random button now and then, whatever is on the screen
};
const char* strategyName(Strategy strategy);

struct Outcome {
    int scene = 2;            // 3 won, 4 lost, 2 still playing at the time limit
    double seconds = 0;       // until the result scene
    bool unseenDeath = false; // lost with no shown enemy at the rider
    std::string death;        // what was at the rider, for messages
    std::string route;        // the presses that took, "frame:Button ...", frames from the start
    // A duel's count: hits taken, and the player's hits before and after the first that the
    // ultimate landed (a push eight times a shot's), with when that one landed.
    int hitsTaken = 0;
    double pushTaken = 0; // how far those hits moved the rival's marker
    int hitsLanded = 0;
    int hitsAfterUltimate = 0;
    double ultimateSeconds = -1;
};

// `seed` feeds the game's random draws (looks, the opponent's costumes, the panels).
Outcome play(const Course& course, Strategy strategy, double timeLimitSeconds, int seed = 1);

// How much of the time something that counts for the level is in view, and the longest
// wait for one, on the course as it runs when nothing is hit (the rider shielded).
struct Presence {
    double share = 0;
    double longestWait = 0;
    std::string arrivals; // what comes into view, when (in half seconds), in order
};
Presence presence(const Course& course, double seconds);

} // namespace playcourse
