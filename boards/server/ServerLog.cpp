/*
 * Sends whole UTF-8 lines to file descriptor 2 and can repoint that descriptor at a log file; one
 * mutex covers both, so a line under way is finished before the target changes.
 */
#include "boards/server/ServerLog.hpp"

#include "engine/Utf8.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace boards {

namespace {
std::mutex logMutex;
}

void writeLogLine(const std::string& line) {
    // A path may carry any bytes; the log stays UTF-8.
    const std::string whole = engine::cleanUtf8(line) + "\n";
    std::lock_guard lock(logMutex);
    std::size_t written = 0;
    while (written < whole.size()) {
        const ssize_t step = ::write(STDERR_FILENO, whole.data() + written, whole.size() - written);
        if (step < 0 && errno == EINTR) {
            continue;
        }
        if (step <= 0) {
            return; // a log that cannot be written must not stop the boards
        }
        // After a short write, say 30 of 50 bytes, the next round sends the other 20, still under
        // the lock, so no other thread's line lands between.
        written += static_cast<std::size_t>(step);
    }
}

std::string openLogFile(const std::string& path) {
    const int file = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (file < 0) {
        return "cannot open the log " + path + ": " + std::strerror(errno);
    }
    std::lock_guard lock(logMutex);
    const bool moved = ::dup2(file, STDERR_FILENO) >= 0;
    // Kept before close(), which may overwrite errno.
    const int error = errno;
    ::close(file);
    return moved ? std::string() : "cannot write the log " + path + ": " + std::strerror(error);
}

} // namespace boards
