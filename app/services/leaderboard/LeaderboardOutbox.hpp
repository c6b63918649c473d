#pragma once
// The posts waiting for the board server, in a table of their own in leaderboard.db, so
// that a win made offline, or before a crash, is still sent later. Each post carries an
// idempotency key made when it is queued: however often it is sent, the server counts it
// once. Safe to use from the game thread and the sending thread at once.
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace app {

struct QueuedPost {
    std::int64_t id = 0;
    std::string board;
    std::int64_t score = 0;
    std::string key;
    std::string replay;      // a run's replay, sent with it; empty for a plain score
    bool countsEach = false; // a win: never made moot by another
};

// A run the server took and has not checked yet, as the board screen shows it.
struct CheckingRun {
    std::int64_t id = 0;
    std::string board;
    std::int64_t score = 0;
    std::string runId;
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
    // A run with its replay. A board's best (survival) makes the lower runs waiting for it
    // moot, as plain scores are; a win (`countsEach`) never is.
    bool enqueueRun(const std::string& server, const std::string& board, std::int64_t score,
                    const std::string& replay, bool countsEach, std::int64_t queuedAt);
    // The next post to send to `server`: the highest waiting score of the board whose
    // oldest waiting post is the oldest.
    std::optional<QueuedPost> next(const std::string& server);
    // Sent: the lower waiting scores of its board are dropped, since a board keeps a
    // player's best and they would change nothing. A refused post drops nothing else.
    void markSent(const QueuedPost& post);
    // A run the server took for checking, under its id there.
    void markChecking(std::int64_t id, const std::string& runId);
    std::vector<CheckingRun> checking(const std::string& server);
    // The server's verdict on a run: "verified" or "refused", with its reason. A verified
    // best makes the lower runs waiting for its board moot.
    void markChecked(std::int64_t id, const std::string& verdict, const std::string& reason);
    void markRefused(std::int64_t id, const std::string& why);
    int waiting(const std::string& server);

  private:
    bool run(const char* sql);
    bool addRunColumns();
    mutable std::mutex mutex_;
    sqlite3* database_ = nullptr;
    std::string error_;
};

} // namespace app
