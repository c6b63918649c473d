#pragma once
// The persistent key-value store of integers and strings, kept in SQLite.
// Sets are seen at once; save makes them durable and writes only what changed.
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class FileLock;
class Log;

using StoreValue = std::variant<std::int32_t, std::string>;

class Store {
  public:
    // Opens (or creates) the store at `path`; ":memory:" keeps it in memory only.
    // A file that is not a readable store of ours is moved aside, reported on the log
    // and on stderr, and an empty store takes its place. A store that cannot be opened or
    // written for a passing reason (a lock, a full disk) keeps working in memory and is
    // tried again every few seconds of saves. A store written by a newer version, one
    // that another copy of the program is using, or one whose lock file cannot be taken
    // (a link, a folder, a pipe in its place), is read (the newer one is not) and never
    // written.
    Store(const std::string& path, Log& log);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    bool has(const std::string& key) const;
    std::int32_t getInt(const std::string& key) const;   // 0 when absent or not an integer
    std::string getString(const std::string& key) const; // "" when absent or not text
    void setInt(const std::string& key, std::int32_t value);
    void setString(const std::string& key, std::string value);
    void save();       // one transaction with the changed keys; nothing when none changed
    void syncToDisk(); // a full sync, at scene changes and at exit

    const std::map<std::string, StoreValue>& values() const { return values_; }
    const std::string& path() const { return path_; }
    // Where a damaged file was moved, when one was.
    const std::optional<std::string>& setAside() const { return setAside_; }
    long writesMade() const { return writesMade_; } // transactions committed, for tests

    // Whether saves reach the file now; when not, `notice()` says why in words for the
    // player (empty while saving).
    bool saving() const;
    std::string notice() const;
    // Tries to open the file again at once, when the store is waiting to (save does it
    // every `retrySeconds`).
    void tryAgain();
    static constexpr double retrySeconds = 2;

  private:
    enum class Mode { Saving, Waiting, NewerVersion, SecondCopy, Unlocked };
    void attach();
    bool create();
    bool openFile();
    bool prepareWriting();
    void adopt(std::map<std::string, StoreValue> fileValues);
    void wait(const std::string& why, int code);
    void never(Mode mode, const std::string& why);
    void tryLater(); // the next try of the file, or of a failing save, is retrySeconds away
    void close();
    void set(const std::string& key, StoreValue value);
    void abandonSave(); // a write within the save failed: undo the transaction, report it
    void reportSaveFailure(const std::string& why);

    std::string path_;
    Log& log_;
    sqlite3* database_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    std::map<std::string, StoreValue> values_;
    // What the file holds, so that a value set back to it needs no write.
    std::map<std::string, StoreValue> saved_;
    std::set<std::string> changed_;
    std::optional<std::string> setAside_;
    std::unique_ptr<FileLock> lock_;
    Mode mode_ = Mode::Saving;
    int waitCode_ = 0;         // the SQLite error the store is waiting out
    bool valuesKnown_ = false; // values_ started from the file's (or there was no file)
    std::chrono::steady_clock::time_point nextTry_{};
    long writesMade_ = 0;
    bool unsynced_ = false;    // a transaction was committed since the last full sync
    bool saveFailing_ = false; // the last save failed; reported once until one succeeds
};

} // namespace engine
