#pragma once
// The game as the window runs it (the real scenes, sprites, texts and sound), started
// at the splash and taken to one scene, measured as BareRun measures the bare program.
#include <string>

namespace versus {

struct GameScene {
    const char* name;
    int scene;
    const char* level = nullptr; // the level the menu would choose, for the play scene
    const char* world = nullptr;
    bool paused = false;
    bool worldChanges = false; // survival: pass the mode clock's world boundaries
};

// Prints start-up to the first present of the splash, the worst frame of entering the
// scene, CPU seconds per second and peak memory in the scene, what its frames draw, and
// for survival the worst frame of each world change. `cacheFolder` keeps the
// rasterised sprites; the status is 0, or 1 when the game cannot start.
int runGame(const GameScene& scene, double seconds, double spawnedAt,
            const std::string& cacheFolder);

} // namespace versus
