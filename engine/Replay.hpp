#pragma once
// A recorded run: what it was played on (the game's version and a hash of the content
// that decides play), where it started (the scene, the clock, the draws, the statics and
// the store as they stood), the input of every frame, and the outcome the game saw. Read
// and written as the JSON of docs/data-files.md, "Replays"; a file of a newer format, a
// damaged one or one over the size bound is refused whole, never half-read.
#include "engine/FrameWatcher.hpp"
#include "engine/Json.hpp"
#include "engine/Registry.hpp"
#include "engine/Store.hpp"

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

inline constexpr int replayFormatVersion = 1;
// A day of play at 60 frames a second, compressed, stays far below this.
inline constexpr std::size_t largestReplayBytes = 4 * 1024 * 1024;

class ReplayError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A replay of more frames than the reader takes: refused before its key log is unpacked.
class ReplayTooLong : public ReplayError {
  public:
    ReplayTooLong(long frames, long most)
        : ReplayError("the run has " + std::to_string(frames) + " frames, more than the " +
                      std::to_string(most) + " of the longest run taken"),
          frames(frames) {}
    long frames;
};

// Two days of play: the most frames a replay the game records or reads may have.
inline constexpr long mostReplayFramesRead = 2L * 24 * 3600 * 60;

// Held keys as bits: Up 1, Down 2, Left 4, Right 8, P 16.
using KeyMask = std::uint8_t;

// Input that entered between two frames: a press of the button that is the scene's
// object number `objectIndex` (its name kept as a check), or, from a script and never
// from the controls, an operation called or the scene `objectIndex` loaded.
struct ReplayEvent {
    enum class Kind { press, call, load };
    long frame = 0; // before that frame of the run (0: before the first)
    Kind kind = Kind::press;
    int objectIndex = -1;
    std::string name; // the button's object name, or "Class.Operation"
};

struct ReplayStart {
    int scene = 0;
    ClockState clock;
    std::uint64_t seed = 1;
    std::uint64_t wordsDrawn = 0;
    std::map<std::string, StaticValue> statics;
    std::map<std::string, StoreValue> store;
};

struct Replay {
    int format = replayFormatVersion;
    std::string gameVersion;
    std::string contentHash;
    ReplayStart start;
    std::vector<KeyMask> keys; // one per frame of the run
    std::vector<ReplayEvent> events;
    bool rigged = false; // a script rigged the draws during the run
    Json outcome = Json::Object{};

    long frames() const { return static_cast<long>(keys.size()); }
    // Whether only the controls played it: no script called operations or rigged draws.
    bool playedByControls() const;

    std::string write() const;
    // Throws ReplayError with what is wrong.
    static Replay read(std::string_view text, long mostFrames = mostReplayFramesRead);
    static Replay readFile(const std::string& path, long mostFrames = mostReplayFramesRead);
};

// The keys column in its compact text: a letter per run of frames holding the same keys
// ('a' + mask for masks 0-25, 'A' + mask - 26 above), followed by the run's length when
// more than one. "a120j3a" is 120 frames of nothing, 3 of Up and Right, 1 of nothing.
std::string encodeKeyRuns(const std::vector<KeyMask>& keys);
std::vector<KeyMask> decodeKeyRuns(std::string_view text, std::size_t mostFrames);

std::uint32_t crc32(std::string_view bytes);

} // namespace engine
