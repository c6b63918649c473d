#pragma once
// The boards' data: players with their secrets, every accepted post (once per idempotency
// key) and each player's best per board. Safe to use from many threads and from many
// processes on one database.
#include "boards/server/Sql.hpp"

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace boards {

struct BoardEntry {
    std::int64_t rank = 0; // 1 is the best; equal scores share a rank
    std::string player;
    std::string name;
    std::int64_t score = 0;
    std::int64_t reachedAt = 0;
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

    Registration registerPlayer(const std::string& name, std::int64_t nowMs);
    std::optional<PlayerRecord> player(const std::string& id);
    PostOutcome post(const ScorePost& post, std::int64_t nowMs);
    // A verified run's score, into the same tables a post writes, once per key (its time
    // stamp was checked when the run came in). On a board that counts wins the player's
    // score goes up by one instead.
    PostOutcome postVerified(const ScorePost& post, bool countsWins, std::int64_t nowMs);

    std::vector<BoardEntry> top(const std::string& board, int count);
    std::optional<BoardEntry> standing(const std::string& board, const std::string& player);
    // Up to `count` entries either side of the player, with the player's own.
    std::vector<BoardEntry> around(const std::string& board, const std::string& player, int count);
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
    std::int64_t rankOf(SqlSession& session, const std::string& board, std::int64_t score);

    SqlDatabase& database_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<SqlSession>> idle_;
    int schemaVersion_ = 0;
};

} // namespace boards
