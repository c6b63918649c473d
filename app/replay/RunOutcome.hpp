#pragma once
// How the game judges a recorded run, read from the shared statics when the next scene
// is about to start: the scene reached, win or loss, the counters, the survival seconds,
// and the board the run counts for with its score. Also the check of the saved values a
// run starts from: a costume or a world the player did not hold is no run of theirs.
#include "engine/Engine.hpp"
#include "engine/Json.hpp"
#include "engine/Replay.hpp"

#include <optional>
#include <string>

namespace engine {
class Settings;
}

namespace app {

// The scene a run is played in.
inline constexpr int runScene = 2;

engine::Json readRunOutcome(engine::Engine& engine, int reached);

// Which board a run counts for (by the settings' board ids) and with what score: the
// survival seconds for a survival run, one win for a won third level; none otherwise.
struct BoardScore {
    std::string board;
    long score = 0;
    bool countsWins = false; // a win, which adds one to the player's count
};
std::optional<BoardScore> boardScoreOf(const engine::Json& outcome,
                                       const engine::Settings& settings);

// Why the run's saved values cannot be a player's (a costume not bought, a world not
// opened), or nothing when they can.
std::optional<std::string> startProblem(const engine::ReplayStart& start);

} // namespace app
