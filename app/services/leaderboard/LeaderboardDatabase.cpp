/*
 * Keeps posted scores in an SQLite file and answers the best and most recent ones for a player on
 * a board. Opening starts with an examination, whose verdict leads to creating the file, using it,
 * leaving it closed with an error, or moving it aside and starting afresh. From then on a null
 * database_ is the one sign that the scores cannot be used. record() tries to open again in that
 * state, while the const readers just return nothing.
 */
#include "app/services/leaderboard/LeaderboardDatabase.hpp"

#include "engine/SqliteFile.hpp"

#include <sqlite3.h>

namespace app {

namespace {

// "HovL": marks the file as this program's scores.
constexpr engine::FileMarks scoreMarks{1215264332, 1};
// The numbers repeat those in scoreMarks, which open() hands to the examination. Change both
// together, or newly made files would carry marks other than the ones looked for.
constexpr const char* markFile = "PRAGMA application_id = 1215264332; PRAGMA user_version = 1;";
constexpr int busyMilliseconds = 1000;

constexpr const char* schema = "CREATE TABLE IF NOT EXISTS scores ("
                               " id INTEGER PRIMARY KEY,"
                               " board TEXT NOT NULL,"
                               " player TEXT NOT NULL,"
                               " score INTEGER NOT NULL,"
                               " posted_at INTEGER NOT NULL);"
                               "CREATE INDEX IF NOT EXISTS scores_by_board"
                               " ON scores (board, player, score);";

// Preparing this already fails if the table or one of the columns is absent, and LIMIT 0 keeps it
// from reading any row.
constexpr const char* hasScoreTable =
    "SELECT id, board, player, score, posted_at FROM scores LIMIT 0";
// The first layout had only the table and its index, and no marks.
constexpr const char* onlyScoreTable =
    "SELECT count(*) FROM sqlite_schema WHERE name NOT IN ('scores', 'scores_by_board')";

// True when the statement compiles and its first step gives a row or finishes. firstColumn is
// written only when there is a row, so the caller's initial value survives a failure.
bool succeeds(sqlite3* database, const char* sql, std::int64_t* firstColumn = nullptr) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(database, sql, -1, &statement, nullptr) != SQLITE_OK) {
        return false;
    }
    const int code = sqlite3_step(statement);
    if (firstColumn != nullptr && code == SQLITE_ROW) {
        *firstColumn = sqlite3_column_int64(statement, 0);
    }
    sqlite3_finalize(statement);
    return code == SQLITE_ROW || code == SQLITE_DONE;
}

// One prepared statement, finalised whatever happens.
class Statement {
  public:
    Statement(sqlite3* database, const char* sql) {
        if (sqlite3_prepare_v2(database, sql, -1, &statement_, nullptr) != SQLITE_OK) {
            // A failed prepare is remembered as null, which ready() reports and which the
            // destructor may pass to sqlite3_finalize without harm.
            statement_ = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ready() const { return statement_ != nullptr; }
    void bind(int index, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite take its own copy, so the string may go away before the
        // statement is stepped. Parameters count from 1, while the result columns below count from
        // 0.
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

LeaderboardDatabase::LeaderboardDatabase(const std::string& path) : path_(path) {
    open();
}

void LeaderboardDatabase::open() {
    // A database in memory has no file to examine, mark or move aside.
    if (path_ == ":memory:") {
        openExisting(false);
        return;
    }
    bool unmarked = false;
    const engine::FileExamination examination = engine::examineFile(
        path_, scoreMarks, busyMilliseconds,
        [](sqlite3* database) {
            if (!succeeds(database, hasScoreTable)) {
                return engine::FileExamination{engine::FileVerdict::NotOurs,
                                               "it has no table of scores"};
            }
            return engine::FileExamination{engine::FileVerdict::Ours, {}};
        },
        [&](sqlite3* database, const engine::FileMarks& found) -> std::optional<std::string> {
            // Starts at -1 so that only a count really read as 0 can pass the test below.
            std::int64_t others = -1;
            // An unmarked file is accepted only if both marks are zero, the score columns are
            // there and the schema holds nothing besides the table and its index. One further
            // table gives others = 1, and the file is treated as foreign.
            if (found.applicationId == 0 && found.formatVersion == 0 &&
                succeeds(database, hasScoreTable) && succeeds(database, onlyScoreTable, &others) &&
                others == 0) {
                unmarked = true;
                return std::nullopt;
            }
            return "it is another program's database";
        });
    switch (examination.verdict) {
    case engine::FileVerdict::Absent:
        create();
        return;
    case engine::FileVerdict::Ours:
        openExisting(unmarked);
        return;
    case engine::FileVerdict::Newer:
        // Stops record() from trying to open the file again, which it does after the other
        // failures.
        newer_ = true;
        error_ = path_ + " " + examination.reason + "; it is left as it is";
        return;
    case engine::FileVerdict::Unavailable:
        // newer_ stays false here, so a file that was only locked or unreadable for a while gets
        // another chance at the next record().
        error_ = "cannot read " + path_ + " (" + examination.reason + ")";
        return;
    case engine::FileVerdict::NotOurs:
        break;
    }
    std::string why;
    // Without a destination the foreign file is still in place, so nothing may be created at that
    // path and database_ stays null.
    const std::optional<std::string> destination = engine::moveAside(path_, why);
    if (!destination) {
        error_ = path_ + " is not a score file of ours (" + examination.reason +
                 ") and could not be moved aside (" + why + ")";
        return;
    }
    // Set before create(), so the user can still learn where the old file went if making the new
    // one fails.
    notice_ = path_ + " was not a score file of ours (" + examination.reason + "); moved it to " +
              *destination + " and started a new one";
    create();
}

bool LeaderboardDatabase::create() {
    std::string why;
    // Marks and tables are committed in one transaction, so there is no state in which the file
    // has one without the other.
    if (!engine::createComplete(path_, std::string("BEGIN; ") + markFile + schema + "COMMIT;",
                                why)) {
        error_ = "cannot create " + path_ + " (" + why + ")";
        return false;
    }
    return openExisting(false);
}

// Opens the file for use and runs the schema on it every time, which changes nothing where the
// table and index exist. With addMarks the marks are written in the same transaction. On failure
// the handle is closed and database_ is null again, so a later attempt starts clean.
bool LeaderboardDatabase::openExisting(bool addMarks) {
    const int code = path_ == ":memory:" ? sqlite3_open(path_.c_str(), &database_)
                                         : engine::openForWriting(path_, &database_);
    std::string setUp = schema;
    if (addMarks) {
        setUp = std::string("BEGIN; ") + markFile + schema + "COMMIT;";
    }
    char* message = nullptr;
    // The order matters: a failed open skips the rest, and the comma sets the busy timeout before
    // the schema runs, so a lock held elsewhere is waited for up to a second.
    if (code != SQLITE_OK ||
        (sqlite3_busy_timeout(database_, busyMilliseconds),
         sqlite3_exec(database_, setUp.c_str(), nullptr, nullptr, &message)) != SQLITE_OK) {
        // The text is copied into error_ before the message is freed and the handle closed, since
        // both own memory it may come from.
        error_ = message != nullptr     ? message
                 : database_ != nullptr ? sqlite3_errmsg(database_)
                                        : "cannot open";
        sqlite3_free(message);
        // SQLite can hand back a handle even when opening fails, and it has to be closed too.
        // Closing also rolls back a transaction left half done.
        sqlite3_close(database_);
        database_ = nullptr;
        return false;
    }
    // An earlier failed attempt may have left its reason here.
    error_.clear();
    return true;
}

LeaderboardDatabase::~LeaderboardDatabase() {
    sqlite3_close(database_);
}

bool LeaderboardDatabase::record(const std::string& board, const PostedScore& posted) {
    if (database_ == nullptr && !newer_) {
        open(); // a lock or a full disk may have passed since
    }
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
    // MAX over no rows still yields one row, holding NULL. Testing for it keeps "no score yet"
    // apart from a best score of 0.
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
    // Ordered by id, thus by insertion, so a clock set back between two posts does not change
    // which one counts as newer.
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
