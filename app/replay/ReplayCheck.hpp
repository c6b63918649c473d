#pragma once
// Plays a replay again as fast as the machine allows, on an engine of its own with a
// store in memory, and says whether its outcome is the one the file claims: what
// `--headless --verify` prints, and what the board server's workers rely on.
#include "engine/Json.hpp"
#include "engine/Replay.hpp"

#include <string>

namespace app {

// The longest run a board accepts is a day of survival; a run may also stand paused for
// a while, so a quarter more frames than that, and no replay longer is played.
inline constexpr long mostReplayFrames = 86400L * 60 * 5 / 4;

struct ReplayVerdict {
    enum class Kind { match, mismatch, unreadable };
    Kind kind = Kind::unreadable;
    std::string code;   // "match", or why not: "damaged", "other-version", "mismatch", ...
    std::string reason; // in words
    engine::Json claimed;
    engine::Json played;
    // The board the played run counts for (by the content's settings) and its score.
    std::string board;
    long score = 0;
    int exitStatus() const { return kind == Kind::match ? 0 : kind == Kind::mismatch ? 1 : 2; }
    engine::Json json() const;
};

ReplayVerdict checkReplayText(const std::string& text, const std::string& contentDir,
                              long mostFrames = mostReplayFrames);
ReplayVerdict checkReplayFile(const std::string& path, const std::string& contentDir,
                              long mostFrames = mostReplayFrames);

} // namespace app
