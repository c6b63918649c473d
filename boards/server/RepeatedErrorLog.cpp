/*
 * Folds runs of one error into few log lines, with failed() and succeeded() moving the state
 * between failing and not. Errors A, A, A, B and then a success write A, "repeated 2 more times",
 * B, and "answering again after 4 errors". The writer and the clock are called with the mutex
 * held, so neither may call back into the same log.
 */
#include "boards/server/RepeatedErrorLog.hpp"

namespace boards {

namespace {
constexpr std::int64_t summaryEveryMs = 60'000;
}

std::int64_t RepeatedErrorLog::steadyMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

RepeatedErrorLog::RepeatedErrorLog(std::string subject, Write write, Clock clock)
    : subject_(std::move(subject)), write_(std::move(write)), clock_(std::move(clock)) {}

RepeatedErrorLog::~RepeatedErrorLog() {
    std::lock_guard lock(mutex_);
    writeRepeats();
}

// The caller holds the mutex. It must run before last_ is replaced, since the line names the
// repeated error.
void RepeatedErrorLog::writeRepeats() {
    if (repeats_ > 0) {
        std::string line = subject_;
        line += " error repeated ";
        line += std::to_string(repeats_);
        line += repeats_ == 1 ? " more time: " : " more times: ";
        line += last_;
        write_(line);
        repeats_ = 0;
    }
}

void RepeatedErrorLog::failed(const std::string& what) {
    std::lock_guard lock(mutex_);
    const std::int64_t now = clock_();
    ++total_;
    if (failing_ && what == last_) {
        ++repeats_;
        // No timer runs: a summary is written only when another repeat arrives.
        if (now - since_ >= summaryEveryMs) {
            writeRepeats();
            since_ = now;
        }
        return;
    }
    writeRepeats();
    failing_ = true;
    last_ = what;
    since_ = now;
    std::string line = subject_;
    line += " error: ";
    line += what;
    write_(line);
}

void RepeatedErrorLog::succeeded() {
    std::lock_guard lock(mutex_);
    if (!failing_) {
        return;
    }
    writeRepeats();
    std::string line = subject_;
    line += " answering again after ";
    line += std::to_string(total_);
    line += total_ == 1 ? " error" : " errors";
    write_(line);
    failing_ = false;
    total_ = 0;
}

} // namespace boards
