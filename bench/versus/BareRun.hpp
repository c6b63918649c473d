#pragma once
// The bare SDL2 program the game is measured against: the game's window and renderer
// flags, a 60 Hz loop that presents, and, when asked, as many textured sprites as a
// game scene draws, of the same total texture size and drawn area.
namespace versus {

struct BareLoad {
    int textures = 0;           // drawn once each per frame
    long long textureBytes = 0; // held, all textures together
    long long drawnPixels = 0;  // drawn per frame, all textures together
    bool pollOnly = false;      // each frame only polls events: the floor of a still screen
};

// Prints start-up to the first present (from `spawnedAt`), the worst frame, CPU seconds
// per second and peak memory. The exit status is 0, or 1 when there is no display.
int runBare(const BareLoad& load, double seconds, double spawnedAt);

} // namespace versus
