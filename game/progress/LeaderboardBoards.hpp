#pragma once
#include <string>

namespace engine {
class Settings;
}

namespace game {

// The identifiers of the four leaderboards on the service. They belong to the game's
// registration with the service, so they come from the settings.
struct LeaderboardBoards {
    std::string leaderboard_survival_score;
    std::string leaderboard_lab_hard_level_wins;
    std::string leaderboard_snow_hard_level_wins;
    std::string leaderboard_cave_hard_level_wins;

    static LeaderboardBoards fromSettings(const engine::Settings& settings);
};

} // namespace game
