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
    if (sqlite3_open_v2(path.c_str(), &database_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        error_ = database_ != nullptr ? sqlite3_errmsg(database_) : "cannot open";
        sqlite3_close(database_);
        database_ = nullptr;
        return;
    }
    sqlite3_busy_timeout(database_, 1000);
    if (!run(schema)) {
        sqlite3_close(database_);
        database_ = nullptr;
    }
}

LeaderboardOutbox::~LeaderboardOutbox() {
    sqlite3_close(database_);
}

bool LeaderboardOutbox::run(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(database_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        error_ = message != nullptr ? message : "failed";
        sqlite3_free(message);
        return false;
    }
    return true;
}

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

std::optional<QueuedPost> LeaderboardOutbox::next(const std::string& server) {
    std::lock_guard lock(mutex_);
    if (database_ == nullptr) {
        return std::nullopt;
    }
    Statement pick(database_,
                   "SELECT o.id, o.board, o.score, o.idempotency_key FROM board_outbox o"
                   " WHERE o.server = ? AND o.state = 'waiting'"
                   " ORDER BY (SELECT MIN(f.id) FROM board_outbox f WHERE f.server = o.server"
                   "  AND f.board = o.board AND f.state = 'waiting'), o.score DESC, o.id"
                   " LIMIT 1");
    pick.bind(1, server);
    if (pick.step() != SQLITE_ROW) {
        return std::nullopt;
    }
    return QueuedPost{pick.integer(0), pick.text(1), pick.integer(2), pick.text(3)};
}

void LeaderboardOutbox::markSent(const QueuedPost& post) {
    std::lock_guard lock(mutex_);
    Statement update(database_, "UPDATE board_outbox SET state = 'sent' WHERE id = ?");
    update.bind(1, post.id).step();
    // Only now that the board has this score do the lower ones change nothing.
    Statement drop(database_, "UPDATE board_outbox SET state = 'superseded'"
                              " WHERE server = (SELECT server FROM board_outbox WHERE id = ?)"
                              " AND board = ? AND state = 'waiting' AND score <= ?");
    drop.bind(1, post.id).bind(2, post.board).bind(3, post.score);
    drop.step();
}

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
    return count.step() == SQLITE_ROW ? static_cast<int>(count.integer(0)) : 0;
}

} // namespace app
