#include "app/services/leaderboard/LeaderboardDatabase.hpp"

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

// One prepared statement, finalised whatever happens.
class Statement {
  public:
    Statement(sqlite3* database, const char* sql) {
        if (sqlite3_prepare_v2(database, sql, -1, &statement_, nullptr) != SQLITE_OK) {
            statement_ = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ready() const { return statement_ != nullptr; }
    void bind(int index, const std::string& text) {
        sqlite3_bind_text(statement_, index, text.c_str(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
    }
    void bind(int index, std::int64_t value) { sqlite3_bind_int64(statement_, index, value); }
    int step() { return sqlite3_step(statement_); }
    std::int64_t integer(int column) const { return sqlite3_column_int64(statement_, column); }
    std::string text(int column) const {
        const unsigned char* value = sqlite3_column_text(statement_, column);
        return value == nullptr ? std::string() : reinterpret_cast<const char*>(value);
    }
    bool isNull(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }

  private:
    sqlite3_stmt* statement_ = nullptr;
};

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
