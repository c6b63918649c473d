#include "boards/server/RunVerifier.hpp"

#include "boards/protocol/Signature.hpp"
#include "engine/Json.hpp"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace boards {

namespace {

// A game built with AddressSanitizer (the sanitizer preset's, checked by its own server)
// reserves terabytes of address space for its shadow memory and cannot start under an
// address-space limit; its checks keep the time limits only.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool addressSpaceCanBeLimited = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool addressSpaceCanBeLimited = false;
#else
constexpr bool addressSpaceCanBeLimited = true;
#endif
#else
constexpr bool addressSpaceCanBeLimited = true;
#endif

} // namespace

namespace {

constexpr std::size_t mostVerdictBytes = 1 << 20;
constexpr std::int64_t retryMs = 5000;

std::int64_t steadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Runs `arguments` (no shell) with the limits, and returns its exit status (128 + the
// signal when killed) and what it wrote on stdout, at most mostVerdictBytes.
struct ChildResult {
    int status = -1;
    std::string out;
    bool overDeadline = false;
};

ChildResult runLimited(const std::vector<std::string>& arguments, int cpuSeconds,
                       std::size_t memoryBytes, std::int64_t deadlineMs) {
    ChildResult result;
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        return result;
    }
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        return result;
    }
    if (child == 0) {
        // Only async-signal-safe calls between fork and exec. The check ends with the
        // verifier that started it, killed or not.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        setpgid(0, 0);
        rlimit cpu{static_cast<rlim_t>(cpuSeconds), static_cast<rlim_t>(cpuSeconds) + 1};
        setrlimit(RLIMIT_CPU, &cpu);
        if (addressSpaceCanBeLimited) {
            rlimit memory{static_cast<rlim_t>(memoryBytes), static_cast<rlim_t>(memoryBytes)};
            setrlimit(RLIMIT_AS, &memory);
        }
        rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        dup2(pipeEnds[1], STDOUT_FILENO);
        const int nothing = open("/dev/null", O_RDWR);
        if (nothing >= 0) {
            dup2(nothing, STDIN_FILENO);
            dup2(nothing, STDERR_FILENO);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(pipeEnds[1]);
    bool killed = false;
    char buffer[8192];
    for (;;) {
        const std::int64_t left = deadlineMs - steadyMs();
        if (left <= 0) {
            kill(-child, SIGKILL);
            kill(child, SIGKILL);
            killed = true;
            break;
        }
        pollfd readable{pipeEnds[0], POLLIN, 0};
        const int ready = poll(&readable, 1, static_cast<int>(std::min<std::int64_t>(left, 1000)));
        if (ready < 0 && errno != EINTR) {
            break;
        }
        if (ready <= 0) {
            continue;
        }
        const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
        if (got <= 0) {
            break; // the child closed its output: it is ending
        }
        if (result.out.size() < mostVerdictBytes) {
            result.out.append(buffer, static_cast<std::size_t>(got));
        }
    }
    close(pipeEnds[0]);
    int status = 0;
    // A child that closed its output but goes on is stopped at the deadline all the same.
    while (waitpid(child, &status, killed ? 0 : WNOHANG) == 0) {
        if (steadyMs() >= deadlineMs) {
            kill(-child, SIGKILL);
            kill(child, SIGKILL);
            killed = true;
        } else {
            usleep(2000);
        }
    }
    result.overDeadline = killed;
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

std::string textOf(const engine::Json& json, const char* key) {
    const engine::Json* value = json.find(key);
    return value != nullptr && value->isString() ? value->asString() : std::string();
}

} // namespace

std::optional<std::string> gameVersionOf(const std::string& game) {
    ChildResult result =
        runLimited({game, "--version"}, 10, std::size_t{1} << 30, steadyMs() + 10'000);
    const std::string prefix = "hoverboard ";
    if (result.status != 0 || result.out.rfind(prefix, 0) != 0) {
        return std::nullopt;
    }
    std::string version = result.out.substr(prefix.size());
    while (!version.empty() && (version.back() == '\n' || version.back() == '\r')) {
        version.pop_back();
    }
    return version;
}

CheckVerdict checkRun(const CheckLimits& limits, const std::string& replay) {
    CheckVerdict verdict;
    // A file of its own, user-only, named at random: nothing of the replay names a path.
    const std::string path = limits.folder + "/check-" + randomHex(12) + ".json";
    {
        const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (file < 0) {
            verdict.reason = "internal: cannot write the replay for its check";
            verdict.tryAgain = true;
            return verdict;
        }
        std::size_t written = 0;
        while (written < replay.size()) {
            const ssize_t now = write(file, replay.data() + written, replay.size() - written);
            if (now <= 0) {
                break;
            }
            written += static_cast<std::size_t>(now);
        }
        close(file);
        if (written != replay.size()) {
            unlink(path.c_str());
            verdict.reason = "internal: cannot write the replay for its check";
            verdict.tryAgain = true;
            return verdict;
        }
    }
    // The wall clock gets the CPU limit and some more: a check asleep is stopped too.
    const std::int64_t deadline = steadyMs() + 1000L * limits.cpuSeconds * 2 + 5000;
    ChildResult result = runLimited({limits.game, "--replay", path, "--headless", "--verify",
                                     "--most-frames", std::to_string(limits.mostFrames)},
                                    limits.cpuSeconds, limits.memoryBytes, deadline);
    unlink(path.c_str());
    if (result.status < 0 || result.status == 127) {
        verdict.reason = "internal: the game " + limits.game + " could not be started";
        verdict.tryAgain = true;
        return verdict;
    }
    if (result.overDeadline || result.status == 128 + SIGXCPU || result.status == 128 + SIGKILL) {
        verdict.reason = "too-slow: the check ran out of time";
        return verdict;
    }
    engine::Json answer;
    try {
        answer = engine::Json::parse(result.out);
    } catch (const engine::JsonError&) {
        verdict.reason = "crashed: the check ended (status " + std::to_string(result.status) +
                         ") without a verdict";
        return verdict;
    }
    if (!answer.isObject()) {
        verdict.reason = "crashed: the check's verdict is not an object";
        return verdict;
    }
    verdict.board = textOf(answer, "board");
    if (const engine::Json* score = answer.find("score"); score != nullptr && score->isNumber()) {
        verdict.score = static_cast<std::int64_t>(score->asNumber());
    }
    if (result.status != 0 || textOf(answer, "result") != "match") {
        verdict.reason = textOf(answer, "code") + ": " + textOf(answer, "reason");
        return verdict;
    }
    verdict.verified = true;
    verdict.reason = "match: the run plays to the outcome it claims";
    return verdict;
}

RunVerifiers::RunVerifiers(const BoardRules& rules, BoardStore& boards, RunCheckStore& runs,
                           CheckLimits limits, Clock clock)
    : rules_(rules), boards_(boards), runs_(runs), limits_(std::move(limits)),
      clock_(std::move(clock)) {}

RunVerifiers::~RunVerifiers() {
    stop();
}

void RunVerifiers::start(int count) {
    const std::string process = randomHex(6);
    for (int i = 0; i < count; ++i) {
        threads_.emplace_back(&RunVerifiers::loop, this, process + "-" + std::to_string(i));
    }
}

void RunVerifiers::stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wakeUp_.notify_all();
    for (std::thread& thread : threads_) {
        thread.join();
    }
    threads_.clear();
}

void RunVerifiers::wake() {
    {
        std::lock_guard lock(mutex_);
        ++woken_;
    }
    wakeUp_.notify_one();
}

bool RunVerifiers::checkNext(const std::string& worker) {
    const std::int64_t leaseMs = 1000L * rules_.runs.leaseSeconds;
    std::optional<RunCheckJob> job =
        runs_.claim(worker, clock_(), leaseMs, rules_.runs.mostAttempts);
    if (!job) {
        return false;
    }
    CheckVerdict verdict = checkRun(limits_, job->replay);
    if (verdict.tryAgain) {
        // Left to a later claim (this one's or another verifier's) in a few seconds; a run
        // that can never be checked is refused once its tries are used.
        std::fprintf(stderr, "hoverboard-boards: %s\n", verdict.reason.c_str());
        runs_.release(job->id, worker, clock_() + retryMs);
        return true;
    }
    auto refusedFor = [](std::string reason) {
        CheckVerdict refusal;
        refusal.reason = std::move(reason);
        return refusal;
    };
    const BoardRule* board = rules_.board(job->board);
    if (verdict.verified && board == nullptr) {
        verdict = refusedFor("unknown-board: the board is gone");
    }
    if (verdict.verified && verdict.board != job->board) {
        verdict = refusedFor("other-board: the run counts for " +
                             (verdict.board.empty() ? std::string("no board") : verdict.board));
    }
    const bool countsWins = board != nullptr && board->counts == "wins";
    if (verdict.verified && !countsWins && verdict.score != job->claimedScore) {
        verdict = refusedFor("mismatch: the run claims " + std::to_string(job->claimedScore) +
                             " and plays to " + std::to_string(verdict.score));
    }
    if (verdict.verified) {
        // The score first, once per key: a worker that dies before marking the run leaves
        // it to another, whose post of the same key then counts nothing again.
        boards_.postVerified({job->player, 0, job->board, countsWins ? 1 : verdict.score, job->key},
                             countsWins, clock_());
    }
    runs_.finish(job->id, worker, verdict.verified, verdict.reason, clock_());
    return true;
}

void RunVerifiers::loop(std::string worker) {
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) {
                return;
            }
        }
        bool worked = false;
        try {
            worked = checkNext(worker);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "hoverboard-boards: a run check failed: %s\n", error.what());
        }
        if (!worked) {
            // Other processes' posts wake nobody here: look again every half second.
            std::unique_lock lock(mutex_);
            const long seen = woken_;
            wakeUp_.wait_for(lock, std::chrono::milliseconds(500),
                             [&] { return stopping_ || woken_ != seen; });
        }
    }
}

} // namespace boards
