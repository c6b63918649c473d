#include "engine/Log.hpp"

#include "engine/BoundedRecords.hpp"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

std::string logTimestamp() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t seconds = system_clock::to_time_t(now);
    // The calendar fields stop at whole seconds, so the remainder is taken separately: 1234567 ms
    // gives 567.
    auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[40];
    std::size_t used = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &parts);
    std::snprintf(text + used, sizeof text - used, ".%03dZ", static_cast<int>(millis));
    return text;
}

Log::~Log() {
    if (file_ >= 0) {
        ::close(file_);
    }
}

bool Log::openFile(const std::string& path, std::string* error) {
    if (file_ >= 0) {
        ::close(file_);
        file_ = -1;
    }
    fileBytes_ = 0;
    fileFull_ = false;
    linesLost_ = 0;
    brokenLine_ = false;
    auto fail = [&](const std::string& what) {
        if (error != nullptr) {
            *error = "the log " + path + " " + what + ": " + std::strerror(errno);
        }
        return false;
    };
    // rename() moves a link itself, never what it points to.
    if (::rename(path.c_str(), (path + ".old").c_str()) != 0 && errno != ENOENT) {
        return fail("cannot be moved aside");
    }
    // Made fresh: whatever is planted at the name after the move is never written into.
    file_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                   S_IRUSR | S_IWUSR);
    if (file_ < 0) {
        return fail("cannot be opened");
    }
    ::fchmod(file_, S_IRUSR | S_IWUSR); // a file that was already there keeps no wider rights
    return true;
}

namespace {
// Writes all of `bytes`, or fails with errno set and `partly` telling whether some went.
bool writeAll(int file, std::string_view bytes, bool& partly) {
    partly = false;
    while (!bytes.empty()) {
        const ssize_t written = ::write(file, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            if (written == 0) {
                errno = ENOSPC;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
        partly = true;
    }
    return true;
}
} // namespace

void Log::writeToFile(std::string_view line) {
    if (file_ < 0 || fileFull_) {
        return;
    }
    std::string stamped = brokenLine_ ? "\n" : "";
    stamped += logTimestamp() + " ";
    if (linesLost_ > 0) {
        stamped += "The log file could not be written (" + lostBecause_ + "); " +
                   std::to_string(linesLost_) + (linesLost_ == 1 ? " line was" : " lines were") +
                   " lost\n" + logTimestamp() + " ";
    }
    stamped.append(line);
    stamped += '\n';
    if (fileBytes_ + stamped.size() > fileLimit_) {
        fileFull_ = true;
        stamped = logTimestamp() + " The log file is full; later lines go to stderr only\n";
    }
    // A failed write may have left part of a line: the next starts on a line of its own.
    bool partly = false;
    if (!writeAll(file_, stamped, partly)) {
        brokenLine_ = brokenLine_ || partly;
        if (linesLost_ == 0) {
            lostBecause_ = std::strerror(errno);
        }
        ++linesLost_;
        fileFull_ = false; // only the limit closes the file for good
        return;
    }
    linesLost_ = 0;
    brokenLine_ = false;
    fileBytes_ += stamped.size();
}

void Log::write(std::string_view line) {
    appendBounded(lines_, std::string(line));
    if (echo_) {
        std::cerr << line << '\n';
    }
    writeToFile(line);
}

} // namespace engine
