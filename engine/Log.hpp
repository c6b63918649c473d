#pragma once
// The platform log: every line goes to stderr (unless quiet), the log file when one is
// open, and the latest lines stay in memory for the state dump (see BoundedRecords).
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
  public:
    Log() = default;
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void write(std::string_view line);
    bool openFile(const std::string& path);
    void setEcho(bool echo) { echo_ = echo; }
    bool echoes() const { return echo_; }
    const std::vector<std::string>& lines() const { return lines_; }
    void clear() { lines_.clear(); }

  private:
    std::vector<std::string> lines_;
    std::FILE* file_ = nullptr;
    bool echo_ = true;
};

} // namespace engine
