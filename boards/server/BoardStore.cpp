#include "boards/server/BoardStore.hpp"

#include "boards/protocol/Signature.hpp"
#include "boards/server/Migrations.hpp"

#include <algorithm>

namespace boards {

namespace {

constexpr std::size_t playerIdBytes = 16;
constexpr std::size_t secretBytes = 32;
constexpr std::size_t largestGroup = 64; // posts in one commit
constexpr std::size_t playersKept = 100'000;

const std::string insertPost =
    "INSERT INTO posts (player, idempotency_key, board, score, received_at)"
    " VALUES ($1, $2, $3, $4, $5) ON CONFLICT (player, idempotency_key) DO NOTHING";
// Each signed time stamp is good once: the newest seen moves forward atomically, so a
// request sent again, to this process or another, finds it used.
const std::string moveStamp = "UPDATE players SET last_time = $1 WHERE id = $2 AND last_time < $1";
const std::string selectBest = "SELECT score FROM best_scores WHERE board = $1 AND player = $2";
// The best only ever rises here.
const std::string raiseBest =
    "INSERT INTO best_scores (board, player, score, reached_at) VALUES ($1, $2, $3, $4)"
    " ON CONFLICT (board, player) DO UPDATE SET score = excluded.score,"
    " reached_at = excluded.reached_at WHERE excluded.score > best_scores.score";

// entryOf reads these columns by position, so the order here and there must change together.
// Callers append their own WHERE and use the alias b.
const std::string selectEntry = "SELECT b.player, p.name, b.score, b.reached_at"
                                " FROM best_scores b JOIN players p ON p.id = b.player";

// The rank is only a placeholder of 0; callers fill it in before they return the entry.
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
        // While an exception unwinds, session_ is destroyed together with the lease. Declare the
        // lease before the transaction, as the methods below do: the transaction then ends first,
        // and a session returns to the pool with nothing open on it.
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

BoardStore::BoardStore(SqlDatabase& database)
    : database_(database), committers_(std::max(1, database.writers())) {
    Lease session(*this);
    schemaVersion_ = applyMigrations(*session);
}

BoardStore::~BoardStore() = default;

// Takes the session given back last, or connects when none is idle. The lock is released before
// connecting, so a slow connection does not hold up other threads. No limit is set here: the pool
// follows the number of operations running at once.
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
    transaction.commitAfter(
        {{"INSERT INTO players (id, name, secret, last_time, registered_at)"
          " VALUES ($1, $2, $3, $4, $5)",
          {registration.player, name, registration.secret, std::int64_t{0}, nowMs}}});
    return registration;
}

std::optional<PlayerRecord> BoardStore::player(const std::string& id) {
    // A player's name and secret never change once registered, so what was read once
    // serves every later post of theirs (one round trip less each). Only players found
    // are kept, so one registered in another process is found as soon as it exists.
    {
        std::lock_guard lock(playersMutex_);
        if (auto known = players_.find(id); known != players_.end()) {
            return known->second;
        }
    }
    std::optional<PlayerRecord> record;
    {
        Lease session(*this);
        // One statement alone: it needs no transaction of its own (one round trip).
        const auto rows = (*session).query("SELECT name, secret FROM players WHERE id = $1", {id});
        if (rows.empty()) {
            return std::nullopt;
        }
        record = PlayerRecord{sqlText(rows[0][0]), sqlText(rows[0][1])};
    }
    std::lock_guard lock(playersMutex_);
    if (players_.size() >= playersKept) {
        players_.clear(); // a bound on memory; the active players come back at once
    }
    players_.emplace(id, *record);
    return record;
}

PostOutcome BoardStore::post(const ScorePost& post, std::int64_t nowMs) {
    // The posts waiting form the next group. The thread of the first post that finds a
    // commit slot free commits the group itself and answers the others; the rest wait
    // for their answer. No thread is handed a post, so a lone post costs no wake-up.
    QueuedPost queued{post, nowMs, {}};
    std::future<PostOutcome> answer = queued.answer.get_future();
    std::unique_lock lock(queueMutex_);
    queue_.push_back(&queued);
    for (;;) {
        if (queued.taken) {
            queuedDone_.wait(lock, [&] { return queued.answered; });
            break;
        }
        if (committers_ == 0) {
            queuedDone_.wait(lock);
            continue;
        }
        std::vector<QueuedPost*> group;
        while (!queue_.empty() && group.size() < largestGroup) {
            group.push_back(queue_.front());
            group.back()->taken = true;
            queue_.pop_front();
        }
        --committers_;
        lock.unlock();
        commitGroup(group);
        lock.lock();
        ++committers_;
        for (QueuedPost* each : group) {
            each->answered = true; // `queued` among them
        }
        queuedDone_.notify_all();
    }
    lock.unlock();
    return answer.get();
}

void BoardStore::commitGroup(std::vector<QueuedPost*>& group) {
    std::vector<PostOutcome> outcomes;
    bool together = false;
    try {
        Lease lease(*this);
        together = postTogether(*lease, group, outcomes);
    } catch (...) {
        // A failed group (a deadlock with another server, a lost connection) is tried
        // again one post at a time, so one post's trouble is no other's.
    }
    if (together) {
        for (std::size_t i = 0; i < group.size(); ++i) {
            group[i]->answer.set_value(outcomes[i]);
        }
        return;
    }
    for (QueuedPost* queued : group) {
        try {
            Lease lease(*this);
            queued->answer.set_value(postAlone(*lease, *queued));
        } catch (...) {
            queued->answer.set_exception(std::current_exception());
        }
    }
}

bool BoardStore::postTogether(SqlSession& session, const std::vector<QueuedPost*>& group,
                              std::vector<PostOutcome>& outcomes) {
    // The plain case in two round trips whatever the group's size: first every post's
    // statements, then the counts, the ranks and the commit. Anything else (a retry of a
    // key, a used stamp) sends the whole group back to go one post at a time.
    // In the order of the players, so two groups lock their rows in one order.
    std::vector<std::size_t> order(group.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::stable_sort(order.begin(), order.end(), [&](std::size_t left, std::size_t right) {
        return group[left]->post.player < group[right]->post.player;
    });
    constexpr std::size_t statementsPerPost = 4;
    std::vector<SqlStatement> statements;
    statements.reserve(group.size() * statementsPerPost);
    for (const std::size_t i : order) {
        const ScorePost& post = group[i]->post;
        const std::int64_t nowMs = group[i]->nowMs;
        statements.push_back({insertPost, {post.player, post.key, post.board, post.score, nowMs}});
        statements.push_back({moveStamp, {post.timeMs, post.player}});
        statements.push_back({selectBest, {post.board, post.player}});
        statements.push_back({raiseBest, {post.board, post.player, post.score, nowMs}});
    }
    SqlTransaction transaction(session);
    const std::vector<SqlResult> answers = session.runEach(statements);
    outcomes.assign(group.size(), PostOutcome{});
    RankChanges changes;
    for (std::size_t n = 0; n < order.size(); ++n) {
        const SqlResult* answer = &answers[n * statementsPerPost];
        const ScorePost& post = group[order[n]]->post;
        if (answer[0].changed == 0 || answer[1].changed == 0) {
            return false; // a key seen before, or a stamp used: rolled back
        }
        const std::optional<std::int64_t> earlierBest =
            answer[2].rows.empty() ? std::nullopt : std::optional(sqlInteger(answer[2].rows[0][0]));
        PostOutcome& outcome = outcomes[order[n]];
        if (!earlierBest || post.score > *earlierBest) {
            changes.move(post.board, earlierBest, post.score);
            outcome.best = post.score;
        } else {
            outcome.best = *earlierBest;
        }
    }
    std::vector<SqlStatement> closing = changes.statements();
    std::map<std::pair<std::string, std::int64_t>, std::size_t> rankAt;
    for (std::size_t i = 0; i < group.size(); ++i) {
        const std::pair<std::string, std::int64_t> at{group[i]->post.board, outcomes[i].best};
        if (rankAt.emplace(at, closing.size()).second) {
            closing.push_back(rankStatement(at.first, at.second));
        }
    }
    const std::vector<SqlResult> closed = transaction.commitAfter(closing);
    for (std::size_t i = 0; i < group.size(); ++i) {
        outcomes[i].rank = rankFrom(closed[rankAt.at({group[i]->post.board, outcomes[i].best})]);
    }
    return true;
}

PostOutcome BoardStore::postAlone(SqlSession& session, const QueuedPost& queued) {
    SqlTransaction transaction(session);
    RankChanges changes;
    bool undo = false;
    PostOutcome outcome = postInside(session, queued.post, queued.nowMs, changes, undo);
    if (undo) {
        return outcome; // refused, and rolled back
    }
    if (outcome.result != PostResult::stored && outcome.result != PostResult::duplicate) {
        transaction.commit(); // nothing was written
        return outcome;
    }
    std::vector<SqlStatement> closing = changes.statements();
    closing.push_back(rankStatement(queued.post.board, outcome.best));
    outcome.rank = rankFrom(transaction.commitAfter(closing).back());
    return outcome;
}

PostOutcome BoardStore::postInside(SqlSession& session, const ScorePost& post, std::int64_t nowMs,
                                   RankChanges& changes, bool& undo) {
    PostOutcome outcome;
    const std::int64_t inserted =
        session.execute(insertPost, {post.player, post.key, post.board, post.score, nowMs});
    auto stampIsNew = [&] { return session.execute(moveStamp, {post.timeMs, post.player}) > 0; };
    if (inserted == 0) {
        const auto earlier = session.query(
            "SELECT board, score FROM posts WHERE player = $1 AND idempotency_key = $2",
            {post.player, post.key});
        if (earlier.empty() || sqlText(earlier[0][0]) != post.board ||
            sqlInteger(earlier[0][1]) != post.score) {
            // Nothing is written yet: tell a replay from a reused key by the time stamp.
            const auto last =
                session.query("SELECT last_time FROM players WHERE id = $1", {post.player});
            outcome.result = !last.empty() && sqlInteger(last[0][0]) >= post.timeMs
                                 ? PostResult::replayed
                                 : PostResult::keyReused;
            return outcome;
        }
        if (!stampIsNew()) {
            outcome.result = PostResult::replayed;
            return outcome;
        }
        outcome.result = PostResult::duplicate;
        const auto best =
            session.query("SELECT score FROM best_scores WHERE board = $1 AND player = $2",
                          {post.board, post.player});
        outcome.best = best.empty() ? post.score : sqlInteger(best[0][0]);
        return outcome;
    }
    if (!stampIsNew()) {
        undo = true; // the post row just written goes with the transaction
        outcome.result = PostResult::replayed;
        return outcome;
    }
    const auto before =
        session.query("SELECT score FROM best_scores WHERE board = $1 AND player = $2",
                      {post.board, post.player});
    const std::optional<std::int64_t> earlierBest =
        before.empty() ? std::nullopt : std::optional(sqlInteger(before[0][0]));
    if (!earlierBest || post.score > *earlierBest) {
        session.execute("INSERT INTO best_scores (board, player, score, reached_at)"
                        " VALUES ($1, $2, $3, $4) ON CONFLICT (board, player) DO UPDATE"
                        " SET score = excluded.score, reached_at = excluded.reached_at",
                        {post.board, post.player, post.score, nowMs});
        changes.move(post.board, earlierBest, post.score);
        outcome.best = post.score;
    } else {
        outcome.best = *earlierBest;
    }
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
    // The player's best as it stands, held until the end (PostgreSQL; SQLite's write
    // transaction is alone anyway): two runs of one player checked at once both count.
    const auto before = session.query(
        std::string("SELECT score FROM best_scores WHERE board = $1 AND player = $2") +
            (session.skipsLockedRows() ? " FOR UPDATE" : ""),
        {post.board, post.player});
    const std::optional<std::int64_t> earlierBest =
        before.empty() ? std::nullopt : std::optional(sqlInteger(before[0][0]));
    if (inserted == 0) {
        outcome.result = PostResult::duplicate; // checked twice (a worker died): counted once
        outcome.best = earlierBest.value_or(post.score);
    } else {
        // A board of wins counts one more; the others keep the best.
        const std::int64_t score = countsWins ? earlierBest.value_or(0) + 1 : post.score;
        if (!earlierBest || score > *earlierBest) {
            session.execute("INSERT INTO best_scores (board, player, score, reached_at)"
                            " VALUES ($1, $2, $3, $4) ON CONFLICT (board, player) DO UPDATE"
                            " SET score = excluded.score, reached_at = excluded.reached_at",
                            {post.board, post.player, score, nowMs});
            RankChanges changes;
            changes.move(post.board, earlierBest, score);
            changes.apply(session);
            outcome.best = score;
        } else {
            outcome.best = *earlierBest;
        }
    }
    transaction.commit();
    return outcome;
}

bool BoardStore::removeBest(const std::string& board, const std::string& player) {
    Lease lease(*this);
    SqlSession& session = *lease;
    SqlTransaction transaction(session);
    const auto before = session.query(
        "SELECT score FROM best_scores WHERE board = $1 AND player = $2", {board, player});
    if (before.empty()) {
        return false;
    }
    session.execute("DELETE FROM best_scores WHERE board = $1 AND player = $2", {board, player});
    RankChanges changes;
    changes.move(board, sqlInteger(before[0][0]), std::nullopt);
    changes.apply(session);
    transaction.commit();
    return true;
}

std::vector<BoardEntry> BoardStore::top(const std::string& board, int count) {
    Lease lease(*this);
    SqlTransaction transaction(*lease, false);
    auto entries = topIn(*lease, board, count);
    transaction.commit();
    return entries;
}

std::vector<BoardEntry> BoardStore::topIn(SqlSession& session, const std::string& board,
                                          int count) {
    return topFrom(session.runEach({topStatement(board, count)})[0].rows);
}

SqlStatement BoardStore::topStatement(const std::string& board, int count) {
    return {selectEntry + " WHERE b.board = $1 ORDER BY b.score DESC, b.reached_at, b.player"
                          " LIMIT $2",
            {board, std::int64_t{count}}};
}

std::vector<BoardEntry> BoardStore::topFrom(const std::vector<SqlRow>& rows) {
    std::vector<BoardEntry> entries;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        BoardEntry entry = entryOf(rows[i]);
        entry.rank = i > 0 && entry.score == entries.back().score
                         ? entries.back().rank
                         : static_cast<std::int64_t>(i) + 1;
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::optional<BoardEntry> BoardStore::standing(const std::string& board,
                                               const std::string& player) {
    Lease lease(*this);
    SqlTransaction transaction(*lease, false);
    auto entry = standingIn(*lease, board, player);
    transaction.commit();
    return entry;
}

std::optional<BoardEntry> BoardStore::standingIn(SqlSession& session, const std::string& board,
                                                 const std::string& player) {
    const auto rows =
        session.query(selectEntry + " WHERE b.board = $1 AND b.player = $2", {board, player});
    if (rows.empty()) {
        return std::nullopt;
    }
    BoardEntry entry = entryOf(rows[0]);
    entry.rank = rankOfScore(session, board, entry.score);
    return entry;
}

std::vector<BoardEntry> BoardStore::around(const std::string& board, const std::string& player,
                                           int count) {
    Lease lease(*this);
    SqlTransaction transaction(*lease, false);
    const std::optional<BoardEntry> self = standingIn(*lease, board, player);
    auto entries = self ? aroundIn(*lease, board, *self, count) : std::vector<BoardEntry>{};
    transaction.commit();
    return entries;
}

BoardView BoardStore::view(const std::string& board, const std::optional<std::string>& player,
                           int top, int around) {
    // Two round trips: the top and the player's own row, then the rank and the rows beside
    // it with the commit; one snapshot for all of it.
    Lease lease(*this);
    SqlSession& session = *lease;
    SqlTransaction transaction(session, false);
    BoardView view;
    std::vector<SqlStatement> first{topStatement(board, top)};
    if (player) {
        first.push_back({selectEntry + " WHERE b.board = $1 AND b.player = $2", {board, *player}});
    }
    const std::vector<SqlResult> answers = session.runEach(first);
    view.top = topFrom(answers[0].rows);
    if (!player || answers[1].rows.empty()) {
        transaction.commit();
        return view;
    }
    BoardEntry self = entryOf(answers[1].rows[0]);
    std::vector<SqlStatement> second{rankStatement(board, self.score)};
    for (SqlStatement& statement : aroundStatements(board, self, around)) {
        second.push_back(std::move(statement));
    }
    const std::vector<SqlResult> closed = transaction.commitAfter(second);
    self.rank = rankFrom(closed[0]);
    view.around = aroundFrom(self, {closed.begin() + 1, closed.end()}, around);
    view.standing = std::move(self);
    return view;
}

std::vector<BoardEntry> BoardStore::aroundIn(SqlSession& session, const std::string& board,
                                             const BoardEntry& self, int count) {
    return aroundFrom(self, session.runEach(aroundStatements(board, self, count)), count);
}

std::vector<SqlStatement> BoardStore::aroundStatements(const std::string& board,
                                                       const BoardEntry& self, int count) {
    // The board's order is score down, then the earlier to reach it, then the id. Each
    // side is read as the rest of the player's own score, then the scores beyond it: both
    // a seek in best_scores_in_order and a short scan. Each row comes with the number of
    // players at its score, from which the ranks follow.
    const std::string entryWithPlayersAt =
        "SELECT b.player, p.name, b.score, b.reached_at,"
        " (SELECT r.players FROM rank_counts r WHERE r.board = b.board AND r.level = 0"
        " AND r.bucket = b.score)"
        " FROM best_scores b JOIN players p ON p.id = b.player";
    const std::vector<SqlValue> tie{board, self.score, self.reachedAt, self.player,
                                    std::int64_t{count}};
    const std::vector<SqlValue> beyond{board, self.score, std::int64_t{count}};
    return {
        {"SELECT players FROM rank_counts WHERE board = $1 AND level = 0 AND bucket = $2",
         {board, self.score}},
        {entryWithPlayersAt + " WHERE b.board = $1 AND b.score = $2"
                              " AND (b.reached_at, b.player) < ($3, $4)"
                              " ORDER BY b.reached_at DESC, b.player DESC LIMIT $5",
         tie},
        {entryWithPlayersAt + " WHERE b.board = $1 AND b.score > $2"
                              " ORDER BY b.score, b.reached_at DESC, b.player DESC LIMIT $3",
         beyond},
        {entryWithPlayersAt + " WHERE b.board = $1 AND b.score = $2"
                              " AND (b.reached_at, b.player) > ($3, $4)"
                              " ORDER BY b.reached_at, b.player LIMIT $5",
         tie},
        {entryWithPlayersAt + " WHERE b.board = $1 AND b.score < $2"
                              " ORDER BY b.score DESC, b.reached_at, b.player LIMIT $3",
         beyond},
    };
}

std::vector<BoardEntry> BoardStore::aroundFrom(const BoardEntry& self,
                                               const std::vector<SqlResult>& answers, int count) {
    auto playersIn = [](const SqlValue& value) {
        return std::holds_alternative<std::nullptr_t>(value) ? 0 : sqlInteger(value);
    };
    const std::int64_t atOwnScore = answers[0].rows.empty() ? 0 : playersIn(answers[0].rows[0][0]);
    // Nearest first on each side: the rest of the player's score, then beyond it.
    auto side = [&](const SqlResult& tie, const SqlResult& beyond) {
        std::vector<std::pair<BoardEntry, std::int64_t>> rows;
        for (const SqlResult* part : {&tie, &beyond}) {
            for (const SqlRow& row : part->rows) {
                if (std::ssize(rows) < count) {
                    rows.emplace_back(entryOf(row), playersIn(row[4]));
                }
            }
        }
        return rows;
    };
    const auto above = side(answers[1], answers[2]);
    const auto below = side(answers[3], answers[4]);
    // The entries are consecutive on the board, so no score lies between two of them:
    // a rank differs from its neighbour's by the players at the higher of the two scores.
    std::vector<BoardEntry> entries(above.size());
    BoardEntry nearer = self;
    for (std::size_t i = 0; i < above.size(); ++i) {
        BoardEntry entry = above[i].first;
        entry.rank = entry.score == nearer.score ? nearer.rank : nearer.rank - above[i].second;
        entries[above.size() - 1 - i] = entry;
        nearer = entry;
    }
    entries.push_back(self);
    std::int64_t playersAtNearer = atOwnScore;
    nearer = self;
    for (const auto& [row, playersAt] : below) {
        BoardEntry entry = row;
        entry.rank = entry.score == nearer.score ? nearer.rank : nearer.rank + playersAtNearer;
        entries.push_back(entry);
        nearer = entry;
        playersAtNearer = playersAt;
    }
    return entries;
}

std::map<std::string, std::int64_t> BoardStore::bests(const std::string& player) {
    Lease lease(*this);
    SqlTransaction transaction(*lease, false);
    std::map<std::string, std::int64_t> scores;
    // best_scores is kept at one row per board and player, so no entry overwrites another. The map
    // returns them sorted by board id.
    for (const auto& row :
         (*lease).query("SELECT board, score FROM best_scores WHERE player = $1", {player})) {
        scores[sqlText(row[0])] = sqlInteger(row[1]);
    }
    transaction.commit();
    return scores;
}

// Includes the keys of posts that did not beat the player's best, since an accepted post is
// recorded either way. They come sorted by key, not by time.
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
