#include "app/services/leaderboard/LeaderboardDatabase.hpp"

#include "app/services/leaderboard/SqliteStatement.hpp"

#include <sqlite3.h>

namespace app {

namespace {

constexpr const char* schema = "CREATE TABLE IF NOT EXISTS scores ("
                               " id INTEGER PRIMARY KEY,"
                               " board TEXT NOT NULL,"
                               " player TEXT NOT NULL,"
                               " score INTEGER NOT NULL,"
                               " posted_at INTEGER NOT NULL);"
                               "CREATE INDEX IF NOT EXISTS scores_by_board"
                               " ON scores (board, player, score);";

using Statement = SqliteStatement;

} // namespace

LeaderboardDatabase::LeaderboardDatabase(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &database_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        error_ = database_ != nullptr ? sqlite3_errmsg(database_) : "cannot open";
        sqlite3_close(database_);
        database_ = nullptr;
        return;
    }
    sqlite3_busy_timeout(database_, 200);
    char* message = nullptr;
    if (sqlite3_exec(database_, schema, nullptr, nullptr, &message) != SQLITE_OK) {
        // Not a file of ours (or a damaged one): leave it as it is and keep no scores.
        error_ = message != nullptr ? message : "cannot create the scores table";
        sqlite3_free(message);
        sqlite3_close(database_);
        database_ = nullptr;
    }
}

LeaderboardDatabase::~LeaderboardDatabase() {
    sqlite3_close(database_);
}

bool LeaderboardDatabase::record(const std::string& board, const PostedScore& posted) {
    if (database_ == nullptr) {
        return false;
    }
    Statement insert(database_,
                     "INSERT INTO scores (board, player, score, posted_at) VALUES (?, ?, ?, ?)");
    if (!insert.ready()) {
        error_ = sqlite3_errmsg(database_);
        return false;
    }
    insert.bind(1, board);
    insert.bind(2, posted.player);
    insert.bind(3, posted.score);
    insert.bind(4, posted.postedAt);
    if (insert.step() != SQLITE_DONE) {
        error_ = sqlite3_errmsg(database_);
        return false;
    }
    return true;
}

std::optional<std::int64_t> LeaderboardDatabase::best(const std::string& board,
                                                      const std::string& player) const {
    if (database_ == nullptr) {
        return std::nullopt;
    }
    Statement query(database_, "SELECT MAX(score) FROM scores WHERE board = ? AND player = ?");
    if (!query.ready()) {
        return std::nullopt;
    }
    query.bind(1, board);
    query.bind(2, player);
    if (query.step() != SQLITE_ROW || query.isNull(0)) {
        return std::nullopt;
    }
    return query.integer(0);
}

std::vector<PostedScore> LeaderboardDatabase::recent(const std::string& board,
                                                     const std::string& player, int limit) const {
    std::vector<PostedScore> scores;
    if (database_ == nullptr) {
        return scores;
    }
    Statement query(database_, "SELECT player, score, posted_at FROM scores"
                               " WHERE board = ? AND player = ? ORDER BY id DESC LIMIT ?");
    if (!query.ready()) {
        return scores;
    }
    query.bind(1, board);
    query.bind(2, player);
    query.bind(3, static_cast<std::int64_t>(limit));
    while (query.step() == SQLITE_ROW) {
        scores.push_back({query.text(0), query.integer(1), query.integer(2)});
    }
    return scores;
}

} // namespace app
