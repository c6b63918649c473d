#pragma once
// Runs posted with their replay, from their arrival to their check: stored as pending,
// claimed by one verifier at a time under a lease (on PostgreSQL with FOR UPDATE SKIP
// LOCKED, so any number of verifiers on any number of machines share them), and marked
// verified or refused with the reason. A verifier that dies leaves its claim to run out;
// another then takes the run. Safe from many threads and processes on one database.
#include "boards/server/BoardStore.hpp"
#include "boards/server/Sql.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace boards {

struct PostedRun {
    ScorePost post; // the claimed score, its board, its key and signed time
    std::string gameVersion;
    std::string replay; // the replay's text, as the game wrote it
};

struct RunCheckJob {
    std::string id;
    std::string player;
    std::string key;
    std::string board;
    std::int64_t claimedScore = 0;
    std::string gameVersion;
    std::string replay;
    std::int64_t attempts = 0; // claims so far, this one included
};

struct RunStatus {
    std::string id;
    std::string board;
    std::string state; // "pending", "verified", "refused"
    std::string reason;
    std::int64_t score = 0;
};

enum class RunPostResult { stored, duplicate, replayed, keyReused };
struct RunPostOutcome {
    RunPostResult result = RunPostResult::stored;
    RunStatus status;
};

class RunCheckStore {
  public:
    // The tables come from the board store's migrations: make that first.
    explicit RunCheckStore(SqlDatabase& database);

    // Keeps the run as pending. The signed time stamp is good once, as for a post; a run
    // sent again with its key answers with the run already kept.
    RunPostOutcome enqueue(const PostedRun& run, std::string id, std::int64_t nowMs);
    // The oldest pending run no live claim holds, claimed for `leaseMs`; runs claimed
    // `mostAttempts` times already are refused on the way ("never finished").
    std::optional<RunCheckJob> claim(const std::string& worker, std::int64_t nowMs,
                                     std::int64_t leaseMs, int mostAttempts);
    // Marks the claimed run; false when the claim is no longer this worker's (it ran out
    // and another took the run, or the run is marked already).
    bool finish(const std::string& id, const std::string& worker, bool verified,
                const std::string& reason, std::int64_t nowMs);
    // Gives the claim up without a verdict: the run is anyone's again at `againAtMs`.
    void release(const std::string& id, const std::string& worker, std::int64_t againAtMs);
    std::optional<RunStatus> status(const std::string& id);
    // The verified run of `player` on `board` with the highest score, the newest of equals:
    // the replay behind a board's entry. Its text, or nothing.
    std::optional<std::string> bestVerifiedReplay(const std::string& board,
                                                  const std::string& player);
    std::map<std::string, std::int64_t> countsByState();

  private:
    class Lease;
    SqlDatabase& database_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<SqlSession>> idle_;
};

} // namespace boards
