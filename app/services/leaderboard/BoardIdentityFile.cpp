#include "app/services/leaderboard/BoardIdentityFile.hpp"

#include "engine/Json.hpp"
#include "engine/OwnFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>

namespace app {

namespace {

using engine::Json;

constexpr std::size_t largestFile = 64 * 1024; // a few registrations are a few hundred bytes

} // namespace

Json BoardIdentityFile::readAll() const {
    const engine::OwnFileRead file = engine::readOwnFile(path_, largestFile);
    if (file.outcome == engine::OwnFileRead::Outcome::refused) {
        // Not a file of ours: it is moved out of the way, and the player registers again.
        std::string why;
        const auto aside = engine::setOwnFileAside(path_, why);
        problem_ = file.why + (aside ? "; moved aside to " + *aside : "; " + why);
    }
    if (file.outcome != engine::OwnFileRead::Outcome::read) {
        return Json(Json::Object{});
    }
    try {
        Json value = Json::parse(file.text);
        if (value.isObject()) {
            return value;
        }
    } catch (const engine::JsonError&) {
    }
    // A damaged file: registering again is cheap.
    return Json(Json::Object{});
}

std::optional<BoardIdentity> BoardIdentityFile::load(const std::string& server) const {
    // Whatever made the file readable to others, the secrets in it are the user's only;
    // a link is left alone (what it points to is not ours to change).
    ::fchmodat(AT_FDCWD, path_.c_str(), S_IRUSR | S_IWUSR, AT_SYMLINK_NOFOLLOW);
    const Json all = readAll();
    const Json* entry = all.find(server);
    if (entry == nullptr || !entry->isObject()) {
        return std::nullopt;
    }
    const Json* player = entry->find("player");
    const Json* secret = entry->find("secret");
    const Json* name = entry->find("name");
    if (player == nullptr || !player->isString() || secret == nullptr || !secret->isString() ||
        secret->asString().empty()) {
        return std::nullopt;
    }
    return BoardIdentity{player->asString(), secret->asString(),
                         name != nullptr && name->isString() ? name->asString() : ""};
}

std::optional<std::string> BoardIdentityFile::save(const std::string& server,
                                                   const BoardIdentity& identity) {
    Json all = readAll();
    Json entry(Json::Object{});
    entry.set("player", identity.player);
    entry.set("secret", identity.secret);
    entry.set("name", identity.name);
    all.set(server, entry);
    return write(all.dump(2) + "\n");
}

std::optional<std::string> BoardIdentityFile::forget(const std::string& server) {
    Json all = readAll();
    Json::Object kept;
    for (auto& [address, entry] : all.asObject()) {
        if (address != server) {
            kept.emplace_back(address, entry);
        }
    }
    return write(Json(std::move(kept)).dump(2) + "\n");
}

std::optional<std::string> BoardIdentityFile::write(const std::string& text) {
    // Made user-only before a byte of a secret is in it, under a fresh name, then moved
    // over the old one: nothing planted at the name or beside it receives the secret.
    return engine::writeOwnFile(path_, text, S_IRUSR | S_IWUSR);
}

} // namespace app
