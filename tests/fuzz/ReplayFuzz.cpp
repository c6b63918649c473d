// The replay reader and the check behind it: any bytes are read as a replay or refused
// with a ReplayError, never half-read; a replay read writes out as text that reads back
// to the same text; and a replay that reads, cut to at most 20 s of play, is played
// again by the check on the real content to a verdict, whatever its start holds (statics,
// store, clock) or its keys and presses are.
#include "FuzzInput.hpp"
#include "app/replay/ReplayCheck.hpp"
#include "engine/Replay.hpp"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

namespace {

constexpr long mostFramesPlayed = 20 * 60;

const std::set<std::string> verdictCodes = {
    "match",     "mismatch", "unreadable",  "too-long",      "scripted",     "not-a-run",
    "bad-start", "inputs",   "cannot-play", "other-version", "other-content"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Replay replay;
    try {
        replay = engine::Replay::read(fuzzText(data, size), mostFramesPlayed * 4);
    } catch (const engine::ReplayError&) {
        return 0; // refused whole, with a reason
    }
    const std::string written = replay.write();
    try {
        if (engine::Replay::read(written, mostFramesPlayed * 4).write() != written) {
            std::abort(); // the writer and the reader disagree
        }
    } catch (const engine::ReplayError&) {
        std::abort(); // what the game writes, it must read
    }
    if (replay.frames() > mostFramesPlayed) {
        replay.keys.resize(mostFramesPlayed);
        std::erase_if(replay.events, [](const engine::ReplayEvent& event) {
            return event.frame > mostFramesPlayed;
        });
    }
    const app::ReplayVerdict verdict =
        app::checkReplayText(replay.write(), HOVERBOARD_CONTENT_DIR, mostFramesPlayed);
    if (verdictCodes.count(verdict.code) == 0 || verdict.exitStatus() < 0 ||
        verdict.exitStatus() > 2) {
        std::abort();
    }
    return 0;
}
