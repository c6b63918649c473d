/*
 * Reads, checks, moves aside and replaces files through POSIX calls, turning failures into text
 * that names the path. Both readOwnFile and ownFileProblem go through openToRead, so they refuse a
 * path for the same reasons at opening; on success it hands over an open descriptor that the
 * caller must close. Writing goes to a temporary file beside the target, and the rename comes
 * last, so a failure before it leaves the target untouched. The one state kept between calls is
 * the per-thread generator behind the temporary names.
 */
#include "engine/OwnFile.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

std::string kindOf(const struct stat& status) {
    if (S_ISDIR(status.st_mode)) {
        return "not a regular file (a folder)";
    }
    if (S_ISFIFO(status.st_mode)) {
        return "not a regular file (a pipe)";
    }
    if (S_ISSOCK(status.st_mode)) {
        return "not a regular file (a socket)";
    }
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) {
        return "not a regular file (a device)";
    }
    return "not a regular file";
}

// Whole units, rounded down: 1048576 bytes give "1 MB", 1048575 give "1023 KB".
std::string sizeInWords(std::size_t bytes) {
    return bytes >= 1024 * 1024 ? std::to_string(bytes / (1024 * 1024)) + " MB"
                                : std::to_string(bytes / 1024) + " KB";
}

// Opens `path` for reading as a regular file of at most `mostBytes`, or says why not.
// O_NONBLOCK: opening a pipe must not wait for a writer.
int openToRead(const std::string& path, std::size_t mostBytes, OwnFileRead& result,
               std::size_t& size) {
    // O_NOFOLLOW makes open fail with ELOOP when the last part of the path is a symbolic link;
    // links among the folders before it are still followed.
    const int file = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) {
        // Saved at once, since the string building and library calls below may change errno.
        const int error = errno;
        result.outcome =
            error == ENOENT ? OwnFileRead::Outcome::absent : OwnFileRead::Outcome::refused;
        result.problem = error == ELOOP ? std::string("a symbolic link")
                                        : std::string("unreadable (") + std::strerror(error) + ")";
        result.why = path + " is " + result.problem;
        return -1;
    }
    struct stat status {};
    // Checked on the open descriptor, not on the name, so the file judged here is the one the
    // caller reads, even if the name is given to another file meanwhile.
    if (::fstat(file, &status) != 0 || !S_ISREG(status.st_mode)) {
        result.outcome = OwnFileRead::Outcome::refused;
        result.problem = kindOf(status);
        result.why = path + " is " + result.problem;
        ::close(file);
        return -1;
    }
    // The bound is inclusive: a file of exactly `mostBytes` passes.
    if (static_cast<std::uintmax_t>(status.st_size) > mostBytes) {
        result.outcome = OwnFileRead::Outcome::refused;
        result.problem = std::string("larger than ") + sizeInWords(mostBytes);
        result.why = path + " is " + result.problem;
        ::close(file);
        return -1;
    }
    size = static_cast<std::size_t>(status.st_size);
    return file;
}

} // namespace

OwnFileRead readOwnFile(const std::string& path, std::size_t mostBytes) {
    OwnFileRead result;
    std::size_t size = 0;
    const int file = openToRead(path, mostBytes, result, size);
    if (file < 0) {
        return result;
    }
    // Read to the bound, not to the size seen: the file may grow while it is read.
    std::string text;
    // The extra byte shows the end without growing the buffer: a file of 10 bytes gets 11, the
    // first read may bring 10 and the next returns 0. It also lets a file over the bound be
    // noticed.
    text.resize(std::min(size, mostBytes) + 1);
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t count = ::read(file, text.data() + done, text.size() - done);
        // A signal came before any byte was read, so the same read is simply tried again.
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            result.outcome = OwnFileRead::Outcome::refused;
            result.problem = std::string("unreadable (") + std::strerror(errno) + ")";
            result.why = path + " is " + result.problem;
            ::close(file);
            return result;
        }
        if (count == 0) {
            break;
        }
        done += static_cast<std::size_t>(count);
        // A full buffer means the file grew since fstat. It doubles up to one byte past the bound:
        // with a bound of 16, a buffer of 11 becomes 17, and filling all 17 ends the loop and is
        // refused below.
        if (done == text.size() && done <= mostBytes) {
            text.resize(std::min(text.size() * 2, mostBytes + 1));
        }
    }
    ::close(file);
    if (done > mostBytes) {
        result.outcome = OwnFileRead::Outcome::refused;
        result.problem = std::string("larger than ") + sizeInWords(mostBytes);
        result.why = path + " is " + result.problem;
        return result;
    }
    text.resize(done);
    result.outcome = OwnFileRead::Outcome::read;
    result.text = std::move(text);
    return result;
}

std::optional<std::string> ownFileProblem(const std::string& path, std::size_t mostBytes) {
    OwnFileRead result;
    std::size_t size = 0;
    const int file = openToRead(path, mostBytes, result, size);
    if (file < 0) {
        // Absence counts as a problem here too, since openToRead fills `why` for it as it does for
        // a refusal.
        return result.why;
    }
    ::close(file);
    if (size == 0) {
        return path + " is empty";
    }
    return std::nullopt;
}

std::optional<std::string> setOwnFileAside(const std::string& path, std::string& why) {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &parts);
    // The first try has no number and later ones end in -1 to -99, so files set aside within the
    // same second get different names.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string aside = path + ".set-aside-" + stamp;
        if (attempt > 0) {
            aside += "-";
            aside += std::to_string(attempt);
        }
        struct stat existing {};
        // lstat looks at the name itself, so even a dangling link counts as taken; rename would
        // silently replace whatever file is there.
        if (::lstat(aside.c_str(), &existing) == 0) {
            continue;
        }
        if (::rename(path.c_str(), aside.c_str()) == 0) {
            return aside;
        }
        why = path + " cannot be moved aside: " + std::strerror(errno);
        return std::nullopt;
    }
    why = path + " cannot be moved aside: no free name";
    return std::nullopt;
}

std::optional<std::string> writeOwnFile(const std::string& path, std::string_view bytes,
                                        mode_t permissions, bool sync) {
    // A fresh name each time: a file or link planted at a guessable temporary name is
    // never opened, since O_EXCL fails on anything already there.
    static thread_local std::mt19937_64 draw{std::random_device{}()};
    std::string temporary;
    int file = -1;
    // Only a name already taken is worth another draw; any other error would come back, so it ends
    // the loop with errno kept for the message.
    for (int attempt = 0; attempt < 8 && file < 0; ++attempt) {
        char suffix[40];
        std::snprintf(suffix, sizeof suffix, ".new-%d-%016llx", static_cast<int>(::getpid()),
                      static_cast<unsigned long long>(draw()));
        temporary = path + suffix;
        file = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                      permissions);
        if (file < 0 && errno != EEXIST) {
            break;
        }
    }
    if (file < 0) {
        return "cannot write " + path + ": " + std::strerror(errno);
    }
    bool written = ::fchmod(file, permissions) == 0; // whatever the umask took away
    while (written && !bytes.empty()) {
        // write may take fewer bytes than asked, so `bytes` shrinks by what was taken and the loop
        // goes on until none are left.
        const ssize_t count = ::write(file, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        // A write of nothing sets no errno, so one is given here for the message; the loop then
        // ends as a failure instead of spinning.
        if (count == 0) {
            errno = ENOSPC;
        }
        written = count > 0;
        if (written) {
            bytes.remove_prefix(static_cast<std::size_t>(count));
        }
    }
    // Synced before the rename, so that the target's name is not given to data that has yet to
    // reach the disk.
    written = written && (!sync || ::fsync(file) == 0);
    int error = errno;
    // close stands first so that it runs even after a failed write; swapping the two sides would
    // leak the descriptor.
    written = ::close(file) == 0 && written;
    if (written && ::rename(temporary.c_str(), path.c_str()) != 0) {
        error = errno;
        written = false;
    }
    if (!written) {
        ::unlink(temporary.c_str());
        return "cannot write " + path + ": " + std::strerror(error);
    }
    return std::nullopt;
}

} // namespace engine
