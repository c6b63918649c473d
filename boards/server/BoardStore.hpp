#pragma once
// The boards' data: players with their secrets, every accepted post (once per idempotency
// key) and each player's best per board. Safe to use from many threads and from many
// processes on one database. Ranks come from counts (RankIndex), so they cost the same on
// any size of board. Posts are committed in groups: the posts that arrive while a commit
// is under way share the next one, and each is answered only once its group is committed.
#include "boards/server/RankIndex.hpp"
#include "boards/server/Sql.hpp"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace boards {

struct BoardEntry {
    std::int64_t rank = 0; // 1 is the best; equal scores share a rank
    std::string player;
    std::string name;
    std::int64_t score = 0;
    std::int64_t reachedAt = 0;
};

// What the game's board screen shows: the top, and the player's standing and neighbours.
struct BoardView {
    std::vector<BoardEntry> top;
    std::optional<BoardEntry> standing;
    std::vector<BoardEntry> around;
};

struct Registration {
    std::string player;
    std::string secret;
};

struct PlayerRecord {
    std::string name;
    std::string secret;
};

struct ScorePost {
    std::string player;
    std::int64_t timeMs = 0; // the signed time stamp
    std::string board;
    std::int64_t score = 0;
    std::string key; // idempotency key
};

enum class PostResult { stored, duplicate, replayed, keyReused };

struct PostOutcome {
    PostResult result = PostResult::stored;
    std::int64_t best = 0; // the player's best on the board after the post
    std::int64_t rank = 0;
};

class BoardStore {
  public:
    // Applies the migrations on the way.
    explicit BoardStore(SqlDatabase& database);
    ~BoardStore(); // after every call has returned
    BoardStore(const BoardStore&) = delete;
    BoardStore& operator=(const BoardStore&) = delete;

    Registration registerPlayer(const std::string& name, std::int64_t nowMs);
    std::optional<PlayerRecord> player(const std::string& id);
    // The one way a score enters the ranked rows.
    PostOutcome post(const ScorePost& post, std::int64_t nowMs);
    // A verified run's score, into the same tables a post writes, once per key (its time
    // stamp was checked when the run came in). On a board that counts wins the player's
    // score goes up by one instead.
    PostOutcome postVerified(const ScorePost& post, bool countsWins, std::int64_t nowMs);
    // Takes a player's best off a board (false when there was none); the posts stay.
    bool removeBest(const std::string& board, const std::string& player);

    std::vector<BoardEntry> top(const std::string& board, int count);
    std::optional<BoardEntry> standing(const std::string& board, const std::string& player);
    // Up to `count` entries either side of the player, with the player's own.
    std::vector<BoardEntry> around(const std::string& board, const std::string& player, int count);
    // The three above from one snapshot.
    BoardView view(const std::string& board, const std::optional<std::string>& player, int top,
                   int around);
    std::map<std::string, std::int64_t> bests(const std::string& player);
    // Which of these idempotency keys the player's accepted posts hold.
    std::vector<std::string> acceptedKeys(const std::string& player);

    // A statement through the pool: throws when the database does not answer.
    void ping();

    int schemaVersion() const { return schemaVersion_; }

  private:
    class Lease;
    std::unique_ptr<SqlSession> borrow();
    void giveBack(std::unique_ptr<SqlSession> session);
    struct QueuedPost {
        ScorePost post;
        std::int64_t nowMs = 0;
        std::promise<PostOutcome> answer;
        bool taken = false;    // in a group being committed (under queueMutex_)
        bool answered = false; // that group is done (under queueMutex_)
    };
    std::vector<BoardEntry> topIn(SqlSession& session, const std::string& board, int count);
    std::optional<BoardEntry> standingIn(SqlSession& session, const std::string& board,
                                         const std::string& player);
    std::vector<BoardEntry> aroundIn(SqlSession& session, const std::string& board,
                                     const BoardEntry& self, int count);
    static SqlStatement topStatement(const std::string& board, int count);
    static std::vector<BoardEntry> topFrom(const std::vector<SqlRow>& rows);
    // The player's own count and the four reads beside it, to send together.
    static std::vector<SqlStatement> aroundStatements(const std::string& board,
                                                      const BoardEntry& self, int count);
    static std::vector<BoardEntry> aroundFrom(const BoardEntry& self,
                                              const std::vector<SqlResult>& answers, int count);
    void commitGroup(std::vector<QueuedPost*>& group);
    // All of them in one transaction; false when one needs a transaction of its own.
    bool postTogether(SqlSession& session, const std::vector<QueuedPost*>& group,
                      std::vector<PostOutcome>& outcomes);
    // One post in a transaction of its own, whatever it turns out to be.
    PostOutcome postAlone(SqlSession& session, const QueuedPost& queued);
    // One post's statements; `undo` when the transaction must not keep them.
    PostOutcome postInside(SqlSession& session, const ScorePost& post, std::int64_t nowMs,
                           RankChanges& changes, bool& undo);

    SqlDatabase& database_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<SqlSession>> idle_;
    int schemaVersion_ = 0;

    std::mutex playersMutex_;
    std::unordered_map<std::string, PlayerRecord> players_;

    std::mutex queueMutex_;
    std::condition_variable queuedDone_;
    std::deque<QueuedPost*> queue_;
    int committers_; // groups that may still start now
};

} // namespace boards
