#pragma once
// What a crash leaves behind. On a fatal signal the program writes a report (its name and
// version, the signal, the last lines of its log and a backtrace) and marks it as not yet
// told; the next start tells of it once.
#include <optional>
#include <string>

namespace engine {

// From here on, a fatal signal (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) writes
// `reportFile`, then takes its usual course; a signal that already has a handler (a
// sanitizer's) keeps it. The handler makes only async-signal-safe calls: what it writes
// beside the log's tail and the backtrace is prepared here.
void installCrashReport(const std::string& reportFile, const std::string& logFile,
                        const std::string& program);

// The report of a crash no start has told of yet, now marked as told.
std::optional<std::string> untoldCrashReport(const std::string& reportFile);

} // namespace engine
