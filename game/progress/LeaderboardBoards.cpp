/*
 * Builds the board identifiers from four settings keys, each passed with its own fallback. The
 * values are positional, so their order must follow the struct's members.
 */
#include "game/progress/LeaderboardBoards.hpp"

#include "engine/Settings.hpp"

namespace game {

LeaderboardBoards LeaderboardBoards::fromSettings(const engine::Settings& settings) {
    return LeaderboardBoards{
        settings.get("leaderboard.survival", "board-survival-seconds"),
        settings.get("leaderboard.lab_hard", "board-lab-hard-wins"),
        settings.get("leaderboard.snow_hard", "board-snow-hard-wins"),
        settings.get("leaderboard.cave_hard", "board-cave-hard-wins"),
    };
}

} // namespace game
