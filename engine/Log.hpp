#pragma once
// The platform log: every line goes to stderr (unless quiet), the log file when one is
// open, and the latest lines stay in memory for the state dump (see BoundedRecords). In
// the file each line starts with its time (UTC); a run starts a fresh file and the
// previous run's file is kept beside it as NAME.old, and a run writes at most `fileLimit`
// bytes, so the two stay bounded. When a write fails (a full disk), later lines are tried
// again, and the first that reaches the file is preceded by how many were lost.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
  public:
    static constexpr std::size_t defaultFileLimit = 1024 * 1024;

    Log() = default;
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void write(std::string_view line);
    // To the file alone: what a run notes for later reading (its start, its settings)
    // without showing it on stderr or in the state dump.
    void note(std::string_view line) { writeToFile(line); }
    // Moves an earlier file at `path` to `path + ".old"` and starts a new one, readable by
    // the user alone. A symbolic link at `path` is not followed. On failure `error` says why.
    bool openFile(const std::string& path, std::string* error = nullptr);
    void setFileLimit(std::size_t bytes) { fileLimit_ = bytes; }
    void setEcho(bool echo) { echo_ = echo; }
    bool echoes() const { return echo_; }
    const std::vector<std::string>& lines() const { return lines_; }
    void clear() { lines_.clear(); }

  private:
    void writeToFile(std::string_view line);

    std::vector<std::string> lines_;
    int file_ = -1;
    std::size_t fileBytes_ = 0;
    std::size_t fileLimit_ = defaultFileLimit;
    bool fileFull_ = false;
    // Lines the file did not take since a write failed (a full disk); written again, and
    // counted in a line of its own, as soon as a write works again.
    std::size_t linesLost_ = 0;
    std::string lostBecause_;
    bool brokenLine_ = false; // a failed write left part of a line in the file
    bool echo_ = true;
};

// The time of a log line: "2026-12-24T03:55:12.345Z".
std::string logTimestamp();

} // namespace engine
