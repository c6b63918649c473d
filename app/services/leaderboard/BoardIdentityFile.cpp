/*
 * Keeps one JSON object on disk with an entry for each server address. A change reads the whole
 * file, edits the object and writes it back through a temporary file and a rename, so the path
 * holds either the old text or the new. Two changes must not overlap, since each starts from what
 * it read.
 */
#include "app/services/leaderboard/BoardIdentityFile.hpp"

#include "engine/Json.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace app {

namespace {

using engine::Json;

// A missing, unreadable or damaged file, or one that holds something other than an object, gives
// an empty object. Callers can therefore use find, set and asObject without a check, and the next
// save starts the file afresh.
Json readAll(const std::string& path) {
    std::ifstream file(path);
    if (!file) {
        return Json(Json::Object{});
    }
    std::ostringstream text;
    text << file.rdbuf();
    try {
        Json value = Json::parse(text.str());
        if (value.isObject()) {
            return value;
        }
    } catch (const engine::JsonError&) {
    }
    // A damaged file: registering again is cheap.
    return Json(Json::Object{});
}

} // namespace

std::optional<BoardIdentity> BoardIdentityFile::load(const std::string& server) const {
    // Whatever made the file readable to others, the secrets in it are the user's only.
    chmod(path_.c_str(), S_IRUSR | S_IWUSR);
    const Json all = readAll(path_);
    const Json* entry = all.find(server);
    if (entry == nullptr || !entry->isObject()) {
        return std::nullopt;
    }
    const Json* player = entry->find("player");
    const Json* secret = entry->find("secret");
    const Json* name = entry->find("name");
    // Without a player or a usable secret the entry counts as no registration; a missing name just
    // becomes empty.
    if (player == nullptr || !player->isString() || secret == nullptr || !secret->isString() ||
        secret->asString().empty()) {
        return std::nullopt;
    }
    return BoardIdentity{player->asString(), secret->asString(),
                         name != nullptr && name->isString() ? name->asString() : ""};
}

std::optional<std::string> BoardIdentityFile::save(const std::string& server,
                                                   const BoardIdentity& identity) {
    // Read first, so that the registrations with other servers survive the rewrite.
    Json all = readAll(path_);
    Json entry(Json::Object{});
    entry.set("player", identity.player);
    entry.set("secret", identity.secret);
    entry.set("name", identity.name);
    all.set(server, entry);
    return write(all.dump(2) + "\n");
}

std::optional<std::string> BoardIdentityFile::forget(const std::string& server) {
    Json all = readAll(path_);
    Json::Object kept;
    // Copies every entry but the one for this server. An address that is not there leaves the same
    // entries.
    for (auto& [address, entry] : all.asObject()) {
        if (address != server) {
            kept.emplace_back(address, entry);
        }
    }
    return write(Json(std::move(kept)).dump(2) + "\n");
}

std::optional<std::string> BoardIdentityFile::write(const std::string& text) {
    // Made user-only before a byte of a secret is in it, then moved over the old one.
    const std::string temporary = path_ + ".new";
    // O_TRUNC clears what an interrupted write may have left, and O_CLOEXEC keeps the descriptor
    // from programs started later.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        return "cannot write " + temporary + ": " + std::strerror(errno);
    }
    // The mode given to open applies to a newly created file, so a leftover one needs it set here.
    bool written = fchmod(fd, S_IRUSR | S_IWUSR) == 0;
    // A write may take part of the text, so each round goes on from done. An interrupted call is
    // repeated, and a count of zero ends the loop as a failure.
    for (std::size_t done = 0; written && done < text.size();) {
        const ssize_t count = ::write(fd, text.data() + done, text.size() - done);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        written = count > 0;
        done += written ? static_cast<std::size_t>(count) : 0;
    }
    // The data is flushed before the rename, so the new file does not take the old one's place
    // while its text is still unwritten.
    written = written && fsync(fd) == 0;
    // Kept now, because close may change errno.
    const int error = errno;
    ::close(fd);
    if (!written || std::rename(temporary.c_str(), path_.c_str()) != 0) {
        // When written is true the rename failed and errno is its own; otherwise the saved error
        // applies. Read before remove can change it.
        const std::string why = std::strerror(written ? errno : error);
        std::remove(temporary.c_str());
        return "cannot write " + path_ + ": " + why;
    }
    return std::nullopt;
}

} // namespace app
