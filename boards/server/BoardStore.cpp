#include "boards/server/BoardStore.hpp"

#include "boards/protocol/Signature.hpp"
#include "boards/server/Migrations.hpp"

#include <algorithm>

namespace boards {

namespace {

constexpr std::size_t playerIdBytes = 16;
constexpr std::size_t secretBytes = 32;

const std::string selectEntry = "SELECT b.player, p.name, b.score, b.reached_at"
                                " FROM best_scores b JOIN players p ON p.id = b.player";

BoardEntry entryOf(const SqlRow& row) {
    return {0, sqlText(row[0]), sqlText(row[1]), sqlInteger(row[2]), sqlInteger(row[3])};
}

} // namespace

// A session from the pool for one operation. A session whose operation failed is
// dropped rather than given back: its connection may be broken.
class BoardStore::Lease {
  public:
    explicit Lease(BoardStore& store) : store_(store), session_(store.borrow()) {}
    ~Lease() {
        if (std::uncaught_exceptions() == 0) {
            store_.giveBack(std::move(session_));
        }
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    SqlSession& operator*() { return *session_; }

  private:
    BoardStore& store_;
    std::unique_ptr<SqlSession> session_;
};

BoardStore::BoardStore(SqlDatabase& database) : database_(database) {
    Lease session(*this);
    schemaVersion_ = applyMigrations(*session);
}

std::unique_ptr<SqlSession> BoardStore::borrow() {
    {
        std::lock_guard lock(mutex_);
        if (!idle_.empty()) {
            auto session = std::move(idle_.back());
            idle_.pop_back();
            return session;
        }
    }
    return database_.connect();
}

void BoardStore::giveBack(std::unique_ptr<SqlSession> session) {
    std::lock_guard lock(mutex_);
    idle_.push_back(std::move(session));
}

Registration BoardStore::registerPlayer(const std::string& name, std::int64_t nowMs) {
    Registration registration{randomHex(playerIdBytes), randomHex(secretBytes)};
    Lease session(*this);
    SqlTransaction transaction(*session);
    (*session).execute("INSERT INTO players (id, name, secret, last_time, registered_at)"
                       " VALUES ($1, $2, $3, $4, $5)",
                       {registration.player, name, registration.secret, std::int64_t{0}, nowMs});
    transaction.commit();
    return registration;
}

std::optional<PlayerRecord> BoardStore::player(const std::string& id) {
    Lease session(*this);
    SqlTransaction transaction(*session, false);
    const auto rows = (*session).query("SELECT name, secret FROM players WHERE id = $1", {id});
    transaction.commit();
    if (rows.empty()) {
        return std::nullopt;
    }
    return PlayerRecord{sqlText(rows[0][0]), sqlText(rows[0][1])};
}

PostOutcome BoardStore::post(const ScorePost& post, std::int64_t nowMs) {
    Lease lease(*this);
    SqlSession& session = *lease;
    SqlTransaction transaction(session);
    PostOutcome outcome;
    // Each signed time stamp is good once: the newest seen moves forward atomically, so a
    // request sent again, to this process or another, finds it used.
    if (session.execute("UPDATE players SET last_time = $1 WHERE id = $2 AND last_time < $1",
                        {post.timeMs, post.player}) == 0) {
        outcome.result = PostResult::replayed;
        return outcome; // rolled back
    }
    const std::int64_t inserted = session.execute(
        "INSERT INTO posts (player, idempotency_key, board, score, received_at)"
        " VALUES ($1, $2, $3, $4, $5) ON CONFLICT (player, idempotency_key) DO NOTHING",
        {post.player, post.key, post.board, post.score, nowMs});
    if (inserted == 0) {
        const auto earlier = session.query(
            "SELECT board, score FROM posts WHERE player = $1 AND idempotency_key = $2",
            {post.player, post.key});
        if (earlier.empty() || sqlText(earlier[0][0]) != post.board ||
            sqlInteger(earlier[0][1]) != post.score) {
            outcome.result = PostResult::keyReused;
            return outcome; // rolled back
        }
        outcome.result = PostResult::duplicate;
    } else {
        session.execute("INSERT INTO best_scores (board, player, score, reached_at)"
                        " VALUES ($1, $2, $3, $4) ON CONFLICT (board, player) DO UPDATE"
                        " SET score = excluded.score, reached_at = excluded.reached_at"
                        " WHERE excluded.score > best_scores.score",
                        {post.board, post.player, post.score, nowMs});
    }
    const auto best =
        session.query("SELECT score FROM best_scores WHERE board = $1 AND player = $2",
                      {post.board, post.player});
    outcome.best = best.empty() ? post.score : sqlInteger(best[0][0]);
    outcome.rank = rankOf(session, post.board, outcome.best);
    transaction.commit();
    return outcome;
}

PostOutcome BoardStore::postVerified(const ScorePost& post, bool countsWins, std::int64_t nowMs) {
    Lease lease(*this);
    SqlSession& session = *lease;
    SqlTransaction transaction(session);
    PostOutcome outcome;
    const std::int64_t inserted = session.execute(
        "INSERT INTO posts (player, idempotency_key, board, score, received_at)"
        " VALUES ($1, $2, $3, $4, $5) ON CONFLICT (player, idempotency_key) DO NOTHING",
        {post.player, post.key, post.board, post.score, nowMs});
    if (inserted == 0) {
        outcome.result = PostResult::duplicate; // checked twice (a worker died): counted once
    } else if (countsWins) {
        // One more, in the row itself: two wins verified at once both count.
        session.execute("INSERT INTO best_scores (board, player, score, reached_at)"
                        " VALUES ($1, $2, 1, $3) ON CONFLICT (board, player) DO UPDATE"
                        " SET score = best_scores.score + 1, reached_at = excluded.reached_at",
                        {post.board, post.player, nowMs});
    } else {
        session.execute("INSERT INTO best_scores (board, player, score, reached_at)"
                        " VALUES ($1, $2, $3, $4) ON CONFLICT (board, player) DO UPDATE"
                        " SET score = excluded.score, reached_at = excluded.reached_at"
                        " WHERE excluded.score > best_scores.score",
                        {post.board, post.player, post.score, nowMs});
    }
    const auto best =
        session.query("SELECT score FROM best_scores WHERE board = $1 AND player = $2",
                      {post.board, post.player});
    outcome.best = best.empty() ? post.score : sqlInteger(best[0][0]);
    outcome.rank = rankOf(session, post.board, outcome.best);
    transaction.commit();
    return outcome;
}

std::int64_t BoardStore::rankOf(SqlSession& session, const std::string& board, std::int64_t score) {
    const auto rows = session.query(
        "SELECT COUNT(*) FROM best_scores WHERE board = $1 AND score > $2", {board, score});
    return 1 + sqlInteger(rows[0][0]);
}

std::vector<BoardEntry> BoardStore::top(const std::string& board, int count) {
    Lease lease(*this);
    SqlTransaction transaction(*lease, false);
    const auto rows = (*lease).query(selectEntry + " WHERE b.board = $1"
                                                   " ORDER BY b.score DESC, b.reached_at, b.player"
                                                   " LIMIT $2",
                                     {board, std::int64_t{count}});
    std::vector<BoardEntry> entries;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        BoardEntry entry = entryOf(rows[i]);
        entry.rank = i > 0 && entry.score == entries.back().score
                         ? entries.back().rank
                         : static_cast<std::int64_t>(i) + 1;
        entries.push_back(std::move(entry));
    }
    transaction.commit();
    return entries;
}

std::optional<BoardEntry> BoardStore::standing(const std::string& board,
                                               const std::string& player) {
    Lease lease(*this);
    SqlTransaction transaction(*lease, false);
    const auto rows =
        (*lease).query(selectEntry + " WHERE b.board = $1 AND b.player = $2", {board, player});
    if (rows.empty()) {
        return std::nullopt;
    }
    BoardEntry entry = entryOf(rows[0]);
    entry.rank = rankOf(*lease, board, entry.score);
    transaction.commit();
    return entry;
}

std::vector<BoardEntry> BoardStore::around(const std::string& board, const std::string& player,
                                           int count) {
    Lease lease(*this);
    SqlSession& session = *lease;
    SqlTransaction transaction(session, false);
    const auto own =
        session.query(selectEntry + " WHERE b.board = $1 AND b.player = $2", {board, player});
    if (own.empty()) {
        return {};
    }
    const BoardEntry self = entryOf(own[0]);
    const std::vector<SqlValue> position{board, self.score, self.reachedAt, self.player,
                                         std::int64_t{count}};
    // The board's order is score down, then the earlier to reach it, then the id.
    auto above = session.query(selectEntry +
                                   " WHERE b.board = $1 AND (b.score > $2 OR (b.score = $2 AND"
                                   " (b.reached_at < $3 OR (b.reached_at = $3 AND b.player < $4))))"
                                   " ORDER BY b.score, b.reached_at DESC, b.player DESC LIMIT $5",
                               position);
    const auto below = session.query(
        selectEntry + " WHERE b.board = $1 AND (b.score < $2 OR (b.score = $2 AND"
                      " (b.reached_at > $3 OR (b.reached_at = $3 AND b.player > $4))))"
                      " ORDER BY b.score DESC, b.reached_at, b.player LIMIT $5",
        position);
    std::reverse(above.begin(), above.end());
    std::vector<BoardEntry> entries;
    for (const auto& row : above) {
        entries.push_back(entryOf(row));
    }
    entries.push_back(self);
    for (const auto& row : below) {
        entries.push_back(entryOf(row));
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        entries[i].rank = i > 0 && entries[i].score == entries[i - 1].score
                              ? entries[i - 1].rank
                              : rankOf(session, board, entries[i].score);
    }
    transaction.commit();
    return entries;
}

std::map<std::string, std::int64_t> BoardStore::bests(const std::string& player) {
    Lease lease(*this);
    SqlTransaction transaction(*lease, false);
    std::map<std::string, std::int64_t> scores;
    for (const auto& row :
         (*lease).query("SELECT board, score FROM best_scores WHERE player = $1", {player})) {
        scores[sqlText(row[0])] = sqlInteger(row[1]);
    }
    transaction.commit();
    return scores;
}

std::vector<std::string> BoardStore::acceptedKeys(const std::string& player) {
    Lease lease(*this);
    SqlTransaction transaction(*lease, false);
    std::vector<std::string> keys;
    for (const auto& row : (*lease).query("SELECT idempotency_key FROM posts WHERE player = $1"
                                          " ORDER BY idempotency_key",
                                          {player})) {
        keys.push_back(sqlText(row[0]));
    }
    transaction.commit();
    return keys;
}

void BoardStore::ping() {
    Lease lease(*this);
    SqlTransaction transaction(*lease, false);
    (*lease).query("SELECT 1", {});
    transaction.commit();
}

} // namespace boards
