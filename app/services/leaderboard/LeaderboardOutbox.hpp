#pragma once
// The posts waiting for the board server, in a table of their own in leaderboard.db, so
// that a win made offline, or before a crash, is still sent later. Each post carries an
// idempotency key made when it is queued: however often it is sent, the server counts it
// once. Safe to use from the game thread and the sending thread at once.
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

struct sqlite3;

namespace app {

struct QueuedPost {
    std::int64_t id = 0;
    std::string board;
    std::int64_t score = 0;
    std::string key;
};

class LeaderboardOutbox {
  public:
    explicit LeaderboardOutbox(const std::string& path);
    ~LeaderboardOutbox();
    LeaderboardOutbox(const LeaderboardOutbox&) = delete;
    LeaderboardOutbox& operator=(const LeaderboardOutbox&) = delete;

    bool usable() const { return database_ != nullptr; }
    const std::string& error() const { return error_; }

    bool enqueue(const std::string& server, const std::string& board, std::int64_t score,
                 std::int64_t queuedAt);
    // The next post to send to `server`: the highest waiting score of the board whose
    // oldest waiting post is the oldest. Lower waiting scores of that board are dropped on
    // the way: a board keeps a player's best, so they would change nothing.
    std::optional<QueuedPost> next(const std::string& server);
    void markSent(std::int64_t id);
    void markRefused(std::int64_t id, const std::string& why);
    int waiting(const std::string& server);

  private:
    bool run(const char* sql);
    mutable std::mutex mutex_;
    sqlite3* database_ = nullptr;
    std::string error_;
};

} // namespace app
