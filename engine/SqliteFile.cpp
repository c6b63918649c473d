/*
 * Decides whether an SQLite file can be used, and creates, opens, moves aside and locks such
 * files. An examination looks at the directory entry and the first sixteen bytes before SQLite
 * opens the file, then checks its marks and pages and passes the connection to the caller's
 * reader. Its verdict separates a file that is unusable from one that is only unavailable, and the
 * retries with other ways of opening depend on that difference. A new database is built under a
 * temporary name in the same folder and renamed into place once complete. The lock is held on a
 * separate ".lock" file for as long as its object lives.
 */
#include "engine/SqliteFile.hpp"

#include <sqlite3.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

namespace fs = std::filesystem;

// The files SQLite may keep beside a database; a damaged one is moved with them.
constexpr std::array<const char*, 3> companionSuffixes{"-wal", "-shm", "-journal"};
// Shared by createComplete, which adds its process number after it, and removeUnfinished, which
// searches for it; the two must agree.
constexpr const char* unfinishedMark = ".new-";

// sqlite3_close refuses while statements are still open, so a Statement has to be declared after
// its Database, to be destroyed before it.
struct DatabaseCloser {
    void operator()(sqlite3* database) const { sqlite3_close(database); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// SQLite may leave no handle at all when opening fails; the general text for the code then stands
// in for the connection's own message.
std::string messageOf(sqlite3* database, int code) {
    return database != nullptr ? sqlite3_errmsg(database) : sqlite3_errstr(code);
}

// A missing file, or one whose size cannot be read, counts as holding nothing.
bool holdsSomething(const std::string& path) {
    std::error_code error;
    const auto size = fs::file_size(path, error);
    return !error && size > 0;
}

int readInteger(sqlite3* database, const char* sql, std::int64_t& value) {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(database, sql, -1, &raw, nullptr);
    // Takes ownership before the code is looked at, so each return below finalizes the statement.
    Statement statement(raw);
    if (code != SQLITE_OK) {
        return code;
    }
    code = sqlite3_step(raw);
    if (code != SQLITE_ROW) {
        // A query that ends without a row is turned into SQLITE_CORRUPT, which sqliteFailure
        // reports as a damaged database. Without this, SQLITE_DONE would reach the caller as a
        // failure with no useful meaning.
        return code == SQLITE_DONE ? SQLITE_CORRUPT : code;
    }
    value = sqlite3_column_int64(raw, 0);
    return SQLITE_OK;
}

// An SQLite address that opens `path` as a file nobody changes while it is open.
std::string immutableAddress(const std::string& path) {
    std::string address = "file:";
    // Characters such as "?", "#" and "%" have a meaning in an address, so all but a few plain
    // ones are escaped: "my db" becomes "file:my%20db?immutable=1". The loop uses unsigned char
    // because isalnum is undefined for negative values.
    for (const unsigned char c : path) {
        if (std::isalnum(c) != 0 || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
            address.push_back(static_cast<char>(c));
        } else {
            // Room for the percent sign, two hexadecimal digits and the terminating zero.
            std::array<char, 4> escaped{};
            std::snprintf(escaped.data(), escaped.size(), "%%%02X", c);
            address += escaped.data();
        }
    }
    return address + "?immutable=1";
}

enum class Access { Plain, Exclusive };

// Checks the marks and the pages of a database file and reads it. `name` is what SQLite
// opens (the path, or an address with options). With Access::Exclusive SQLite keeps its
// index of the write-ahead log in memory, so a full disk that cannot take the -shm file
// still lets the file and its log be read.
FileExamination readDatabase(const std::string& name, int flags, Access access,
                             const FileMarks& marks, int busyMilliseconds, const FileReader& read,
                             const ForeignMarks& foreign) {
    sqlite3* raw = nullptr;
    int code = sqlite3_open_v2(name.c_str(), &raw, flags | SQLITE_OPEN_NOFOLLOW, nullptr);
    // sqlite3_open_v2 can return a handle even when it fails. Owning it first lets sqliteFailure
    // read its message and still has it closed afterwards.
    Database database(raw);
    if (code != SQLITE_OK) {
        return sqliteFailure(raw, code);
    }
    // Without extended codes, examineFile could not tell SQLITE_READONLY_ROLLBACK from other
    // read-only failures.
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, busyMilliseconds);
    // This has to come before the first read: SQLite does without the -shm file only if the
    // exclusive mode is set before it first uses the write-ahead log.
    if (access == Access::Exclusive &&
        (code = sqlite3_exec(raw, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr)) !=
            SQLITE_OK) {
        return sqliteFailure(raw, code);
    }

    FileMarks found;
    if (code = readInteger(raw, "PRAGMA application_id", found.applicationId); code != SQLITE_OK) {
        return sqliteFailure(raw, code);
    }
    if (code = readInteger(raw, "PRAGMA user_version", found.formatVersion); code != SQLITE_OK) {
        return sqliteFailure(raw, code);
    }
    // A foreign application id is refused unless the `foreign` callback returns no problem. A file
    // accepted that way skips the format comparison, as its version number follows another
    // program's counting.
    if (found.applicationId != marks.applicationId) {
        std::optional<std::string> problem = "it is another program's database";
        if (foreign) {
            problem = foreign(raw, found);
        }
        if (problem) {
            return {FileVerdict::NotOurs, *problem};
        }
    } else if (found.formatVersion > marks.formatVersion) {
        // If this program reads format 3, a file with format 4 is Newer, while one with format 2
        // falls to the next branch and is NotOurs.
        return {FileVerdict::Newer, "it was written by a newer version of the program (format " +
                                        std::to_string(found.formatVersion) +
                                        ", this one reads format " +
                                        std::to_string(marks.formatVersion) + ")"};
    } else if (found.formatVersion != marks.formatVersion) {
        return {FileVerdict::NotOurs,
                "its format version " + std::to_string(found.formatVersion) + " is unknown"};
    }

    sqlite3_stmt* check = nullptr;
    code = sqlite3_prepare_v2(raw, "PRAGMA quick_check", -1, &check, nullptr);
    Statement checkStatement(check);
    if (code != SQLITE_OK) {
        return sqliteFailure(raw, code);
    }
    if (code = sqlite3_step(check); code != SQLITE_ROW) {
        return sqliteFailure(raw, code);
    }
    // quick_check answers with the single row "ok" for a sound file and with descriptions of
    // faults otherwise; the first row is enough to decide and to report.
    if (const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        verdict == nullptr || std::strcmp(verdict, "ok") != 0) {
        return {FileVerdict::NotOurs,
                std::string("it is a damaged database: ") + (verdict ? verdict : "?")};
    }
    // Ends the check's statement, and the read it holds open, before the reader gets the
    // connection.
    checkStatement.reset();
    return read(raw);
}

// Local time down to the second, without characters that are awkward in a file name. Two calls
// within one second give the same text, which moveAside resolves with a counter.
std::string timeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &local);
    return text.data();
}

// symlink_status does not follow links, so even a link that leads nowhere counts as taken. The
// companion names count too, because they would attach themselves to a database moved to `base`.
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
    // errno here comes from whichever rename was tried last.
    why = std::strerror(errno);
    return false;
}

// Errors are ignored because the companions are often absent.
void removeWithCompanions(const std::string& path) {
    std::error_code ignored;
    fs::remove(path, ignored);
    for (const char* suffix : companionSuffixes) {
        fs::remove(path + suffix, ignored);
    }
}

// Makes what was written to `path` reach the disk, and its name in its folder.
void syncFileAndFolder(const std::string& path) {
    // The file's content is synced first, then the folder that holds its name. A path without a
    // folder part gives an empty parent, which is opened as ".". Names that cannot be opened are
    // skipped without a report.
    for (const std::string& name : {path, fs::path(path).parent_path().string()}) {
        const int descriptor =
            ::open(name.empty() ? "." : name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (descriptor >= 0) {
            ::fsync(descriptor);
            ::close(descriptor);
        }
    }
}

} // namespace

FileExamination sqliteFailure(sqlite3* database, int code) {
    // The low byte of an extended code is its primary code: SQLITE_READONLY_ROLLBACK is 776, and
    // 776 & 0xff is 8, SQLITE_READONLY. The full code still goes into an Unavailable result, where
    // examineFile needs it.
    const int primary = code & 0xff;
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) {
        return {FileVerdict::NotOurs, "it is a damaged database: " + messageOf(database, code)};
    }
    return {FileVerdict::Unavailable, messageOf(database, code), code};
}

FileExamination examineFile(const std::string& path, const FileMarks& marks, int busyMilliseconds,
                            const FileReader& read, const ForeignMarks& foreign) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    // The -shm file is left out because it only indexes the log and holds no data of its own.
    const bool leftovers = holdsSomething(path + "-wal") || holdsSomething(path + "-journal");
    // Comes before the test of `error`, since symlink_status may set an error code for a missing
    // path as well.
    if (status.type() == fs::file_type::not_found) {
        if (leftovers) {
            return {FileVerdict::NotOurs, "only its journal is left"};
        }
        return {};
    }
    if (error) {
        return {FileVerdict::Unavailable, error.message()};
    }
    if (status.type() == fs::file_type::symlink) {
        return {FileVerdict::NotOurs, "it is a symbolic link"};
    }
    if (status.type() == fs::file_type::directory) {
        return {FileVerdict::NotOurs, "it is a folder"};
    }
    if (status.type() != fs::file_type::regular) {
        return {FileVerdict::NotOurs, "it is not a regular file"};
    }

    // O_NOFOLLOW makes the open fail if a link has taken the file's place since the status was
    // read.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (descriptor < 0) {
        return {FileVerdict::NotOurs, std::string("it cannot be read: ") + std::strerror(errno)};
    }
    std::array<char, 16> header{};
    const ssize_t got = ::read(descriptor, header.data(), header.size());
    // Saved at once because close may change errno.
    const int readError = errno;
    ::close(descriptor);
    if (got < 0) {
        return {FileVerdict::NotOurs,
                std::string("it cannot be read: ") + std::strerror(readError)};
    }
    if (got == 0) {
        if (leftovers) {
            return {FileVerdict::NotOurs, "it is empty beside a journal"};
        }
        return {}; // created but never written: nothing to keep
    }
    // The text has 15 characters, and its terminating zero is the sixteenth byte of the header, so
    // comparing all 16 stays within the literal. A shorter file is refused before its contents are
    // compared.
    if (static_cast<std::size_t>(got) < header.size() ||
        std::memcmp(header.data(), "SQLite format 3", header.size()) != 0) {
        return {FileVerdict::NotOurs, "it is not a database"};
    }

    auto attempt = [&](const std::string& name, int flags, Access access) {
        return readDatabase(name, flags, access, marks, busyMilliseconds, read, foreign);
    };
    // The first attempt is read-only and has no side option. Any verdict but Unavailable is final;
    // the other ways of opening are tried only when SQLite could not get at the content.
    FileExamination examination = attempt(path, SQLITE_OPEN_READONLY, Access::Plain);
    if (examination.verdict != FileVerdict::Unavailable) {
        return examination;
    }
    if (examination.code == SQLITE_READONLY_ROLLBACK) {
        // A process was killed in a write: opened for writing, SQLite rolls the journal
        // back, which only puts back pages the file held before.
        return attempt(path, SQLITE_OPEN_READWRITE, Access::Plain);
    }
    const int primary = examination.code & 0xff;
    if (primary != SQLITE_READONLY && primary != SQLITE_CANTOPEN && primary != SQLITE_IOERR) {
        return examination; // locked by another process, say: try again later
    }
    // SQLite could not make its shared-memory file (a full disk, a folder we cannot write).
    FileExamination exclusive = attempt(path, SQLITE_OPEN_READONLY, Access::Exclusive);
    // With a journal or log beside the file, the immutable attempt below must not run: SQLite
    // would ignore the log and show the file without the changes recorded there.
    if (exclusive.verdict != FileVerdict::Unavailable || leftovers) {
        return exclusive;
    }
    // With no journal beside it the file alone is complete, so read it as it stands.
    return attempt(immutableAddress(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, Access::Plain);
}

std::optional<std::string> moveAside(const std::string& path, std::string& why) {
    const std::string stem = path + ".damaged-" + timeStamp();
    std::string destination = stem;
    // A second move within the same second gets "-2" after the time stamp, the next "-3", until
    // neither the name nor its companions are taken.
    for (int attempt = 2; anyExists(destination); ++attempt) {
        destination = stem + "-" + std::to_string(attempt);
    }
    std::error_code error;
    // The main file may be missing, as when only its journal is left; its companions are then
    // still moved.
    if (fs::exists(fs::symlink_status(path, error)) && !renameKeeping(path, destination, why)) {
        return std::nullopt;
    }
    // Each companion keeps its suffix after the new name, so SQLite still finds the log that
    // belongs to the moved database.
    for (const char* suffix : companionSuffixes) {
        const std::string companion = path + suffix;
        if (fs::exists(fs::symlink_status(companion, error)) &&
            !renameKeeping(companion, destination + suffix, why)) {
            // The main file stays at its new name in this case, so the message gives both places.
            why = "moved the file to " + destination + " but not " + companion + ": " + why;
            return std::nullopt;
        }
    }
    return destination;
}

bool createComplete(const std::string& path, const std::string& schema, std::string& why) {
    const std::string unfinished = path + unfinishedMark + std::to_string(::getpid());
    // Remains of an earlier process with the same number would make the exclusive creation below
    // fail.
    removeWithCompanions(unfinished);
    // Made here first, exclusively and user-only: whatever appears at the name in the
    // meantime, SQLite then opens this file and no other.
    const int made =
        ::open(unfinished.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
               S_IRUSR | S_IWUSR);
    if (made < 0) {
        why = unfinished + ": " + std::strerror(errno);
        return false;
    }
    ::close(made);
    {
        // The inner block closes the connection before the file is synced and renamed. The rename
        // moves one file only, so the log must have been folded into it by then.
        sqlite3* raw = nullptr;
        int code = sqlite3_open_v2(
            unfinished.c_str(), &raw,
            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
        Database database(raw);
        if (code == SQLITE_OK) {
            ::chmod(unfinished.c_str(), S_IRUSR | S_IWUSR); // the player's own
            code = sqlite3_exec(raw, schema.c_str(), nullptr, nullptr, nullptr);
        }
        if (code == SQLITE_OK) {
            code = sqlite3_exec(raw, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
        }
        if (code != SQLITE_OK) {
            // The message is copied before the reset because it belongs to the connection, and the
            // connection is closed before its files are removed.
            why = messageOf(raw, code);
            database.reset();
            removeWithCompanions(unfinished);
            return false;
        }
    } // closing checkpoints the log into the file and removes it
    // Synced before the rename, so that after a power failure the final name does not lead to
    // content that never reached the disk.
    syncFileAndFolder(unfinished);

    std::error_code error;
    const fs::file_status there = fs::symlink_status(path, error);
    // examineFile treats an empty file as nothing to keep, so a plain rename may replace it.
    // Whatever else is at the path makes renameKeeping refuse.
    const bool emptyFile =
        there.type() == fs::file_type::regular && fs::file_size(path, error) == 0 && !error;
    const bool placed = emptyFile ? std::rename(unfinished.c_str(), path.c_str()) == 0
                                  : renameKeeping(unfinished, path, why);
    if (!placed) {
        // renameKeeping has already filled `why`; after the plain rename the reason is still in
        // errno and is read before the clean-up can change it.
        if (emptyFile) {
            why = std::strerror(errno);
        }
        removeWithCompanions(unfinished);
        return false;
    }
    // The second sync makes the new name itself durable.
    syncFileAndFolder(path);
    return true;
}

// Matches on the beginning of the name: for "a.db" it removes "a.db.new-12" and also
// "a.db.new-12-wal". The process number is not compared, so a file that another running copy is
// still building matches too.
void removeUnfinished(const std::string& path) {
    const fs::path file(path);
    const std::string prefix = file.filename().string() + unfinishedMark;
    std::error_code error;
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    // A folder that cannot be read sets `error` and yields no entries, so nothing is removed.
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.compare(0, prefix.size(), prefix) == 0) {
            std::error_code ignored;
            fs::remove(entry.path(), ignored);
        }
    }
}

// Without SQLITE_OPEN_CREATE a missing file is an error and is not made. SQLITE_OPEN_NOMUTEX means
// that two threads must not use the connection at once. The caller closes the handle, even one
// returned with a failure.
int openForWriting(const std::string& path, sqlite3** database) {
    return sqlite3_open_v2(path.c_str(), database,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW,
                           nullptr);
}

FileLock::FileLock(const std::string& path) {
    const std::string lockPath = path + ".lock";
    // An existing lock file is opened as it is; a missing one is made fresh, exclusively,
    // so that two copies starting at once end up on the same file.
    for (int attempt = 0; attempt < 4 && descriptor_ < 0; ++attempt) {
        descriptor_ = ::open(lockPath.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (descriptor_ < 0 && errno == ENOENT) {
            descriptor_ = ::open(lockPath.c_str(),
                                 O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                                 S_IRUSR | S_IWUSR);
            // Another copy made the file between the two opens; the next round opens that one. Any
            // other outcome, good or bad, ends the loop.
            if (descriptor_ < 0 && errno == EEXIST) {
                continue;
            }
        }
        break;
    }
    if (descriptor_ < 0) {
        // lstat below may overwrite errno, so it is put aside here and restored for the message.
        const int error = errno;
        struct stat existing {};
        // No lock file exists even after the attempt to create it, so the folder is missing or
        // does not take new files.
        if (::lstat(lockPath.c_str(), &existing) != 0) {
            state_ = State::NoFolder;
        }
        errno = error;
        why_ =
            lockPath + (errno == ELOOP ? std::string(" is a symbolic link")
                                       : std::string(" cannot be opened: ") + std::strerror(errno));
        return;
    }
    struct stat status {};
    // fstat looks at what was actually opened, whatever the name leads to by now.
    if (::fstat(descriptor_, &status) != 0 || !S_ISREG(status.st_mode)) {
        why_ = lockPath + " is not a regular file";
        ::close(descriptor_);
        descriptor_ = -1;
        return;
    }
    // LOCK_NB returns at once with EWOULDBLOCK when another holder has the lock, so a second copy
    // is told so and does not wait.
    if (::flock(descriptor_, LOCK_EX | LOCK_NB) == 0) {
        state_ = State::Held;
    } else if (errno == EWOULDBLOCK) {
        state_ = State::HeldElsewhere;
    } else {
        why_ = lockPath + " cannot be locked: " + std::strerror(errno);
    }
}

// Closing the descriptor gives up the lock. The lock file itself stays, and the next start opens
// it again.
FileLock::~FileLock() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

} // namespace engine
