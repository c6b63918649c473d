#pragma once
// The include rule between the source folders: each layer builds on the ones below it and
// never on one above. engine/ is the platform and knows nothing of the game; game/ is the
// game's classes on the engine, with no window or SDL of its own; boards/ is the board
// server, on the engine's plain parts; app/ is the program and may use them all. Nothing
// includes tests/ or bench/.
#include <filesystem>
#include <string>
#include <vector>

namespace layers {

struct UpwardInclude {
    std::string file; // relative to the source root, e.g. "engine/Scene.cpp"
    int line = 0;
    std::string included;   // as the include line spells it
    std::string ruleBroken; // e.g. "engine/ may not include game/"
    friend bool operator==(const UpwardInclude&, const UpwardInclude&) = default;
};

// Every include line in the layer folders under `root` that reaches a layer its file may
// not use, by file and line. Throws std::runtime_error when `root` holds no layer folder.
std::vector<UpwardInclude> findUpwardIncludes(const std::filesystem::path& root);

// "engine/Scene.cpp:4: engine/ may not include game/ (\"game/core/World.hpp\")"
std::string describe(const UpwardInclude& upward);

} // namespace layers
