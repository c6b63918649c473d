#pragma once
// One log line for a run of the same error, not one per request: the first is written
// at once, repeats are counted and written with their count when the error changes,
// when the trouble ends, or once a minute while it lasts.
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

namespace boards {

class RepeatedErrorLog {
  public:
    using Write = std::function<void(const std::string&)>;
    using Clock = std::function<std::int64_t()>; // milliseconds, any origin

    RepeatedErrorLog(std::string subject, Write write, Clock clock = steadyMilliseconds);
    ~RepeatedErrorLog(); // writes the repeats not yet written
    RepeatedErrorLog(const RepeatedErrorLog&) = delete;
    RepeatedErrorLog& operator=(const RepeatedErrorLog&) = delete;

    void failed(const std::string& what);
    void succeeded();

    static std::int64_t steadyMilliseconds();

  private:
    void writeRepeats();

    std::string subject_;
    Write write_;
    Clock clock_;
    std::mutex mutex_;
    bool failing_ = false;
    std::string last_;
    std::int64_t repeats_ = 0;
    std::int64_t total_ = 0;
    std::int64_t since_ = 0;
};

} // namespace boards
