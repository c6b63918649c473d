// The persistent store. Values live in memory; save writes the keys whose value differs
// from the file's into SQLite in one transaction. The file is in WAL mode with
// synchronous NORMAL, so a save does not wait on the disk; syncToDisk checkpoints and
// syncs. A file that is not ours is never written: it is moved aside first. A new file is
// made complete under another name and renamed into place, so a kill at any moment leaves
// either no store or a whole one.
#include "engine/Store.hpp"

#include "engine/Log.hpp"
#include "engine/SqliteFile.hpp"

#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <limits>

namespace engine {

namespace {

// "HovR": marks the file as this program's store.
constexpr FileMarks storeMarks{1215264338, 1};

constexpr const char* memoryPath = ":memory:";
// Long enough for another program's write to end at start-up; short enough that a save
// in a frame does not stall the picture.
constexpr int openBusyMilliseconds = 2000;
constexpr int saveBusyMilliseconds = 250;

constexpr const char* createStore = R"(
BEGIN IMMEDIATE;
PRAGMA application_id = 1215264338;
PRAGMA user_version = 1;
CREATE TABLE entries (
    key TEXT PRIMARY KEY NOT NULL,
    type TEXT NOT NULL CHECK (type IN ('integer', 'text')),
    integer_value INTEGER CHECK (integer_value BETWEEN -2147483648 AND 2147483647),
    text_value TEXT,
    CHECK ((type = 'integer') = (integer_value IS NOT NULL)),
    CHECK ((type = 'text') = (text_value IS NOT NULL))
) STRICT, WITHOUT ROWID;
COMMIT;
)";

constexpr const char* upsertEntry =
    "INSERT INTO entries (key, type, integer_value, text_value) VALUES (?1, ?2, ?3, ?4) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, "
    "integer_value = excluded.integer_value, text_value = excluded.text_value";

constexpr const char* selectEntries = "SELECT key, type, integer_value, text_value FROM entries";

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

std::string columnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    const int bytes = sqlite3_column_bytes(statement, column);
    return text != nullptr ? std::string(text, static_cast<std::size_t>(bytes)) : std::string();
}

std::string quoted(const std::string& key) {
    return "\"" + key + "\"";
}

// Writes a line that must reach the person at the terminal, not just the log file.
void report(Log& log, const std::string& line) {
    log.write(line);
    if (!log.echoes()) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

// Reads one row into `values`, or says why the row cannot be used.
std::optional<std::string> readEntry(sqlite3_stmt* rows,
                                     std::map<std::string, StoreValue>& values) {
    const std::string key = columnText(rows, 0);
    const std::string type = columnText(rows, 1);
    if (type == "integer") {
        if (sqlite3_column_type(rows, 2) != SQLITE_INTEGER) {
            return "it has no integer value";
        }
        const std::int64_t value = sqlite3_column_int64(rows, 2);
        if (value < std::numeric_limits<std::int32_t>::min() ||
            value > std::numeric_limits<std::int32_t>::max()) {
            return "its integer " + std::to_string(value) + " is out of range";
        }
        values[key] = static_cast<std::int32_t>(value);
        return std::nullopt;
    }
    if (type == "text") {
        if (sqlite3_column_type(rows, 3) != SQLITE_TEXT) {
            return "it has no text value";
        }
        values[key] = columnText(rows, 3);
        return std::nullopt;
    }
    return "its type " + quoted(type) + " is unknown";
}

// Examines the store file and reads its values into `values` when it is ours.
FileExamination examineStore(const std::string& path, Log& log,
                             std::map<std::string, StoreValue>& values) {
    values.clear();
    return examineFile(path, storeMarks, openBusyMilliseconds, [&](sqlite3* database) {
        sqlite3_stmt* rows = nullptr;
        int code = sqlite3_prepare_v2(database, selectEntries, -1, &rows, nullptr);
        Statement rowsStatement(rows);
        if ((code & 0xff) == SQLITE_ERROR) {
            return FileExamination{FileVerdict::NotOurs,
                                   std::string("it has no table of values: ") +
                                       sqlite3_errmsg(database)};
        }
        if (code != SQLITE_OK) {
            return sqliteFailure(database, code);
        }
        while ((code = sqlite3_step(rows)) == SQLITE_ROW) {
            if (auto problem = readEntry(rows, values)) {
                log.write("Store: skipped key " + quoted(columnText(rows, 0)) + " in " + path +
                          ": " + *problem);
            }
        }
        if (code != SQLITE_DONE) {
            values.clear();
            return sqliteFailure(database, code);
        }
        return FileExamination{FileVerdict::Ours, {}};
    });
}

// The cause of a failed open or save, in the player's words.
std::string causeInWords(int code) {
    switch (code & 0xff) {
    case SQLITE_FULL:
        return "the disk is full";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return "another program is using the save file";
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
        return "the save file cannot be written";
    default:
        return "the save file cannot be used";
    }
}

bool run(sqlite3_stmt* statement) {
    const int code = sqlite3_step(statement);
    sqlite3_reset(statement);
    return code == SQLITE_DONE || code == SQLITE_ROW;
}

} // namespace

Store::Store(const std::string& path, Log& log) : path_(path), log_(log) {
    attach();
}

Store::~Store() {
    close(); // closing the last connection checkpoints and syncs the file
}

// Decides what to do with the file: use it, make it, move it aside, or wait for it.
void Store::attach() {
    if (path_ == memoryPath) {
        valuesKnown_ = true;
        create();
        return;
    }
    if (!lock_ || lock_->state() == FileLock::State::NoFolder) {
        std::error_code ignored; // a folder that cannot be made shows up as a create error
        std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ignored);
        lock_ = std::make_unique<FileLock>(path_);
    }
    std::map<std::string, StoreValue> fileValues;
    if (lock_->state() == FileLock::State::HeldElsewhere) {
        if (examineStore(path_, log_, fileValues).verdict == FileVerdict::Ours) {
            adopt(std::move(fileValues));
        }
        never(Mode::SecondCopy, "another copy of the program is using " + path_ +
                                    "; this one reads it and saves nothing");
        return;
    }
    if (lock_->state() == FileLock::State::Unusable) {
        // Without the lock a second copy could not tell this one is saving: as a second
        // copy would, this one reads and never writes.
        if (examineStore(path_, log_, fileValues).verdict == FileVerdict::Ours) {
            adopt(std::move(fileValues));
        }
        never(Mode::Unlocked, lock_->why() + "; this copy reads " + path_ + " and saves nothing");
        return;
    }
    removeUnfinished(path_);
    FileExamination examination = examineStore(path_, log_, fileValues);
    switch (examination.verdict) {
    case FileVerdict::Absent:
        valuesKnown_ = true;
        adopt({}); // a new file gets every value held, not only the changed ones
        create();
        return;
    case FileVerdict::Ours:
        adopt(std::move(fileValues));
        openFile();
        return;
    case FileVerdict::Newer:
        never(Mode::NewerVersion, path_ + " " + examination.reason +
                                      "; it is left as it is and nothing is saved over it");
        return;
    case FileVerdict::Unavailable:
        wait("cannot read " + path_ + " (" + examination.reason + "); it is left as it is",
             examination.code);
        return;
    case FileVerdict::NotOurs:
        break;
    }
    std::string why;
    const std::optional<std::string> destination = moveAside(path_, why);
    if (!destination) {
        report(log_, "Store: " + path_ + " is not a store of ours (" + examination.reason +
                         ") and could not be moved aside (" + why + "); it is left as it is");
        wait("cannot use " + path_, SQLITE_CANTOPEN);
        return;
    }
    setAside_ = destination;
    report(log_, "Store: " + path_ + " is not a store of ours (" + examination.reason +
                     "); moved it to " + *destination + " and started an empty store");
    valuesKnown_ = true;
    adopt({});
    create();
}

// Takes the file's values. Values read before (and not changed since) follow the file;
// changes made while the file could not be written stay and are saved next. A run that
// could not read the file at all started from nothing: the file's values replace it.
void Store::adopt(std::map<std::string, StoreValue> fileValues) {
    if (!valuesKnown_ && !values_.empty()) {
        log_.write("Store: read " + path_ +
                   " at last; what was done before it could be read is not kept");
    }
    if (!valuesKnown_) {
        values_.clear();
        changed_.clear();
    }
    for (const auto& [key, value] : fileValues) {
        if (changed_.count(key) == 0) {
            values_.insert_or_assign(key, value);
        }
    }
    saved_ = std::move(fileValues);
    changed_.clear();
    for (const auto& [key, value] : values_) {
        const auto saved = saved_.find(key);
        if (saved == saved_.end() || saved->second != value) {
            changed_.insert(key);
        }
    }
    valuesKnown_ = true;
}

bool Store::create() {
    if (path_ != memoryPath) {
        std::error_code ignored; // a folder that cannot be made shows up as a create error
        std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ignored);
        std::string why;
        if (!createComplete(path_, createStore, why)) {
            wait("cannot create " + path_ + " (" + why + ")", SQLITE_CANTOPEN);
            return false;
        }
        return openFile();
    }
    int code =
        sqlite3_open_v2(path_.c_str(), &database_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (code == SQLITE_OK) {
        code = sqlite3_exec(database_, createStore, nullptr, nullptr, nullptr);
    }
    if (code != SQLITE_OK) {
        wait("cannot create the store in memory", code);
        return false;
    }
    return prepareWriting();
}

bool Store::openFile() {
    const int code = openForWriting(path_, &database_);
    if (code != SQLITE_OK || sqlite3_db_readonly(database_, "main") != 0) {
        const std::string why = code != SQLITE_OK ? sqlite3_errmsg(database_) : "it is read-only";
        wait("cannot write " + path_ + " (" + why + "); its values were read",
             code != SQLITE_OK ? code : SQLITE_READONLY);
        return false;
    }
    return prepareWriting();
}

bool Store::prepareWriting() {
    auto fail = [this](const std::string& what) {
        const int code = sqlite3_extended_errcode(database_);
        wait("cannot write " + path_ + " (" + what + ": " + sqlite3_errmsg(database_) + ")", code);
        return false;
    };
    sqlite3_busy_timeout(database_, openBusyMilliseconds);
    if (path_ != memoryPath) {
        sqlite3_stmt* raw = nullptr;
        sqlite3_prepare_v2(database_, "PRAGMA journal_mode = WAL", -1, &raw, nullptr);
        Statement journal(raw);
        if (raw == nullptr || sqlite3_step(raw) != SQLITE_ROW || columnText(raw, 0) != "wal") {
            return fail("cannot keep a write-ahead log");
        }
        journal.reset();
        if (sqlite3_exec(database_, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr) !=
            SQLITE_OK) {
            return fail("cannot set the sync mode");
        }
    }
    const std::array<std::pair<const char*, sqlite3_stmt**>, 4> statements{{
        {upsertEntry, &upsert_},
        {"BEGIN IMMEDIATE", &begin_},
        {"COMMIT", &commit_},
        {"ROLLBACK", &rollback_},
    }};
    for (const auto& [sql, statement] : statements) {
        if (sqlite3_prepare_v3(database_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) !=
            SQLITE_OK) {
            return fail("cannot prepare its statements");
        }
    }
    // Taking the write lock once now shows whether saves can work at all.
    if (!run(begin_) || !run(rollback_)) {
        return fail("cannot start a transaction");
    }
    sqlite3_busy_timeout(database_, saveBusyMilliseconds);
    if (mode_ == Mode::Waiting) {
        report(log_, "Store: " + path_ + " can be used again; progress is saved");
    }
    mode_ = Mode::Saving;
    return true;
}

void Store::wait(const std::string& why, int code) {
    close();
    if (mode_ != Mode::Waiting) {
        log_.write("Store: " + why + "; progress is kept in memory only until it can be saved");
    }
    mode_ = Mode::Waiting;
    waitCode_ = code;
    tryLater();
}

void Store::tryLater() {
    nextTry_ = std::chrono::steady_clock::now() +
               std::chrono::milliseconds(static_cast<int>(retrySeconds * 1000));
}

void Store::never(Mode mode, const std::string& why) {
    close();
    mode_ = mode;
    report(log_, "Store: " + why + "; progress is kept in memory only");
}

void Store::tryAgain() {
    if (mode_ == Mode::Waiting) {
        attach();
    }
    nextTry_ = std::chrono::steady_clock::now(); // a failing save is tried at the next one
}

bool Store::saving() const {
    return mode_ == Mode::Saving && !saveFailing_;
}

std::string Store::notice() const {
    switch (mode_) {
    case Mode::Saving:
        return saveFailing_ ? "Progress is not being saved: " + causeInWords(waitCode_) : "";
    case Mode::Waiting:
        return "Progress is not being saved: " + causeInWords(waitCode_);
    case Mode::NewerVersion:
        return "A newer version saved this progress: this version does not save";
    case Mode::SecondCopy:
        return "Another copy is running: this one does not save progress";
    case Mode::Unlocked:
        return "The save folder cannot be locked: this copy does not save progress";
    }
    return {};
}

void Store::close() {
    for (sqlite3_stmt** statement : {&upsert_, &begin_, &commit_, &rollback_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close(database_);
    database_ = nullptr;
}

bool Store::has(const std::string& key) const {
    return values_.find(key) != values_.end();
}

std::int32_t Store::getInt(const std::string& key) const {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return 0;
    }
    if (const auto* integer = std::get_if<std::int32_t>(&found->second)) {
        return *integer;
    }
    log_.write("Store: key " + quoted(key) + " holds text, not an integer; read as 0");
    return 0;
}

std::string Store::getString(const std::string& key) const {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return {};
    }
    if (const auto* text = std::get_if<std::string>(&found->second)) {
        return *text;
    }
    log_.write("Store: key " + quoted(key) + " holds an integer, not text; read as empty text");
    return {};
}

void Store::setInt(const std::string& key, std::int32_t value) {
    set(key, StoreValue(value));
}

void Store::setString(const std::string& key, std::string value) {
    set(key, StoreValue(std::move(value)));
}

void Store::set(const std::string& key, StoreValue value) {
    auto found = values_.find(key);
    if (found == values_.end()) {
        found = values_.emplace(key, std::move(value)).first;
    } else if (found->second == value) {
        return; // the game sets the same values many times a second
    } else {
        found->second = std::move(value);
    }
    const auto saved = saved_.find(key);
    if (saved != saved_.end() && saved->second == found->second) {
        changed_.erase(key); // back to what the file holds
    } else {
        changed_.insert(key);
    }
}

void Store::save() {
    if (mode_ == Mode::Waiting && std::chrono::steady_clock::now() >= nextTry_) {
        attach();
    }
    if (database_ == nullptr || changed_.empty()) {
        return; // nothing to write: no I/O at all
    }
    if (saveFailing_ && std::chrono::steady_clock::now() < nextTry_) {
        return; // each try may wait for a lock: not in every frame
    }
    if (!run(begin_)) {
        waitCode_ = sqlite3_extended_errcode(database_);
        reportSaveFailure(sqlite3_errmsg(database_));
        return;
    }
    for (const std::string& key : changed_) {
        const StoreValue& value = values_.at(key);
        sqlite3_bind_text64(upsert_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (const auto* integer = std::get_if<std::int32_t>(&value)) {
            sqlite3_bind_text(upsert_, 2, "integer", -1, SQLITE_STATIC);
            sqlite3_bind_int(upsert_, 3, *integer);
            sqlite3_bind_null(upsert_, 4);
        } else {
            const std::string& text = std::get<std::string>(value);
            sqlite3_bind_text(upsert_, 2, "text", -1, SQLITE_STATIC);
            sqlite3_bind_null(upsert_, 3);
            sqlite3_bind_text64(upsert_, 4, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
        }
        if (!run(upsert_)) {
            abandonSave();
            return;
        }
    }
    if (!run(commit_)) {
        abandonSave();
        return;
    }
    for (const std::string& key : changed_) {
        saved_.insert_or_assign(key, values_.at(key));
    }
    changed_.clear();
    ++writesMade_;
    unsynced_ = true;
    if (saveFailing_) {
        saveFailing_ = false;
        log_.write("Store: saving works again");
    }
}

void Store::abandonSave() {
    waitCode_ = sqlite3_extended_errcode(database_);
    const std::string why = sqlite3_errmsg(database_); // before the rollback sets its own
    if (sqlite3_get_autocommit(database_) == 0) {
        run(rollback_);
    }
    reportSaveFailure(why);
}

void Store::reportSaveFailure(const std::string& why) {
    // The game saves many times a second: say it once, keep the changes, try again later.
    tryLater();
    if (!saveFailing_) {
        saveFailing_ = true;
        log_.write("Store: save failed (" + why + "); the changes are kept and saved later");
    }
}

void Store::syncToDisk() {
    if (database_ == nullptr || !unsynced_) {
        return;
    }
    if (path_ == memoryPath) {
        unsynced_ = false;
        return;
    }
    const int code =
        sqlite3_wal_checkpoint_v2(database_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (code != SQLITE_OK) {
        log_.write("Store: sync to disk failed (" + std::string(sqlite3_errmsg(database_)) + ")");
        return;
    }
    unsynced_ = false;
}

} // namespace engine
