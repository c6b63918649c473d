#include "app/services/leaderboard/BoardAnswers.hpp"

#include "engine/Json.hpp"

#include <cmath>
#include <regex>

namespace app {

namespace {

using engine::Json;

constexpr std::size_t longestPlayerId = 64;
// The server keeps names to 24 characters: 96 bytes of UTF-8 at most. A longer one
// would run over its row on the board screen.
constexpr std::size_t longestName = 96;
constexpr std::size_t mostEntries = 100;

// A whole number in [lowest, highest]; nothing for anything else (a fraction, 1e300).
std::optional<std::int64_t> wholeNumber(const Json* value, std::int64_t lowest,
                                        std::int64_t highest) {
    if (value == nullptr || !value->isNumber()) {
        return std::nullopt;
    }
    const double number = value->asNumber();
    // Compared as doubles before any cast: a cast of a value out of range is undefined.
    if (!(number >= static_cast<double>(lowest) && number <= static_cast<double>(highest)) ||
        number != std::floor(number)) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(number);
}

bool plainText(const Json* value, std::size_t longest) {
    return value != nullptr && value->isString() && value->asString().size() <= longest;
}

bool playerId(const Json* value) {
    static const std::regex form("[A-Za-z0-9_-]{1,64}");
    return plainText(value, longestPlayerId) && std::regex_match(value->asString(), form);
}

// The entries of one list, or nothing when any of them is not sound: a server that sends
// one bad number is not believed on the others.
std::optional<std::vector<SharedEntry>> entries(const Json* list, const std::string& player) {
    std::vector<SharedEntry> read;
    if (list == nullptr) {
        return read;
    }
    if (!list->isArray() || list->asArray().size() > mostEntries) {
        return std::nullopt;
    }
    for (const Json& item : list->asArray()) {
        const auto rank = wholeNumber(item.find("rank"), 1, highestRank);
        const auto score = wholeNumber(item.find("score"), -widestScore, widestScore);
        const Json* name = item.find("name");
        const Json* id = item.find("player");
        if (!rank || !score || !plainText(name, longestName) || !plainText(id, longestPlayerId)) {
            return std::nullopt;
        }
        read.push_back({*rank, name->asString(), *score, id->asString() == player});
    }
    return read;
}

} // namespace

std::optional<BoardIdentity>
readRegistrationAnswer(const std::string& body, const std::string& askedName, std::string& why) {
    try {
        const Json reply = Json::parse(body);
        const Json* player = reply.find("player");
        const Json* secret = reply.find("secret");
        const Json* shown = reply.find("name");
        if (playerId(player) && plainText(secret, longestSecret) && !secret->asString().empty()) {
            return BoardIdentity{player->asString(), secret->asString(),
                                 plainText(shown, longestName) ? shown->asString() : askedName};
        }
    } catch (const engine::JsonError&) {
    }
    why = "a registration answer without a sound player and secret";
    return std::nullopt;
}

std::optional<SharedBoardView> readBoardAnswer(const std::string& body, const std::string& board,
                                               const std::string& player, std::string& why) {
    try {
        const Json reply = Json::parse(body);
        auto topEntries = entries(reply.find("top"), player);
        auto aroundEntries = entries(reply.find("around"), player);
        if (!reply.isObject() || !topEntries || !aroundEntries) {
            why = "an answer with entries that are not sound (a rank or score out of range)";
            return std::nullopt;
        }
        SharedBoardView view{board, std::move(*topEntries), std::move(*aroundEntries),
                             std::nullopt};
        // The player's own entry is always among those around them.
        for (const SharedEntry& entry : view.around) {
            if (entry.isPlayer) {
                view.standing = entry;
            }
        }
        return view;
    } catch (const engine::JsonError& error) {
        why = std::string("an answer that is not JSON (") + error.what() + ")";
        return std::nullopt;
    }
}

} // namespace app
