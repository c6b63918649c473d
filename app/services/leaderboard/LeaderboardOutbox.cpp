/*
 * Keeps posts for board servers in an SQLite table and moves each row through its states. A row
 * starts as waiting, is picked by `next`, and ends as sent, superseded or refused; a run taken for
 * checking is sent too, with its progress in a second column. The public calls that use the
 * database hold one mutex, as both threads share the connection. Marking a success also retires
 * waiting rows that can no longer improve the player's best. If the database cannot be opened or
 * prepared, the handle stays null and `error()` says why.
 */
#include "app/services/leaderboard/LeaderboardOutbox.hpp"

#include "app/services/leaderboard/SqliteStatement.hpp"
#include "boards/protocol/Signature.hpp"

#include <sqlite3.h>

namespace app {

namespace {

// Added beside the scores table; the scores themselves are left as they are.
constexpr const char* schema = "CREATE TABLE IF NOT EXISTS board_outbox ("
                               " id INTEGER PRIMARY KEY,"
                               " server TEXT NOT NULL,"
                               " board TEXT NOT NULL,"
                               " score INTEGER NOT NULL,"
                               " idempotency_key TEXT NOT NULL UNIQUE,"
                               " queued_at INTEGER NOT NULL,"
                               " state TEXT NOT NULL DEFAULT 'waiting'"
                               "  CHECK (state IN ('waiting', 'sent', 'superseded', 'refused')),"
                               " note TEXT);"
                               "CREATE INDEX IF NOT EXISTS board_outbox_waiting"
                               " ON board_outbox (server, state, board, score);";

constexpr std::size_t keyBytes = 16;

using Statement = SqliteStatement;

} // namespace

LeaderboardOutbox::LeaderboardOutbox(const std::string& path) {
    // SQLite usually hands back a handle even when opening fails. The message is read from it
    // first, and then it still has to be closed.
    if (sqlite3_open_v2(path.c_str(), &database_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        error_ = database_ != nullptr ? sqlite3_errmsg(database_) : "cannot open";
        sqlite3_close(database_);
        database_ = nullptr;
        return;
    }
    // Another connection may hold a lock on the file; SQLite then keeps trying for up to a second
    // before a statement fails as busy.
    sqlite3_busy_timeout(database_, 1000);
    if (!run(schema) || !addRunColumns()) {
        sqlite3_close(database_);
        database_ = nullptr;
    }
}

LeaderboardOutbox::~LeaderboardOutbox() {
    sqlite3_close(database_);
}

// Runs with their replays came later: older files get the columns on first use.
bool LeaderboardOutbox::addRunColumns() {
    // Gives one row for each column of the table. The schema above does not name `replay`, so a
    // new file also gets the columns here, and finding `replay` stands for all four.
    Statement columns(database_, "SELECT name FROM pragma_table_info('board_outbox')");
    bool has = false;
    while (columns.step() == SQLITE_ROW) {
        has = has || columns.text(0) == "replay";
    }
    if (has) {
        return true;
    }
    return run("ALTER TABLE board_outbox ADD COLUMN replay TEXT;"
               "ALTER TABLE board_outbox ADD COLUMN counts_each INTEGER NOT NULL DEFAULT 0;"
               "ALTER TABLE board_outbox ADD COLUMN run_id TEXT;"
               "ALTER TABLE board_outbox ADD COLUMN check_state TEXT;");
}

// Takes no lock, as it runs only during construction. The message belongs to SQLite, so it is
// copied into `error_` before being freed.
bool LeaderboardOutbox::run(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(database_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        error_ = message != nullptr ? message : "failed";
        sqlite3_free(message);
        return false;
    }
    return true;
}

// Leaves `state` to its default, 'waiting', and `replay` null, which marks a plain score. The same
// score queued twice makes two rows with different keys; once one is sent, `markSent` retires the
// other.
bool LeaderboardOutbox::enqueue(const std::string& server, const std::string& board,
                                std::int64_t score, std::int64_t queuedAt) {
    std::lock_guard lock(mutex_);
    if (database_ == nullptr) {
        return false;
    }
    Statement insert(database_, "INSERT INTO board_outbox"
                                " (server, board, score, idempotency_key, queued_at)"
                                " VALUES (?, ?, ?, ?, ?)");
    insert.bind(1, server).bind(2, board).bind(3, score).bind(4, boards::randomHex(keyBytes));
    insert.bind(5, queuedAt);
    if (insert.step() != SQLITE_DONE) {
        error_ = sqlite3_errmsg(database_);
        return false;
    }
    return true;
}

bool LeaderboardOutbox::enqueueRun(const std::string& server, const std::string& board,
                                   std::int64_t score, const std::string& replay, bool countsEach,
                                   std::int64_t queuedAt) {
    std::lock_guard lock(mutex_);
    if (database_ == nullptr) {
        return false;
    }
    Statement insert(database_,
                     "INSERT INTO board_outbox (server, board, score, idempotency_key, queued_at,"
                     " replay, counts_each) VALUES (?, ?, ?, ?, ?, ?, ?)");
    insert.bind(1, server).bind(2, board).bind(3, score).bind(4, boards::randomHex(keyBytes));
    // The flag is stored as 1 or 0, and decides in `markChecked` whether the row can be retired.
    insert.bind(5, queuedAt).bind(6, replay).bind(7, std::int64_t{countsEach ? 1 : 0});
    if (insert.step() != SQLITE_DONE) {
        error_ = sqlite3_errmsg(database_);
        return false;
    }
    return true;
}

// The state becomes 'sent' because the table's CHECK does not allow 'checking' there;
// `check_state` carries that part. `next` and `waiting` therefore pass the row over while
// `checking` finds it.
void LeaderboardOutbox::markChecking(std::int64_t id, const std::string& runId) {
    std::lock_guard lock(mutex_);
    // The replay has done its work once the server keeps it.
    Statement update(database_, "UPDATE board_outbox SET state = 'sent', run_id = ?,"
                                " check_state = 'checking', replay = NULL WHERE id = ?");
    update.bind(1, runId).bind(2, id).step();
}

// Copies the rows out, so the mutex is free again while the caller asks the server about each run.
std::vector<CheckingRun> LeaderboardOutbox::checking(const std::string& server) {
    std::lock_guard lock(mutex_);
    std::vector<CheckingRun> runs;
    if (database_ == nullptr) {
        return runs;
    }
    Statement pick(database_, "SELECT id, board, score, run_id FROM board_outbox"
                              " WHERE server = ? AND check_state = 'checking' ORDER BY id");
    pick.bind(1, server);
    while (pick.step() == SQLITE_ROW) {
        runs.push_back({pick.integer(0), pick.text(1), pick.integer(2), pick.text(3)});
    }
    return runs;
}

void LeaderboardOutbox::markChecked(std::int64_t id, const std::string& verdict,
                                    const std::string& reason) {
    std::lock_guard lock(mutex_);
    Statement update(database_, "UPDATE board_outbox SET check_state = ?, note = ? WHERE id = ?");
    // Any verdict other than 'checking' takes the row out of what `checking` returns, so it is not
    // asked about again.
    update.bind(1, verdict).bind(2, reason).bind(3, id).step();
    if (verdict != "verified") {
        return;
    }
    // A board keeps a player's best: lower runs waiting for it change nothing now. Each
    // win counts, so none of those is moot.
    Statement drop(database_,
                   "UPDATE board_outbox SET state = 'superseded' WHERE state = 'waiting'"
                   " AND counts_each = 0 AND replay IS NOT NULL AND (server, board) ="
                   " (SELECT server, board FROM board_outbox WHERE id = ? AND counts_each = 0)"
                   " AND score <= (SELECT score FROM board_outbox WHERE id = ?)");
    // For a verified best of 500, waiting runs of 300 and 500 on the same server and board are
    // retired, while one of 700 stays. For a win the inner SELECT finds no row, the comparison is
    // null, and nothing is retired. Plain scores are left to `markSent`.
    drop.bind(1, id).bind(2, id).step();
}

std::optional<QueuedPost> LeaderboardOutbox::next(const std::string& server) {
    std::lock_guard lock(mutex_);
    if (database_ == nullptr) {
        return std::nullopt;
    }
    // Boards take turns by their oldest waiting row, and within a board the highest score goes
    // first. With board A holding row 3 (100 points) and row 7 (400), and board B row 5 (900), A
    // comes first because 3 is lower than 5, and its row 7 is picked. Equal scores go by id.
    Statement pick(database_,
                   "SELECT o.id, o.board, o.score, o.idempotency_key, o.replay, o.counts_each"
                   " FROM board_outbox o"
                   " WHERE o.server = ? AND o.state = 'waiting'"
                   " ORDER BY (SELECT MIN(f.id) FROM board_outbox f WHERE f.server = o.server"
                   "  AND f.board = o.board AND f.state = 'waiting'), o.score DESC, o.id"
                   " LIMIT 1");
    pick.bind(1, server);
    if (pick.step() != SQLITE_ROW) {
        return std::nullopt;
    }
    // A null replay becomes an empty string, by which the sender tells a plain score from a run.
    return QueuedPost{pick.integer(0),
                      pick.text(1),
                      pick.integer(2),
                      pick.text(3),
                      pick.isNull(4) ? std::string() : pick.text(4),
                      pick.integer(5) != 0};
}

void LeaderboardOutbox::markSent(const QueuedPost& post) {
    std::lock_guard lock(mutex_);
    Statement update(database_, "UPDATE board_outbox SET state = 'sent' WHERE id = ?");
    // Marked before the second statement, which looks only at waiting rows and so cannot retire
    // the post just sent.
    update.bind(1, post.id).step();
    // Only now that the board has this score do the lower ones change nothing.
    Statement drop(database_, "UPDATE board_outbox SET state = 'superseded'"
                              " WHERE server = (SELECT server FROM board_outbox WHERE id = ?)"
                              " AND board = ? AND state = 'waiting' AND score <= ?"
                              " AND replay IS NULL");
    // After 400 is sent, waiting plain scores of 100 and 400 on that board are retired and 450
    // stays. The server is looked up through the row's id, since the post does not carry it; rows
    // with a replay are not touched.
    drop.bind(1, post.id).bind(2, post.board).bind(3, post.score);
    drop.step();
}

// Changes this row alone, so `next` can go on to the lower scores of the same board. The reason is
// kept in `note`.
void LeaderboardOutbox::markRefused(std::int64_t id, const std::string& why) {
    std::lock_guard lock(mutex_);
    Statement update(database_, "UPDATE board_outbox SET state = 'refused', note = ? WHERE id = ?");
    update.bind(1, why).bind(2, id).step();
}

int LeaderboardOutbox::waiting(const std::string& server) {
    std::lock_guard lock(mutex_);
    Statement count(database_,
                    "SELECT COUNT(*) FROM board_outbox WHERE server = ? AND state = 'waiting'");
    count.bind(1, server);
    // COUNT gives a row even when nothing matches, so the 0 here answers for a statement that
    // failed.
    return count.step() == SQLITE_ROW ? static_cast<int>(count.integer(0)) : 0;
}

} // namespace app
