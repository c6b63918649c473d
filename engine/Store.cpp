// The persistent store. Values live in memory; save writes the keys whose value differs
// from the file's into SQLite in one transaction. The file is in WAL mode with
// synchronous NORMAL, so a save does not wait on the disk; syncToDisk checkpoints and
// syncs. A file that is not ours is never written: it is moved aside first.
#include "engine/Store.hpp"

#include "engine/Log.hpp"

#include <sqlite3.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <unistd.h>

namespace engine {

namespace {

namespace fs = std::filesystem;

// "HovR": marks the file as this program's store. The literal in createStore must match.
constexpr std::int64_t applicationId = 1215264338;
constexpr std::int64_t formatVersion = 1;

constexpr const char* memoryPath = ":memory:";
constexpr int busyMilliseconds = 250;

// Created in rollback-journal mode, before WAL is switched on, so the file's header
// carries the marks before anything else is ever written.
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

// The files SQLite may keep beside the store; a damaged store is moved with them.
constexpr std::array<const char*, 3> companionSuffixes{"-wal", "-shm", "-journal"};

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

struct DatabaseCloser {
    void operator()(sqlite3* database) const { sqlite3_close(database); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;

std::string messageOf(sqlite3* database, int code) {
    return database != nullptr ? sqlite3_errmsg(database) : sqlite3_errstr(code);
}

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

enum class Verdict { Absent, Ours, NotOurs, Unavailable };

struct Examination {
    Verdict verdict = Verdict::Absent;
    std::string reason;
    std::map<std::string, StoreValue> values;
    int code = SQLITE_OK; // the SQLite error behind Unavailable
};

bool holdsSomething(const std::string& path) {
    std::error_code error;
    const auto size = fs::file_size(path, error);
    return !error && size > 0;
}

bool isDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

Examination failed(sqlite3* database, int code) {
    if (isDamage(code)) {
        return {Verdict::NotOurs, "it is a damaged database: " + messageOf(database, code), {}};
    }
    return {Verdict::Unavailable, messageOf(database, code), {}, code};
}

int readInteger(sqlite3* database, const char* sql, std::int64_t& value) {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(database, sql, -1, &raw, nullptr);
    Statement statement(raw);
    if (code != SQLITE_OK) {
        return code;
    }
    code = sqlite3_step(raw);
    if (code != SQLITE_ROW) {
        return code == SQLITE_DONE ? SQLITE_CORRUPT : code;
    }
    value = sqlite3_column_int64(raw, 0);
    return SQLITE_OK;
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

// An SQLite address that opens `path` as a file nobody changes while it is open.
std::string immutableAddress(const std::string& path) {
    std::string address = "file:";
    for (const unsigned char c : path) {
        if (std::isalnum(c) != 0 || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
            address.push_back(static_cast<char>(c));
        } else {
            std::array<char, 4> escaped{};
            std::snprintf(escaped.data(), escaped.size(), "%%%02X", c);
            address += escaped.data();
        }
    }
    return address + "?immutable=1";
}

// Checks the marks and the layout of a database file and reads its values. `name` is what
// SQLite opens (the path, or an address with options); `path` is for messages.
Examination readDatabase(const std::string& name, const std::string& path, int flags, Log& log) {
    sqlite3* raw = nullptr;
    int code = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
    Database database(raw);
    if (code != SQLITE_OK) {
        return failed(raw, code);
    }
    sqlite3_busy_timeout(raw, busyMilliseconds);

    std::int64_t id = 0;
    if (code = readInteger(raw, "PRAGMA application_id", id); code != SQLITE_OK) {
        return failed(raw, code);
    }
    if (id != applicationId) {
        return {Verdict::NotOurs, "it is another program's database", {}};
    }
    std::int64_t version = 0;
    if (code = readInteger(raw, "PRAGMA user_version", version); code != SQLITE_OK) {
        return failed(raw, code);
    }
    if (version > formatVersion) {
        return {Verdict::NotOurs,
                "it was written by a newer version of the program (format " +
                    std::to_string(version) + ", this one reads format " +
                    std::to_string(formatVersion) + ")",
                {}};
    }
    if (version != formatVersion) {
        return {
            Verdict::NotOurs, "its format version " + std::to_string(version) + " is unknown", {}};
    }

    sqlite3_stmt* check = nullptr;
    code = sqlite3_prepare_v2(raw, "PRAGMA quick_check", -1, &check, nullptr);
    Statement checkStatement(check);
    if (code != SQLITE_OK) {
        return failed(raw, code);
    }
    if (code = sqlite3_step(check); code != SQLITE_ROW) {
        return failed(raw, code);
    }
    if (const std::string verdict = columnText(check, 0); verdict != "ok") {
        return {Verdict::NotOurs, "it is a damaged database: " + verdict, {}};
    }
    checkStatement.reset();

    sqlite3_stmt* rows = nullptr;
    code = sqlite3_prepare_v2(raw, selectEntries, -1, &rows, nullptr);
    Statement rowsStatement(rows);
    if (code == SQLITE_ERROR) {
        return {Verdict::NotOurs, "it has no table of values: " + messageOf(raw, code), {}};
    }
    if (code != SQLITE_OK) {
        return failed(raw, code);
    }
    Examination examination{Verdict::Ours, {}, {}};
    while ((code = sqlite3_step(rows)) == SQLITE_ROW) {
        if (auto problem = readEntry(rows, examination.values)) {
            log.write("Store: skipped key " + quoted(columnText(rows, 0)) + " in " + path + ": " +
                      *problem);
        }
    }
    if (code != SQLITE_DONE) {
        return failed(raw, code);
    }
    return examination;
}

// Decides what the file at `path` is, without writing to it, and reads its values when
// it is a store of ours.
Examination examine(const std::string& path, Log& log) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    const bool leftovers = holdsSomething(path + "-wal") || holdsSomething(path + "-journal");
    if (status.type() == fs::file_type::not_found) {
        if (leftovers) {
            return {Verdict::NotOurs, "only its journal is left", {}};
        }
        return {};
    }
    if (error) {
        return {Verdict::Unavailable, error.message(), {}};
    }
    if (status.type() == fs::file_type::directory) {
        return {Verdict::NotOurs, "it is a folder", {}};
    }
    if (status.type() != fs::file_type::regular) {
        return {Verdict::NotOurs, "it is not a regular file", {}};
    }

    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return {Verdict::NotOurs, std::string("it cannot be read: ") + std::strerror(errno), {}};
    }
    std::array<char, 16> header{};
    const ssize_t got = ::read(descriptor, header.data(), header.size());
    const int readError = errno;
    ::close(descriptor);
    if (got < 0) {
        return {
            Verdict::NotOurs, std::string("it cannot be read: ") + std::strerror(readError), {}};
    }
    if (got == 0) {
        if (leftovers) {
            return {Verdict::NotOurs, "it is empty beside a journal", {}};
        }
        return {}; // created but never written: nothing to keep
    }
    if (static_cast<std::size_t>(got) < header.size() ||
        std::memcmp(header.data(), "SQLite format 3", header.size()) != 0) {
        return {Verdict::NotOurs, "it is not a database", {}};
    }

    Examination examination = readDatabase(path, path, SQLITE_OPEN_READONLY, log);
    const int primary = examination.code & 0xff;
    if (examination.verdict == Verdict::Unavailable &&
        (primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN) && !leftovers) {
        // A folder we cannot write to: SQLite cannot make its shared-memory file there.
        // With no journal beside it the file alone is complete, so read it as it stands.
        examination =
            readDatabase(immutableAddress(path), path, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, log);
    }
    return examination;
}

std::string timeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &local);
    return text.data();
}

bool anyExists(const std::string& base) {
    std::error_code error;
    if (fs::exists(fs::symlink_status(base, error))) {
        return true;
    }
    for (const char* suffix : companionSuffixes) {
        if (fs::exists(fs::symlink_status(base + suffix, error))) {
            return true;
        }
    }
    return false;
}

// Renames without ever replacing what is already at `to`.
bool renameKeeping(const std::string& from, const std::string& to, std::string& why) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno == EINVAL || errno == ENOSYS) { // the file system cannot refuse to replace
        std::error_code error;
        if (fs::exists(fs::symlink_status(to, error))) {
            why = to + " already exists";
            return false;
        }
        if (std::rename(from.c_str(), to.c_str()) == 0) {
            return true;
        }
    }
    why = std::strerror(errno);
    return false;
}

// Moves the store and its companion files to a free name with the time in it.
std::optional<std::string> moveAside(const std::string& path, std::string& why) {
    const std::string stem = path + ".damaged-" + timeStamp();
    std::string destination = stem;
    for (int attempt = 2; anyExists(destination); ++attempt) {
        destination = stem + "-" + std::to_string(attempt);
    }
    std::error_code error;
    if (fs::exists(fs::symlink_status(path, error)) && !renameKeeping(path, destination, why)) {
        return std::nullopt;
    }
    for (const char* suffix : companionSuffixes) {
        const std::string companion = path + suffix;
        if (fs::exists(fs::symlink_status(companion, error)) &&
            !renameKeeping(companion, destination + suffix, why)) {
            why = "moved the file to " + destination + " but not " + companion + ": " + why;
            return std::nullopt;
        }
    }
    return destination;
}

bool run(sqlite3_stmt* statement) {
    const int code = sqlite3_step(statement);
    sqlite3_reset(statement);
    return code == SQLITE_DONE || code == SQLITE_ROW;
}

} // namespace

Store::Store(const std::string& path, Log& log) : path_(path), log_(log) {
    open();
}

Store::~Store() {
    close(); // closing the last connection checkpoints and syncs the file
}

bool Store::open() {
    if (path_ == memoryPath) {
        return create();
    }
    Examination examination = examine(path_, log_);
    switch (examination.verdict) {
    case Verdict::Absent:
        return create();
    case Verdict::Ours:
        values_ = examination.values;
        saved_ = std::move(examination.values);
        return openForWriting();
    case Verdict::Unavailable:
        useMemoryOnly("cannot read " + path_ + " (" + examination.reason +
                      "); it is left as it is");
        return false;
    case Verdict::NotOurs:
        break;
    }
    std::string why;
    const std::optional<std::string> destination = moveAside(path_, why);
    if (!destination) {
        report(log_, "Store: " + path_ + " is not a store of ours (" + examination.reason +
                         ") and could not be moved aside (" + why +
                         "); it is left as it is and progress is kept in memory only");
        return false;
    }
    setAside_ = destination;
    report(log_, "Store: " + path_ + " is not a store of ours (" + examination.reason +
                     "); moved it to " + *destination + " and started an empty store");
    return create();
}

bool Store::create() {
    if (path_ != memoryPath) {
        std::error_code ignored; // a folder that cannot be made shows up as an open error
        fs::create_directories(fs::path(path_).parent_path(), ignored);
    }
    int code =
        sqlite3_open_v2(path_.c_str(), &database_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (code == SQLITE_OK) {
        sqlite3_busy_timeout(database_, busyMilliseconds);
        code = sqlite3_exec(database_, createStore, nullptr, nullptr, nullptr);
    }
    if (code != SQLITE_OK) {
        const std::string why = messageOf(database_, code);
        if (database_ != nullptr && sqlite3_get_autocommit(database_) == 0) {
            sqlite3_exec(database_, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        useMemoryOnly("cannot create " + path_ + " (" + why + ")");
        return false;
    }
    return prepareWriting();
}

bool Store::openForWriting() {
    const int code = sqlite3_open_v2(path_.c_str(), &database_,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (code != SQLITE_OK || sqlite3_db_readonly(database_, "main") != 0) {
        const std::string why = code != SQLITE_OK ? messageOf(database_, code) : "it is read-only";
        useMemoryOnly("cannot write " + path_ + " (" + why + "); its values were read");
        return false;
    }
    sqlite3_busy_timeout(database_, busyMilliseconds);
    return prepareWriting();
}

bool Store::prepareWriting() {
    auto fail = [this](const std::string& what) {
        useMemoryOnly("cannot write " + path_ + " (" + what + ": " + sqlite3_errmsg(database_) +
                      ")");
        return false;
    };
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
    return true;
}

void Store::useMemoryOnly(const std::string& why) {
    close();
    changed_.clear();
    log_.write("Store: " + why + "; progress is kept in memory only");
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
    if (database_ == nullptr) {
        return;
    }
    const auto saved = saved_.find(key);
    if (saved != saved_.end() && saved->second == found->second) {
        changed_.erase(key); // back to what the file holds
    } else {
        changed_.insert(key);
    }
}

void Store::save() {
    if (changed_.empty()) {
        return; // nothing to write: no I/O at all
    }
    if (!run(begin_)) {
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
            const std::string why = sqlite3_errmsg(database_);
            if (sqlite3_get_autocommit(database_) == 0) {
                run(rollback_);
            }
            reportSaveFailure(why);
            return;
        }
    }
    if (!run(commit_)) {
        const std::string why = sqlite3_errmsg(database_);
        if (sqlite3_get_autocommit(database_) == 0) {
            run(rollback_);
        }
        reportSaveFailure(why);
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

void Store::reportSaveFailure(const std::string& why) {
    // The game saves many times a second: say it once, keep the changes, try again later.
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
