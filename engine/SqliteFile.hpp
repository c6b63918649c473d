#pragma once
// What the program's SQLite files have in common: marks that say whose file it is and in
// which format, a check of a file before anything is written to it, moving a file that
// is not ours aside, and making a new file complete before it takes its place.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

struct sqlite3;

namespace engine {

// The marks a file of ours carries in its header (application_id and user_version).
struct FileMarks {
    std::int64_t applicationId = 0;
    std::int64_t formatVersion = 0;
};

enum class FileVerdict {
    Absent,      // nothing there (or an empty file never written): make a new one
    Ours,        // ours, read
    Newer,       // ours, in a format of a newer version: read nothing, write nothing
    NotOurs,     // damaged or someone else's: move it aside
    Unavailable, // cannot be read now (locked, disk full...): try again later
};

struct FileExamination {
    FileVerdict verdict = FileVerdict::Absent;
    std::string reason;
    int code = 0; // the SQLite error behind Unavailable
};

// Reads a file whose marks matched and whose pages are sound: Ours when it is usable,
// NotOurs with the reason when not, Unavailable (see sqliteFailure) when reading failed.
using FileReader = std::function<FileExamination(sqlite3*)>;
// Decides about a file with other marks (an older layout of ours, say): nothing when it
// is read as ours after all, else why it is not ours.
using ForeignMarks = std::function<std::optional<std::string>(sqlite3*, const FileMarks& found)>;

// The verdict for an SQLite error: damage means NotOurs, anything else Unavailable.
FileExamination sqliteFailure(sqlite3* database, int code);

// Looks at the file at `path` without writing to it (except to roll back a journal left by
// a killed process, which only restores pages that were there before), checks its marks
// and its pages, and reads it with `read` when it is ours.
FileExamination examineFile(const std::string& path, const FileMarks& marks, int busyMilliseconds,
                            const FileReader& read, const ForeignMarks& foreign = {});

// Moves the file and its companions (-wal, -shm, -journal) to a free name with the time in
// it, never replacing anything; returns where, or nothing with `why` filled in.
std::optional<std::string> moveAside(const std::string& path, std::string& why);

// Makes a new file with `schema` under a temporary name in the same folder and renames it
// into place, so that `path` is either absent or complete whenever the process dies. An
// empty file at `path` is replaced; anything else there is left and the call fails.
bool createComplete(const std::string& path, const std::string& schema, std::string& why);

// Removes what a killed createComplete left beside `path`.
void removeUnfinished(const std::string& path);

// Opens `path` with SQLite for reading and writing, never through a symbolic link.
int openForWriting(const std::string& path, sqlite3** database);

// Holds `path` + ".lock" while one process uses the file, so that a second copy of the
// program on the same folder can tell. The lock file is never opened through a link, and
// must be a regular file: anything else there (a folder, a pipe) means no lock, and
// `why` says so.
class FileLock {
  public:
    // NoFolder: no lock file could be made, as no file can be in that folder now (it is
    // missing or read-only); Unusable: what is at the lock's name is no lock.
    enum class State { Held, HeldElsewhere, Unusable, NoFolder };
    explicit FileLock(const std::string& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    State state() const { return state_; }
    const std::string& why() const { return why_; }

  private:
    int descriptor_ = -1;
    State state_ = State::Unusable;
    std::string why_;
};

} // namespace engine
