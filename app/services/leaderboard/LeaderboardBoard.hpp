#pragma once
#include <string>
#include <vector>

namespace engine {
class Settings;
}

namespace app {

// One board of the local leaderboards: its identifier, as the game posts to it, and the
// title the leaderboard screen shows.
struct LeaderboardBoard {
    std::string id;
    std::string title;
};

// The game's four boards, identified as the settings say.
std::vector<LeaderboardBoard> leaderboardBoards(const engine::Settings& settings);

// The local player's name on the boards: the setting "leaderboard.player_name", else the
// login name, cleaned of control characters and cut to a sensible length.
std::string leaderboardPlayerName(const engine::Settings& settings);
std::string cleanPlayerName(const std::string& name);

} // namespace app
