#include "engine/CrashReport.hpp"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

namespace engine {

namespace {

constexpr int fatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr std::size_t pathLimit = 4096;
constexpr std::size_t logTailBytes = 4096;
constexpr int deepestFrames = 64;

// Everything the handler needs, written before any signal can come.
char reportPath[pathLimit];
char untoldPath[pathLimit];
char logPath[pathLimit];
char heading[512];
char logTail[logTailBytes];
void* frames[deepestFrames];
// A stack of its own: a crash that is a stack overflow has none left to run on.
alignas(16) char handlerStack[64 * 1024];

bool copyInto(char* target, std::size_t size, const std::string& text) {
    if (text.size() + 1 > size) {
        return false;
    }
    std::memcpy(target, text.c_str(), text.size() + 1);
    return true;
}

void writeText(int file, const char* text) {
    std::size_t left = std::strlen(text);
    while (left > 0) {
        ssize_t written = ::write(file, text, left);
        if (written <= 0) {
            return;
        }
        text += written;
        left -= static_cast<std::size_t>(written);
    }
}

void writeNumber(int file, int number) {
    char digits[16];
    int at = sizeof digits - 1;
    digits[at] = '\0';
    unsigned value =
        number < 0 ? 0u - static_cast<unsigned>(number) : static_cast<unsigned>(number);
    do {
        digits[--at] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0 && at > 1);
    if (number < 0) {
        digits[--at] = '-';
    }
    writeText(file, digits + at);
}

const char* signalName(int signal) {
    switch (signal) {
    case SIGSEGV:
        return "SIGSEGV, a bad memory access";
    case SIGBUS:
        return "SIGBUS, a bad memory access";
    case SIGFPE:
        return "SIGFPE, an arithmetic fault";
    case SIGILL:
        return "SIGILL, an illegal instruction";
    case SIGABRT:
        return "SIGABRT, the program aborted";
    default:
        return "a fatal signal";
    }
}

// The last lines of the log, from the start of the first whole line in its last bytes.
void writeLogTail(int report) {
    int log = ::open(logPath, O_RDONLY | O_CLOEXEC);
    if (log < 0) {
        writeText(report, "(the log cannot be read)\n");
        return;
    }
    struct stat status;
    off_t start = 0;
    if (::fstat(log, &status) == 0 && status.st_size > static_cast<off_t>(logTailBytes)) {
        start = status.st_size - static_cast<off_t>(logTailBytes);
    }
    ssize_t got = ::pread(log, logTail, logTailBytes, start);
    ::close(log);
    if (got <= 0) {
        writeText(report, "(the log is empty)\n");
        return;
    }
    ssize_t from = 0;
    if (start > 0) {
        while (from < got && logTail[from] != '\n') {
            ++from;
        }
        ++from;
    }
    if (from < got) {
        ssize_t left = got - from;
        const char* at = logTail + from;
        while (left > 0) {
            ssize_t written = ::write(report, at, static_cast<std::size_t>(left));
            if (written <= 0) {
                break;
            }
            at += written;
            left -= written;
        }
    }
    if (logTail[got - 1] != '\n') {
        writeText(report, "\n");
    }
}

void onFatalSignal(int signal) {
    int report = ::open(reportPath, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (report >= 0) {
        writeText(report, heading);
        writeText(report, "Stopped by signal ");
        writeNumber(report, signal);
        writeText(report, " (");
        writeText(report, signalName(signal));
        writeText(report, ").\n\nThe last lines of the log (");
        writeText(report, logPath);
        writeText(report, "):\n");
        writeLogTail(report);
        writeText(report, "\nBacktrace:\n");
        int depth = ::backtrace(frames, deepestFrames);
        if (depth > 0) {
            ::backtrace_symbols_fd(frames, depth, report);
        } else {
            writeText(report, "(none could be had)\n");
        }
        ::close(report);
        int untold =
            ::open(untoldPath, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (untold >= 0) {
            ::close(untold);
        }
    }
    // The handler was reset on entry: the signal now does what it would have done.
    ::raise(signal);
}

} // namespace

void installCrashReport(const std::string& reportFile, const std::string& logFile,
                        const std::string& program) {
    std::string untold = reportFile + ".untold";
    std::string title = program + " crashed.\n";
    if (!copyInto(reportPath, pathLimit, reportFile) || !copyInto(untoldPath, pathLimit, untold) ||
        !copyInto(logPath, pathLimit, logFile) || !copyInto(heading, sizeof heading, title)) {
        return; // a path this long is no place for a report
    }
    // backtrace() loads its unwinder on first use, which a signal handler must not do.
    ::backtrace(frames, 1);

    // This thread's alternate stack, unless one is there already (a sanitizer's: it
    // frees its own, and must not be handed ours).
    stack_t present{};
    if (::sigaltstack(nullptr, &present) == 0 && (present.ss_flags & SS_DISABLE) != 0) {
        stack_t alternate{};
        alternate.ss_sp = handlerStack;
        alternate.ss_size = sizeof handlerStack;
        ::sigaltstack(&alternate, nullptr);
    }
    struct sigaction action {};
    action.sa_handler = onFatalSignal;
    action.sa_flags = SA_RESETHAND | SA_ONSTACK | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    // A handler someone else put there (a sanitizer's, say) is theirs: it stays.
    for (int signal : fatalSignals) {
        struct sigaction before {};
        if (::sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_DFL &&
            (before.sa_flags & SA_SIGINFO) == 0) {
            ::sigaction(signal, &action, nullptr);
        }
    }
}

std::optional<std::string> untoldCrashReport(const std::string& reportFile) {
    std::error_code error;
    std::string untold = reportFile + ".untold";
    if (!std::filesystem::exists(untold, error)) {
        return std::nullopt;
    }
    std::filesystem::remove(untold, error);
    if (!std::filesystem::is_regular_file(reportFile, error)) {
        return std::nullopt;
    }
    return reportFile;
}

} // namespace engine
