#pragma once
// Checks posted runs by playing them again with the game itself: each check is a child
// process, `GAME --replay FILE --headless --verify --most-frames N`, started without a
// shell, under a CPU-time and an address-space limit and a wall-clock deadline, so that a
// hostile replay can crash, hang or exhaust only its own check. Verified runs go into the
// boards through the store's post path; the verifiers claim their work from the database
// (RunCheckStore), so any number of them, here and in other processes, share it.
#include "boards/server/BoardRules.hpp"
#include "boards/server/BoardStore.hpp"
#include "boards/server/RunChecks.hpp"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace boards {

struct CheckLimits {
    std::string game; // the game program
    long mostFrames = 0;
    int cpuSeconds = 300;
    std::size_t memoryBytes = std::size_t{1} << 30;
    std::string folder; // where the replay files of checks are written, user-only
};

struct CheckVerdict {
    bool verified = false;
    // The check itself could not run (no game to start, no file to write): not the run's
    // fault, so it is tried again later rather than refused.
    bool tryAgain = false;
    std::string reason; // "code: words" for a refusal
    std::string board;  // what the game says the run counts for
    std::int64_t score = 0;
};

// Plays one replay in a child process and reads its verdict.
CheckVerdict checkRun(const CheckLimits& limits, const std::string& replay);
// Which version of the game `game` is ("hoverboard 1.2.3" -> "1.2.3"), or nothing.
std::optional<std::string> gameVersionOf(const std::string& game);

class RunVerifiers {
  public:
    using Clock = std::function<std::int64_t()>;
    RunVerifiers(const BoardRules& rules, BoardStore& boards, RunCheckStore& runs,
                 CheckLimits limits, Clock clock);
    ~RunVerifiers(); // stops them
    RunVerifiers(const RunVerifiers&) = delete;
    RunVerifiers& operator=(const RunVerifiers&) = delete;

    void start(int count);
    void stop();
    void wake(); // a run came in
    // Checks one claimed run and applies its verdict (what each verifier does in a loop).
    // False when there was nothing to claim.
    bool checkNext(const std::string& worker);

  private:
    void loop(std::string worker);

    const BoardRules& rules_;
    BoardStore& boards_;
    RunCheckStore& runs_;
    CheckLimits limits_;
    Clock clock_;
    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wakeUp_;
    bool stopping_ = false;
    long woken_ = 0;
};

} // namespace boards
