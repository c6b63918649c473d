/*
 * Maps a costume code to the sprites, sounds and jumps the rider uses for it. The tables store
 * pointers to PlayerScript's sprite members rather than sprite names, so a reader applies them to
 * its own rider and gets whatever that rider's fields hold at that moment. Sounds are plain
 * addresses of static clips.
 */
#include "game/player/CostumeLook.hpp"

#include "game/player/PlayerScript.hpp"

namespace game {

namespace {

using P = PlayerScript;

// The values are matched to CostumeLook's fields by position, and four neighbouring ones share a
// type, so swapping two still compiles but shows the wrong sprite. "Snow2" has two shot sounds and
// one jump that repeats its sound; "Cave1" has three jumps, of which only the last does.
const std::vector<CostumeLook> looks = {
    {"Player1",
     &P::Player1,
     &P::Player1a,
     &P::Player1a,
     &P::Player1b,
     {&P::Lazer, nullptr},
     {{&P::Player1a, "PlayerAnimation"}}},
    {"FireP",
     &P::FireP,
     &P::FirePa,
     &P::FirePa,
     &P::FirePb,
     {&P::Wind, nullptr},
     {{&P::FirePa, "PlayerAnimation2"}}},
    {"Rock",
     &P::Rock,
     &P::Rocka,
     &P::Rocka,
     &P::Rocka,
     {&P::RockSound, nullptr},
     {{&P::Rocka, "PlayerAnimation"}, {&P::Rocka, "PlayerAnimation3"}}},
    {"Hood",
     &P::Hood,
     &P::Hood,
     &P::Hood,
     &P::Hood,
     {&P::Explosion, nullptr},
     {{&P::Hooda, "PlayerAnimation"}}},
    {"Lab1",
     &P::Lab1,
     &P::Lab1a,
     &P::Lab1a,
     &P::Lab1b,
     {&P::Zap, nullptr},
     {{&P::Lab1a, "PlayerAnimation"}, {&P::Lab1, "PlayerAnimation2"}}},
    {"Lab2",
     &P::Lab2,
     &P::Lab2a,
     &P::Lab2a,
     &P::Lab2b,
     {&P::Zap, nullptr},
     {{&P::Lab2a, "PlayerAnimation"}, {&P::Lab2, "PlayerAnimation2"}}},
    {"Snow1",
     &P::Snow1,
     &P::Snow1a,
     &P::Snow1a,
     &P::Snow1b,
     {&P::Spike, nullptr},
     {{&P::Snow1a, "PlayerAnimation"}}},
    {"Snow2",
     &P::Snow2,
     &P::Snow2a,
     &P::Snow2a,
     &P::Snow2b,
     {&P::Spike, &P::Shoot},
     {{&P::Snow2a, "PlayerAnimation3", true}}},
    {"Cave1",
     &P::Cave1,
     &P::Cave1a,
     &P::Cave1a,
     &P::Cave1b,
     {&P::Shoot, nullptr},
     {{&P::Cave1a, "PlayerAnimation"},
      {&P::Cave1, "PlayerAnimation2"},
      {&P::Cave1a, "PlayerAnimation3", true}}},
    {"Cave2",
     &P::Cave2,
     &P::Cave2a,
     &P::Cave2a,
     &P::Cave2b,
     {&P::Explosion, nullptr},
     {{&P::Cave2a, "PlayerAnimation"}, {&P::Cave2a, "PlayerAnimation2"}}},
};

// Any other code: the first costume's sprites and sounds, except that its stand ignores
// the fast flag.
const CostumeLook fallback = {"",
                              &P::Player1,
                              &P::Player1a,
                              &P::Player1,
                              &P::Player1b,
                              {&P::Lazer, nullptr},
                              {{&P::Player1a, "PlayerAnimation"}}};

} // namespace

// Compares codes exactly, in table order. The result refers to a constant table and every entry
// has at least one jump, so a caller may draw from the list without checking for an empty one.
const CostumeLook& costumeLook(std::string_view code) {
    for (const CostumeLook& look : looks) {
        if (look.code == code) {
            return look;
        }
    }
    return fallback;
}

} // namespace game
