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
    // oldest waiting post is the oldest.
    std::optional<QueuedPost> next(const std::string& server);
    // Sent: the lower waiting scores of its board are dropped, since a board keeps a
    // player's best and they would change nothing. A refused post drops nothing else.
    void markSent(const QueuedPost& post);
    void markRefused(std::int64_t id, const std::string& why);
    int waiting(const std::string& server);

  private:
    bool run(const char* sql);
    mutable std::mutex mutex_;
    sqlite3* database_ = nullptr;
    std::string error_;
};

} // namespace app
