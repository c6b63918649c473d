/*
 * Keeps posted runs in `run_checks` as a queue that workers take jobs from. enqueue() stores a run
 * as pending, claim() hands it to one worker until a deadline, and finish() makes it verified or
 * refused, while release() leaves it pending for a later claim. Each operation borrows a pooled
 * session through Lease and does its work in transactions on it. The Lease is declared before the
 * transaction, so the transaction ends before the session goes back to the pool.
 */
#include "boards/server/RunChecks.hpp"

namespace boards {

namespace {

// Followed by the rest of the statement, from FROM on.
const std::string selectStatus = "SELECT id, board, state, reason, claimed_score";

// Reads by position, so the column order in selectStatus must stay id, board, state, reason,
// claimed_score.
RunStatus statusOf(const SqlRow& row) {
    return {sqlText(row[0]), sqlText(row[1]), sqlText(row[2]), sqlText(row[3]), sqlInteger(row[4])};
}

} // namespace

// A session from the pool for one operation; one whose operation failed is dropped.
class RunCheckStore::Lease {
  public:
    explicit Lease(RunCheckStore& store) : store_(store) {
        {
            std::lock_guard lock(store_.mutex_);
            if (!store_.idle_.empty()) {
                session_ = std::move(store_.idle_.back());
                store_.idle_.pop_back();
            }
        }
        // Connecting happens after the lock is let go, so a slow connection does not hold up
        // others using the pool. The pool sets no limit: it grows to as many sessions as were in
        // use at once.
        if (!session_) {
            session_ = store_.database_.connect();
        }
    }
    ~Lease() {
        // While an exception unwinds, the session is not put back and is closed with the Lease,
        // since its state after a failure is unknown.
        if (std::uncaught_exceptions() == 0) {
            std::lock_guard lock(store_.mutex_);
            store_.idle_.push_back(std::move(session_));
        }
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    SqlSession& operator*() { return *session_; }

  private:
    RunCheckStore& store_;
    std::unique_ptr<SqlSession> session_;
};

RunCheckStore::RunCheckStore(SqlDatabase& database) : database_(database) {}

RunPostOutcome RunCheckStore::enqueue(const PostedRun& run, std::string id, std::int64_t nowMs) {
    Lease lease(*this);
    SqlSession& session = *lease;
    SqlTransaction transaction(session);
    RunPostOutcome outcome;
    const ScorePost& post = run.post;
    // Only a time later than the player's last one changes the row, so an equal or older time
    // counts as replayed, as does a player with no row. A retry under the same key therefore needs
    // a new time as well.
    if (session.execute("UPDATE players SET last_time = $1 WHERE id = $2 AND last_time < $1",
                        {post.timeMs, post.player}) == 0) {
        outcome.result = RunPostResult::replayed;
        return outcome; // rolled back
    }
    const std::int64_t inserted = session.execute(
        "INSERT INTO run_checks (id, player, idempotency_key, board, claimed_score,"
        " game_version, replay, state, reason, lease_owner, lease_until, attempts, received_at,"
        " checked_at) VALUES ($1, $2, $3, $4, $5, $6, $7, 'pending', '', '', 0, 0, $8, 0)"
        " ON CONFLICT (player, idempotency_key) DO NOTHING",
        {std::move(id), post.player, post.key, post.board, post.score, run.gameVersion, run.replay,
         nowMs});
    // Reads back the row that holds the key, whether just inserted or kept from before, so a
    // duplicate is answered with the first post's id and current state, not the id passed in. The
    // added replay column is number 5, after the five of selectStatus.
    const auto kept = session.query(selectStatus + ", replay FROM run_checks WHERE player = $1 AND"
                                                   " idempotency_key = $2",
                                    {post.player, post.key});
    if (kept.empty()) {
        throw SqlError("a run just kept is not there");
    }
    // A key already used must come with the same board, score and replay. Returning before the
    // commit also undoes the new last_time.
    if (inserted == 0 &&
        (sqlText(kept[0][1]) != post.board || sqlInteger(kept[0][4]) != post.score ||
         sqlText(kept[0][5]) != run.replay)) {
        outcome.result = RunPostResult::keyReused;
        return outcome; // rolled back
    }
    outcome.result = inserted == 0 ? RunPostResult::duplicate : RunPostResult::stored;
    outcome.status = statusOf(kept[0]);
    // A duplicate commits too, so its newer last_time is kept.
    transaction.commit();
    return outcome;
}

std::optional<RunCheckJob> RunCheckStore::claim(const std::string& worker, std::int64_t nowMs,
                                                std::int64_t leaseMs, int mostAttempts) {
    Lease lease(*this);
    SqlSession& session = *lease;
    // Each further turn follows a run that was just refused and is no longer pending, so the loop
    // moves on to the next oldest run until one can be given out or none is left.
    for (;;) {
        SqlTransaction transaction(session);
        // Skipping rows another claimer holds lets any number of verifiers take runs at
        // once without waiting on each other; SQLite's write transaction is alone anyway.
        const auto rows = session.query(
            std::string("SELECT id, player, idempotency_key, board, claimed_score, game_version,"
                        " replay, attempts FROM run_checks"
                        " WHERE state = 'pending' AND lease_until < $1"
                        " ORDER BY received_at, id LIMIT 1") +
                (session.skipsLockedRows() ? " FOR UPDATE SKIP LOCKED" : ""),
            {nowMs});
        // No row can also mean that the pending runs are still leased, put off by release(), or
        // locked by another claimer.
        if (rows.empty()) {
            transaction.commit();
            return std::nullopt;
        }
        RunCheckJob job{sqlText(rows[0][0]), sqlText(rows[0][1]),       sqlText(rows[0][2]),
                        sqlText(rows[0][3]), sqlInteger(rows[0][4]),    sqlText(rows[0][5]),
                        sqlText(rows[0][6]), sqlInteger(rows[0][7]) + 1};
        // The attempts read include this one. With mostAttempts 3, a run already claimed three
        // times reads as 4 and is refused instead of being given out again.
        if (job.attempts > mostAttempts) {
            // Its checks never finished (each worker died or ran out of time on it).
            session.execute("UPDATE run_checks SET state = 'refused', reason = $1,"
                            " checked_at = $2, lease_until = 0 WHERE id = $3",
                            {std::string("never-finished: its check did not end in ") +
                                 std::to_string(mostAttempts) + " tries",
                             nowMs, job.id});
            transaction.commit();
            continue;
        }
        // The attempt is counted at the claim, not at the end, so a worker that dies still uses
        // one up. Once nowMs passes the new lease_until, the run can be claimed again.
        session.execute("UPDATE run_checks SET lease_owner = $1, lease_until = $2,"
                        " attempts = $3 WHERE id = $4",
                        {worker, nowMs + leaseMs, job.attempts, job.id});
        transaction.commit();
        return job;
    }
}

bool RunCheckStore::finish(const std::string& id, const std::string& worker, bool verified,
                           const std::string& reason, std::int64_t nowMs) {
    Lease lease(*this);
    SqlSession& session = *lease;
    SqlTransaction transaction(session);
    // Matches only while the run is pending and this worker was the last to claim it. A worker
    // that overran its lease can still finish if nobody claimed the run since; otherwise no row
    // changes and false is returned. Worker names must differ for this to tell them apart.
    const std::int64_t changed = session.execute(
        "UPDATE run_checks SET state = $1, reason = $2, checked_at = $3,"
        " lease_until = 0 WHERE id = $4 AND state = 'pending' AND lease_owner = $5",
        {std::string(verified ? "verified" : "refused"), reason, nowMs, id, worker});
    transaction.commit();
    return changed == 1;
}

// The run can be claimed again once the time is past againAtMs. Its attempts stay as they are, so
// a released try still counts towards the limit in claim().
void RunCheckStore::release(const std::string& id, const std::string& worker,
                            std::int64_t againAtMs) {
    Lease lease(*this);
    SqlTransaction transaction(*lease);
    (*lease).execute("UPDATE run_checks SET lease_until = $1 WHERE id = $2 AND"
                     " state = 'pending' AND lease_owner = $3",
                     {againAtMs, id, worker});
    transaction.commit();
}

std::optional<RunStatus> RunCheckStore::status(const std::string& id) {
    Lease lease(*this);
    SqlTransaction transaction(*lease, false);
    const auto rows = (*lease).query(selectStatus + " FROM run_checks WHERE id = $1", {id});
    transaction.commit();
    if (rows.empty()) {
        return std::nullopt;
    }
    return statusOf(rows[0]);
}

// Among equal scores the one checked last wins.
std::optional<std::string> RunCheckStore::bestVerifiedReplay(const std::string& board,
                                                             const std::string& player) {
    Lease lease(*this);
    SqlTransaction transaction(*lease, false);
    const auto rows = (*lease).query("SELECT replay FROM run_checks WHERE board = $1 AND"
                                     " player = $2 AND state = 'verified'"
                                     " ORDER BY claimed_score DESC, checked_at DESC LIMIT 1",
                                     {board, player});
    transaction.commit();
    if (rows.empty()) {
        return std::nullopt;
    }
    return sqlText(rows[0][0]);
}

// A state that no run is in is absent from the map, not zero.
std::map<std::string, std::int64_t> RunCheckStore::countsByState() {
    Lease lease(*this);
    SqlTransaction transaction(*lease, false);
    const auto rows = (*lease).query("SELECT state, COUNT(*) FROM run_checks GROUP BY state", {});
    transaction.commit();
    std::map<std::string, std::int64_t> counts;
    for (const auto& row : rows) {
        counts[sqlText(row[0])] = sqlInteger(row[1]);
    }
    return counts;
}

} // namespace boards
