#pragma once
#include "engine/AudioSource.hpp"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class PlayerScript;

// A sprite field of the rider, and one of its static clips.
using RiderSprite = std::string PlayerScript::*;
using RiderClip = const engine::AudioClip*;

// One way a costume jumps: the sprite it shows, the animation state it plays, and
// whether the jump sound comes again half a second in.
struct JumpLook {
    RiderSprite sprite;
    const char* state;
    bool shootSoundLater = false;
};

// How one costume looks and sounds through the rider's actions.
struct CostumeLook {
    std::string_view code;
    RiderSprite standing;
    RiderSprite fast;         // shown by PlayerFast
    RiderSprite standingFast; // shown by the stand while the fast flag is up
    RiderSprite firing;
    std::array<RiderClip, 2> shotSounds; // played in order; null for none
    std::vector<JumpLook> jumps;         // one: always that; more: a draw picks one
};

// The look of a costume code; codes outside the ten (the random costume, none chosen,
// anything unknown) look like the first costume.
const CostumeLook& costumeLook(std::string_view code);

} // namespace game
