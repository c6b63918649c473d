#pragma once
// The scores of the local leaderboards, in an SQLite file of their own beside the store.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace app {

struct PostedScore {
    std::string player;
    std::int64_t score = 0;
    std::int64_t postedAt = 0; // seconds since the epoch
};

class LeaderboardDatabase {
  public:
    // Opens or creates the file; ":memory:" keeps the scores in memory. When the file
    // cannot be used, `error()` says why and every call answers as a failure.
    explicit LeaderboardDatabase(const std::string& path);
    ~LeaderboardDatabase();
    LeaderboardDatabase(const LeaderboardDatabase&) = delete;
    LeaderboardDatabase& operator=(const LeaderboardDatabase&) = delete;

    bool usable() const { return database_ != nullptr; }
    const std::string& error() const { return error_; }

    bool record(const std::string& board, const PostedScore& posted);
    std::optional<std::int64_t> best(const std::string& board, const std::string& player) const;
    // Newest first.
    std::vector<PostedScore> recent(const std::string& board, const std::string& player,
                                    int limit) const;

  private:
    sqlite3* database_ = nullptr;
    std::string error_;
};

} // namespace app
