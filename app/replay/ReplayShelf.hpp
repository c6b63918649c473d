#pragma once
// The replays the game keeps in its data folder (replays/): the last few runs, bounded in
// number and bytes, and the best run of each board. Each is written whole under a
// temporary name and renamed into place.
#include "engine/Replay.hpp"

#include <optional>
#include <string>

namespace engine {
class Log;
class Settings;
} // namespace engine

namespace app {

class ReplayShelf {
  public:
    static constexpr int recentKept = 10;
    static constexpr std::uintmax_t recentBytesKept = 8 * 1024 * 1024;

    ReplayShelf(std::string dataFolder, const engine::Settings& settings, engine::Log& log);

    // Keeps the run as the newest, and as the board's best when it beats the one kept.
    // Returns the file it was written to, or nothing when it could not be.
    std::optional<std::string> keep(const engine::Replay& replay);

    std::optional<std::string> lastRun() const;
    std::optional<std::string> bestOf(const std::string& board) const;
    std::string folder() const { return folder_; }

  private:
    void prune() const;

    std::string folder_;
    const engine::Settings& settings_;
    engine::Log& log_;
    long written_ = 0;
};

} // namespace app
